#pragma once

#include <QIcon>

class QWidget;

// The colour scheme of the main window: menus, tool buttons and panels.
void ApplyColourScheme(QWidget *window);

// The small images of the navigation tree and menus, by the index the menu table stores.
QIcon NavigationIcon(int imageIndex);
