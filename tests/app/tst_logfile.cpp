/*
 * Checks the log file that InstallLogFile attaches to Qt's message output: the access_token and
 * corpsecret values are masked while other query parameters stay readable, and a message logged
 * after midnight on the test clock opens the next day's file. Log files and working folders must
 * carry no group or other permissions.
 */
#include "TempAppFolder.h"
#include "TestClock.h"
#include "app/LogFile.h"

#include <QFile>
#include <QtTest>

class TestLogFile : public QObject
{
    Q_OBJECT
private slots:
    void masksSecretsAndStartsANewFileEachDay();
    void workingFoldersAreOwnerOnly();
};

namespace {
QString Read(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

void TestLogFile::masksSecretsAndStartsANewFileEachDay()
{
    TempAppFolder folder;
    // The clock starts two seconds before midnight; advancing 3000 ms puts the third message at
    // 00:00:01 of the next day, so it must land in a second file.
    TestClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    const QString logs = folder.paths().logFolder();
    InstallLogFile(logs);
    qWarning() << "GET https://api/cgi-bin/user/list?access_token=tok-SECRET-1&department_id=1";
    qWarning("body {\"corpid\":\"ww1\",\"corpsecret\":\"sec-SECRET-2\"}");
    clock.advance(3000);
    qWarning("after midnight");
    RemoveLogFile();

    const QString first = Read(LogFileName(logs, QDate(2026, 12, 31)));
    QVERIFY2(first.contains("access_token=****"), qPrintable(first));
    QVERIFY(first.contains("department_id=1"));
    QVERIFY(!first.contains("SECRET"));
    QVERIFY(!first.contains("after midnight"));
    const QString second = Read(LogFileName(logs, QDate(2027, 1, 1)));
    QVERIFY2(second.startsWith("2027-01-01 00:00:01.000 default: after midnight"), qPrintable(second));
    // Logs are the user's own.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // Masking out owner and user read and write must leave nothing, e.g. a group-readable file
    // would leave ReadGroup set and fail.
    QCOMPARE(QFile::permissions(LogFileName(logs, QDate(2027, 1, 1)))
                 & ~(ownerOnly | QFile::ReadUser | QFile::WriteUser),
             QFileDevice::Permissions());
}

void TestLogFile::workingFoldersAreOwnerOnly()
{
    TempAppFolder folder;
    folder.paths().createWorkingFolders();
    for (const QString &f :
         {folder.paths().logFolder(), folder.paths().storeDataFolder(), folder.paths().tmpFolder()}) {
        const QFileDevice::Permissions p = QFile::permissions(f);
        QVERIFY2(!(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)),
                 qPrintable(f));
    }
}

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
