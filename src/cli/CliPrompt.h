#pragma once

#include "data/Prompt.h"

#include <QTextStream>

inline QTextStream &CliErr()
{
    static QTextStream s(stderr);
    return s;
}

// Core code that would ask the user gets no answer here: messages go to standard error.
class CliPrompt : public Prompt
{
public:
    void information(const QString &, const QString &text) override { CliErr() << text << Qt::endl; }
    void warning(const QString &, const QString &text) override
    {
        CliErr() << "corvane-cli: " << text.simplified() << Qt::endl;
    }
    void error(const QString &, const QString &text) override
    {
        CliErr() << "corvane-cli: " << text.simplified() << Qt::endl;
    }
    bool question(const QString &, const QString &) override { return false; }
    Answer questionYesNoCancel(const QString &, const QString &) override { return Answer::Cancel; }
    bool inputText(const QString &, const QString &, QString &, int) override { return false; }
    QString openFile(const QString &, const QString &) override { return QString(); }
    QString saveFile(const QString &, const QString &, const QString &) override { return QString(); }
    QString chooseFolder(const QString &) override { return QString(); }
};
