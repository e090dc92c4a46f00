#include "ui/DialogStyle.h"

#include <QDialog>

// The width keeps the larger of the size hint and the current width, while the height is pinned to
// the hint.
void MakeFixedDialog(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setStyleSheet(dialog->styleSheet()
                          + QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    const QSize hint = dialog->sizeHint();
    dialog->setFixedSize(qMax(hint.width(), dialog->width()), hint.height());
}
