// Linked with every object of corvane_core and nothing of Qt Widgets: a core object that calls
// into Widgets leaves an undefined symbol and this link fails.
int main()
{
    return 0;
}
