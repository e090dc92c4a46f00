#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

// What every command group shares: output streams, option checks and the opened application folder.
namespace Cli {

QTextStream &Out();
QTextStream &Err();
// Says "corvane-cli: line" on standard error and answers code.
int Fail(int code, const QString &line);
QString OneLine(const QString &text);
bool OnlyKnownOptions(const QStringList &args, const QStringList &known);
bool SingleValue(const QStringList &args, const QString &option, QString &value, bool required);
// The option's values: every argument after it up to the next option.
QStringList ValuesAfter(const QStringList &args, const QString &option);

// The application folder's database and current application, open while this lives.
class Session
{
public:
    Session();
    ~Session();
    // CliExit::Ok, or the code after the failure was said; needLock takes the run lock.
    int open(bool needLock);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace Cli
