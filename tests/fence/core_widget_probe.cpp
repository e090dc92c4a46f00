// Compiled with the core's fence on purpose: must not build.
#include <QtWidgets/QMessageBox>

void Probe()
{
    QMessageBox::information(nullptr, QString(), QString());
}
