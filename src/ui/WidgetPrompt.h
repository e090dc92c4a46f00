/*
 * Declares the widget-based Prompt: each message, question, text input and file or folder choice
 * blocks in a modal dialog until the user answers.
 */
#pragma once

#include "data/Prompt.h"

// Message boxes and file dialogs over the active window.
class WidgetPrompt : public Prompt
{
public:
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    Answer questionYesNoCancel(const QString &caption, const QString &text) override;
    // A maxLength of 0 lets the input box fall back to its own limit of 32767 characters.
    bool inputText(const QString &caption, const QString &label, QString &value, int maxLength = 0) override;
    QString openFile(const QString &caption, const QString &filter) override;
    QStringList openFiles(const QString &caption, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &filter, const QString &suggestedName) override;
    QString chooseFolder(const QString &caption) override;
};
