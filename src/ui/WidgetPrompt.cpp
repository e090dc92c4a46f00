/*
 * Implements the Prompt calls with Qt widgets. Every message box goes through Ask, which strips
 * envelope tags, forces plain text, relabels the standard buttons and runs modally over the active
 * window. Text input reuses one TfrmInputBox. File and folder choices go to QFileDialog's static
 * functions with the same owner.
 */
#include "ui/WidgetPrompt.h"

#include "data/TextHelpers.h"
#include "ui/TfrmInputBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// The owner is whatever window is active at the moment of the call; when none is, the dialogs get
// no parent.
QWidget *Owner()
{
    return QApplication::activeWindow();
}

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    // The last guard: an envelope's markup that slipped into a message is never shown.
    QMessageBox box(icon, caption, WithoutEnvelopeTags(text), buttons, Owner());
    // Plain-text format keeps any markup left in the message from being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(def);
    // Each relabel is guarded because box.button returns null for a button the caller did not ask
    // for, such as No in an Ok-only box.
    if (box.button(QMessageBox::Yes))
        box.button(QMessageBox::Yes)->setText(QObject::tr("是(&Y)"));
    if (box.button(QMessageBox::No))
        box.button(QMessageBox::No)->setText(QObject::tr("否(&N)"));
    if (box.button(QMessageBox::Cancel))
        box.button(QMessageBox::Cancel)->setText(QObject::tr("取消"));
    if (box.button(QMessageBox::Ok))
        box.button(QMessageBox::Ok)->setText(QObject::tr("确定"));
    // exec returns the value of the standard button that closed the box, and it is cast back to
    // that type here.
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

void WidgetPrompt::information(const QString &caption, const QString &text)
{
    Ask(QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetPrompt::warning(const QString &caption, const QString &text)
{
    Ask(QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetPrompt::error(const QString &caption, const QString &text)
{
    Ask(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetPrompt::question(const QString &caption, const QString &text)
{
    return Ask(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

Prompt::Answer WidgetPrompt::questionYesNoCancel(const QString &caption, const QString &text)
{
    switch (Ask(QMessageBox::Question, caption, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Anything other than Yes or No, such as Cancel or a closed box, counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

bool WidgetPrompt::inputText(const QString &caption, const QString &label, QString &value, int maxLength)
{
    // The box is parented to the window that is active on the first call only; later calls reuse
    // it with a new caption, label and text.
    static TfrmInputBox *box = nullptr; // created once and kept, as every dialog here
    if (!box)
        box = new TfrmInputBox(Owner());
    box->setup(caption, label, value, maxLength);
    // On rejection, value is left as it came in.
    if (box->exec() != QDialog::Accepted)
        return false;
    value = box->text();
    return true;
}

QString WidgetPrompt::openFile(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(Owner(), caption, QString(), filter);
}

QStringList WidgetPrompt::openFiles(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileNames(Owner(), caption, QString(), filter);
}

QString WidgetPrompt::saveFile(const QString &caption, const QString &filter, const QString &suggestedName)
{
    return QFileDialog::getSaveFileName(Owner(), caption, suggestedName, filter);
}

QString WidgetPrompt::chooseFolder(const QString &caption)
{
    return QFileDialog::getExistingDirectory(Owner(), caption);
}
