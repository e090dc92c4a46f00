#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One command of corvane-cli as its command line sees it: the words that name it, what it does,
// its options and how many plain arguments it takes. parse() checks a command line against it
// before run() sees it, so each subcommand refuses what it does not take.
class CliCommand
{
public:
    enum class Values { None, One, Many };
    struct Option
    {
        QCommandLineOption option;
        Values values;
        bool required = false; // the command refuses to run without it (shown so in usages)
    };
    enum class Outcome { Run, Help, Refused };

    CliCommand(QString group, QString name, QString summary, QList<Option> options,
               QString arguments = QString(), int minArgs = 0, int maxArgs = 0);
    virtual ~CliCommand();

    // Runs the command on the arguments after its words, as parse() left them; answers the exit code.
    virtual int run(const QStringList &args) const = 0;
    // Prints the command's usage on standard output; answers the exit code.
    virtual int help() const = 0;

    static Option flag(const char *name);
    static Option one(const char *name, const char *valueName);
    static Option many(const char *name, const char *valueName);
    // Marks the named options as ones the command cannot run without. It only documents: the
    // command's own checks refuse a missing one, with their own message.
    void setRequired(const QStringList &names);

    const QString &group() const { return m_group; }
    const QString &name() const { return m_name; }
    const QString &summary() const { return m_summary; }
    const QList<Option> &options() const { return m_options; }
    // "recipients clear", or "sync" for a command without subcommands.
    QString words() const;
    // One line: the words, the plain arguments and every option, optional ones in brackets.
    QString synopsis() const;

    // args is what follows the words; on Run it is rewritten with each --opt=value split in two,
    // on Refused error holds the one line that says why.
    Outcome parse(QStringList &args, QString &error) const;

private:
    const Option *find(const QString &name) const;

    QString m_group;
    QString m_name;
    QString m_summary;
    QList<Option> m_options;
    QString m_arguments;
    int m_minArgs;
    int m_maxArgs;
};

using CliCommandList = std::vector<std::unique_ptr<CliCommand>>;
