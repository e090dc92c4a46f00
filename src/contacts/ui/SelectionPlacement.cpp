/*
 * Moves a dialog next to the mouse pointer on the pointer's screen, falling back to the primary
 * screen and doing nothing when there is no screen at all.
 */
#include "contacts/ui/SelectionPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void PlaceNearPointer(QWidget *dialog)
{
    const QPoint p = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(p);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int w = dialog->width();
    const int h = dialog->height();
    // Example: right edge 1919, pointer x 1800, width 300: 2100 passes the edge, so left becomes
    // 1919 − 300 − 20 = 1599.
    const int left = p.x() + w < area.right() ? p.x() - 20 : area.right() - w - 20;
    const int top = p.y() + h + 20 < area.bottom() ? p.y() : area.bottom() - h - 30;
    dialog->move(qMax(area.left(), left), qMax(area.top(), top));
}
