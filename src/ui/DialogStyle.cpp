#include "ui/DialogStyle.h"

#include <QDialog>

void MakeFixedDialog(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setStyleSheet(dialog->styleSheet() + QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    dialog->setFixedSize(dialog->sizeHint().expandedTo(dialog->size()));
}
