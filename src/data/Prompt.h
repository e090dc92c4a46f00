#pragma once

#include <QString>
#include <QStringList>

// Every message box and file dialog goes through this, so logic can be driven by tests.
// Captions and texts are passed exactly as the user must see them.
class Prompt
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompt() = default;
    virtual void information(const QString &caption, const QString &text) = 0;
    virtual void warning(const QString &caption, const QString &text) = 0;
    virtual void error(const QString &caption, const QString &text) = 0;
    // Yes/No; true for Yes.
    virtual bool question(const QString &caption, const QString &text) = 0;
    virtual Answer questionYesNoCancel(const QString &caption, const QString &text) = 0;
    // false when the user cancels; value holds the default on entry and the answer on exit.
    // maxLength 0: no limit. An empty answer is refused by the dialog itself.
    virtual bool inputText(const QString &caption, const QString &label, QString &value,
                           int maxLength = 0) = 0;
    // "" when cancelled.
    virtual QString openFile(const QString &caption, const QString &filter) = 0;
    // Several files at once; empty when cancelled. Without its own dialog: one file.
    virtual QStringList openFiles(const QString &caption, const QString &filter)
    {
        const QString file = openFile(caption, filter);
        return file.isEmpty() ? QStringList() : QStringList {file};
    }
    virtual QString saveFile(const QString &caption, const QString &filter, const QString &suggestedName) = 0;
    virtual QString chooseFolder(const QString &caption) = 0;

    // The prompt windows use; the widget implementation in the application, a scripted one in tests.
    static Prompt &instance();
    static void setInstance(Prompt *prompt);
};
