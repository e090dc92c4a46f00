#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

// Presses a window's button by its object name as a user would: a mouse click on the button
// itself, so a button that is hidden, disabled or connected to nothing does what it would for them.
// False when there is no such button to press.
inline bool ClickButton(QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
