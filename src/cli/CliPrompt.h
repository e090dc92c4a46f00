/*
 * Provides Prompt for the command line. Information, warnings and errors go to standard error,
 * while each question is answered with false, Cancel or an empty string, so core code never waits
 * on a user.
 */
#pragma once

#include "cli/CliContext.h"
#include "data/Prompt.h"

#include <QTextStream>

// Shorthand for the current CLI context's error stream.
inline QTextStream &CliErr()
{
    return CliContext::current().err();
}

// Core code that would ask the user gets no answer here: messages go to standard error.
class CliPrompt : public Prompt
{
public:
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    // A yes/no question always counts as no, so the action it guards does not run.
    bool question(const QString &, const QString &) override { return false; }
    Answer questionYesNoCancel(const QString &, const QString &) override { return Answer::Cancel; }
    bool inputText(const QString &, const QString &, QString &, int) override { return false; }
    QString openFile(const QString &, const QString &) override { return QString(); }
    QString saveFile(const QString &, const QString &, const QString &) override { return QString(); }
    QString chooseFolder(const QString &) override { return QString(); }
};
