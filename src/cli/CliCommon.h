#pragma once

#include "cli/CliPrompt.h"
#include "data/AppPaths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

class QLockFile;
class TADOMain;
struct CsvTable;

// What every command group shares: output streams, option checks and the opened application folder.
namespace Cli {

QTextStream &Out();
QTextStream &Err();
// Says "corvane-cli: line" on standard error and answers code.
int Fail(int code, const QString &line);
QString OneLine(const QString &text);
// Bytes to standard output after what Out() holds (UTF-8 text, a CSV with its byte-order mark).
void WriteRaw(const QByteArray &bytes);
// False, after saying so, when an option is not one the command knows.
bool OnlyKnownOptions(const QStringList &args, const QStringList &known);
// The value after an option, "" when it is missing; several values or none are a usage error.
bool SingleValue(const QStringList &args, const QString &option, QString &value, bool required);
// The option's values: every argument after it up to the next option.
QStringList ValuesAfter(const QStringList &args, const QString &option);
bool HelpAsked(const QStringList &args);

// A CSV file read as encodingText names (decided from the whole file without it). Answers the exit
// code: 0 with the table read, otherwise after saying what is wrong.
int ReadCsvFile(const QString &file, const QString &encodingText, CsvTable &table);
// The refused lines, one message each, on standard error.
void ReportRefused(const QString &file, const QList<int> &lines, const QString &why);

// The application folder's database and current application, open while this lives.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    // CliExit::Ok, or the code after the failure was said; needLock takes the run lock.
    int open(bool needLock);
    const AppPaths &paths() const { return m_paths; }
    CliPrompt &prompt() { return m_prompt; }

private:
    AppPaths m_paths;
    std::unique_ptr<TADOMain> m_data;
    std::unique_ptr<QLockFile> m_lock;
    CliPrompt m_prompt;
};

} // namespace Cli
