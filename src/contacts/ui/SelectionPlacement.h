#pragma once

class QWidget;

// The selection dialogs open next to the mouse pointer, inside the screen.
void PlaceNearPointer(QWidget *dialog);
