/*
 * Helpers shared by the command groups. Out() and Err() ask CliContext for the current streams on
 * every call, so a context installed by a test redirects every helper at once, and Fail() sends
 * each failure there as one line. The option helpers read the raw argument list, and ReadCsvFile
 * turns each CSV reading fault into a message. Session opens the application folder's database,
 * optionally takes the run lock, and loads the local corporation before calling
 * TokenService::adoptCurrent().
 */
#include "cli/CliCommon.h"

#include "cli/CliContext.h"
#include "cli/CliRun.h"
#include "data/Csv.h"
#include "data/TADOMain.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QFile>
#include <QLockFile>
#include <QSqlQuery>

namespace Cli {

QTextStream &Out()
{
    return CliContext::current().out();
}

QTextStream &Err()
{
    return CliContext::current().err();
}

// simplified() trims the text and folds every run of whitespace, line breaks included, into one
// space: "a\n  b" becomes "a b".
QString OneLine(const QString &text)
{
    return text.simplified();
}

int Fail(int code, const QString &line)
{
    Err() << "corvane-cli: " << OneLine(line) << Qt::endl;
    return code;
}

// Out() is flushed first so text already written comes before the bytes.
void WriteRaw(const QByteArray &bytes)
{
    Out().flush();
    CliContext::current().rawOut().write(bytes);
}

bool OnlyKnownOptions(const QStringList &args, const QStringList &known)
{
    // Compares whole arguments, so "--kind=x" is unknown unless listed that way. Arguments not
    // starting with "--" are not checked.
    for (const QString &a : args)
        if (a.startsWith(QLatin1String("--")) && !known.contains(a)) {
            Fail(CliExit::Usage, QStringLiteral("unknown option: ") + a);
            return false;
        }
    return true;
}

QStringList ValuesAfter(const QStringList &args, const QString &option)
{
    QStringList out;
    // Only the first occurrence of the option is read: for ["--id","3","4","--csv"] this answers
    // ["3","4"].
    const qsizetype at = args.indexOf(option);
    if (at < 0)
        return out;
    for (qsizetype i = at + 1; i < args.size() && !args[i].startsWith(QLatin1String("--")); ++i)
        out << args[i];
    return out;
}

bool SingleValue(const QStringList &args, const QString &option, QString &value, bool required)
{
    // An absent optional option answers true with value untouched, so the caller's default stays.
    if (!args.contains(option)) {
        if (required)
            Fail(CliExit::Usage, option + QStringLiteral(" is needed"));
        return !required;
    }
    const QStringList values = ValuesAfter(args, option);
    // Refuses a repeated option and any count of values other than one, so "--tag a b" and "--tag
    // --x" both fail.
    if (values.size() != 1 || args.count(option) != 1) {
        Fail(CliExit::Usage, option + QStringLiteral(" takes one value"));
        return false;
    }
    value = values.first();
    return true;
}

bool HelpAsked(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

int ReadCsvFile(const QString &file, const QString &encodingText, CsvTable &table)
{
    // The encoding name is checked before the file is opened, so a bad name is a usage error even
    // when the file is missing.
    CsvCharset charset = CsvCharset::Auto;
    if (!encodingText.isEmpty() && !CsvCharsetOfName(encodingText, charset))
        return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gb18030"));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(CliExit::Failed, QStringLiteral("cannot read %1: %2").arg(file, in.errorString()));
    table = ReadCsv(in.readAll(), charset);
    const QString at = QStringLiteral("%1 line %2").arg(file).arg(table.faultLine);
    // The bad byte shows as at least two hex digits, so 9 becomes "0x09".
    const QString byte =
        QStringLiteral("0x") + QString::number(table.faultByte, 16).rightJustified(2, QLatin1Char('0'));
    switch (table.fault) {
    case CsvTable::Fault::None:
        break;
    case CsvTable::Fault::Unclosed:
        return Fail(
            CliExit::Failed,
            at + QStringLiteral(": a quoted value starts here and is never closed; nothing was read"));
    case CsvTable::Fault::NotUtf8:
        // An explicit utf-8 gets the short message. When the encoding was left to detection and
        // the file was judged UTF-8, the message points to --encoding gb18030.
        if (table.requested == CsvCharset::Utf8)
            return Fail(CliExit::Failed, at + QStringLiteral(": byte %1 is not UTF-8").arg(byte));
        return Fail(
            CliExit::Failed,
            at
                + QStringLiteral(": byte %1 is not UTF-8, though the file is UTF-8; mend the line, or give "
                                 "--encoding gb18030 if the file is GBK")
                      .arg(byte));
    case CsvTable::Fault::NotGb18030:
        return Fail(CliExit::Failed, at + QStringLiteral(": byte %1 is not GB18030 (GBK)").arg(byte));
    case CsvTable::Fault::Neither:
        return Fail(
            CliExit::Failed,
            QStringLiteral("%1 is neither UTF-8 nor GB18030 (GBK) (line %2, byte %3); save it as UTF-8 "
                           "or GBK")
                .arg(file)
                .arg(table.faultLine)
                .arg(byte));
    }
    // On success the chosen encoding is named on standard error, so standard output stays free for
    // results.
    Err() << file << ": read as " << table.encodingName() << Qt::endl;
    return CliExit::Ok;
}

void ReportRefused(const QString &file, const QList<int> &lines, const QString &why)
{
    for (int line : lines)
        Err() << file << " line " << line << ": " << why << ", refused" << Qt::endl;
}

Session::Session()
    : m_paths(AppPaths::resolve())
{
}

Session::~Session() = default;

int Session::open(bool needLock)
{
    Prompt::setInstance(&m_prompt);
    m_data = std::make_unique<TADOMain>(m_paths);
    if (!m_data->open())
        return Fail(CliExit::Failed, QStringLiteral("cannot open the database: ") + m_data->errorText());
    if (needLock) {
        // The lock file sits in the data folder. With a stale time of 0 it is never taken over as
        // stale, and tryLock(0) does not wait, so a lock held elsewhere fails at once, naming its
        // holder's app, pid and host. The lock is held as long as the Session lives.
        m_lock = std::make_unique<QLockFile>(m_paths.dataFolder() + QStringLiteral("run.lock"));
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            qint64 pid = 0;
            QString host, app;
            m_lock->getLockInfo(&pid, &host, &app);
            return Fail(CliExit::Failed,
                        QStringLiteral("the application folder is in use by %1 (pid %2 on %3)")
                            .arg(app, QString::number(pid), host));
        }
    }
    // The database must be open before TADOMain::connection() is used to read the corporation
    // settings.
    QSqlQuery q(TADOMain::connection());
    LoadCorpLocal(q);
    TokenService::instance().adoptCurrent();
    return CliExit::Ok;
}

} // namespace Cli
