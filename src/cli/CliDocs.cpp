// corvane-cli-docs OUT_DIR: writes corvane-cli's bash completion and manual page from its command
// registry, at build time, so that neither can drift from the commands themselves.
#include "cli/CliRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Two passes over the registry: the first collects the distinct groups in first-seen order and one
// case line per command that sets opts, the second lists each group's named subcommands. Nameless
// commands go to singleCases, matched on the first word alone; named ones go to optionCases,
// matched on the first two words joined by a space.
QString Completion()
{
    QStringList groups;
    QString subcommandCases, optionCases, singleCases;
    for (const CliCommand &c : CliCommands()) {
        if (!groups.contains(c.group()))
            groups << c.group();
        QStringList options {QStringLiteral("--help")};
        for (const CliCommand::Option &o : c.options())
            options << QStringLiteral("--") + o.option.names().first();
        // With words() giving jobs list and options csv and connection, the line reads "jobs
        // list") opts="--help --csv --connection" ;;.
        const QString line = QStringLiteral("\"%1\") opts=\"%2\" ;;\n").arg(c.words(), options.join(' '));
        (c.name().isEmpty() ? singleCases : optionCases) += QStringLiteral("      ") + line;
    }
    for (const QString &g : groups) {
        QStringList names;
        for (const CliCommand &c : CliCommands())
            if (c.group() == g && !c.name().isEmpty())
                names << c.name();
        // A group whose only command is nameless, such as history, gets no second-word case.
        if (!names.isEmpty())
            subcommandCases +=
                QStringLiteral("      %1) COMPREPLY=($(compgen -W \"%2\" -- \"$cur\")); return ;;\n")
                    .arg(g, names.join(' '));
    }
    // Word one offers the groups, --help and --version; word two offers the group's subcommands
    // and returns; later words choose opts, then complete options after a dash and file names
    // otherwise. The multi-argument arg fills %1 to %4 in one pass, so percent signs in the
    // inserted text stay as they are.
    return QStringLiteral("# bash completion for corvane-cli (generated from its commands)\n"
                          "_corvane_cli()\n{\n"
                          "  local cur=${COMP_WORDS[COMP_CWORD]} opts=\n"
                          "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
                          "    COMPREPLY=($(compgen -W \"%1 --help --version\" -- \"$cur\")); return\n"
                          "  fi\n"
                          "  if [ \"$COMP_CWORD\" -eq 2 ]; then\n"
                          "    case ${COMP_WORDS[1]} in\n%2    esac\n"
                          "  fi\n"
                          "  case \"${COMP_WORDS[1]} ${COMP_WORDS[2]}\" in\n%3"
                          "    *) case ${COMP_WORDS[1]} in\n%4       esac ;;\n"
                          "  esac\n"
                          "  if [[ $cur == -* ]]; then\n"
                          "    COMPREPLY=($(compgen -W \"$opts\" -- \"$cur\"))\n"
                          "  else\n"
                          "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                          "  fi\n"
                          "}\n"
                          "complete -F _corvane_cli corvane-cli\n")
        .arg(groups.join(' '), subcommandCases, optionCases, singleCases);
}

// Backslashes become \e before hyphens become \-, since the other order would turn each inserted
// \- into \e-. Example: a-b\c gives a\-b\ec.
QString Roff(QString text)
{
    return text.replace('\\', QStringLiteral("\\e")).replace('-', QStringLiteral("\\-"));
}

QString Manual()
{
    QString page = QStringLiteral(
        ".TH CORVANE\\-CLI 1\n.SH NAME\ncorvane\\-cli \\- Corvane's command-line companion\n"
        ".SH SYNOPSIS\n.B corvane\\-cli\n\\fICOMMAND\\fR [\\fISUBCOMMAND\\fR] [\\fIOPTIONS\\fR]\n"
        ".br\n.B corvane\\-cli\n\\-\\-help | \\-\\-version\n.SH COMMANDS\n");
    // The synopsis is escaped with Roff; the summary goes in unchanged.
    for (const CliCommand &c : CliCommands())
        page += QStringLiteral(".TP\n.B %1\n%2\n").arg(Roff(c.synopsis()), c.summary());
    page += QStringLiteral(
        ".SH OPTIONS\nEvery command takes \\fB\\-\\-help\\fR (its usage on standard output, exit 0). An "
        "option's "
        "value follows it or is joined to it by \\fB=\\fR.\n"
        ".SH ENVIRONMENT\n.TP\n.B CORVANE_HOME\nthe application folder (else the one Corvane uses; "
        "\\fBcorvane\\-cli where\\fR)\n"
        ".SH EXIT STATUS\n0 success, 1 the work failed, 2 bad usage or missing configuration.\n");
    return page;
}

bool Write(const QString &fileName, const QString &text)
{
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // OUT_DIR defaults to the current folder, which must already exist.
    const QDir dir(app.arguments().value(1, QStringLiteral(".")));
    // The || stops at the first failure, so no manual is written when the completion fails; either
    // failure exits 1.
    if (!Write(dir.filePath(QStringLiteral("corvane-cli.bash")), Completion())
        || !Write(dir.filePath(QStringLiteral("corvane-cli.1")), Manual()))
        return 1;
    return 0;
}
