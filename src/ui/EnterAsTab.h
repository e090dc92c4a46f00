#pragma once

#include <QObject>

// Installed on a dialog's fields: Enter moves to the next field instead of pressing the default button.
class EnterAsTab : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
