/*
 * Checks AppPaths::choose, which is given a home setting, the program's folder, whether that
 * folder is writable and a per-user fallback, and returns the folder where files are kept. The
 * rows fix its order of preference: a non-empty home wins; otherwise the program folder is used
 * when it is writable and not under /usr; otherwise the fallback is used. Every row goes through
 * choose with the same fallback path.
 */
#include "data/AppPaths.h"

#include <QtTest>

// Which folder the application keeps its files in, from where its program is.
class TestAppPaths : public QObject
{
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
};

void TestAppPaths::choose_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected");
    // The same path is passed to choose as the fallback, so rows expecting user show that the
    // fallback was taken.
    const QString user = QStringLiteral("/home/u/.local/share/Corvane");
    QTest::newRow("CORVANE_HOME wins") << "/srv/c"
                                       << "/opt/c" << true << "/srv/c";
    QTest::newRow("CORVANE_HOME even over /usr") << "/srv/c"
                                                 << "/usr/bin" << true << "/srv/c";
    QTest::newRow("build tree") << ""
                                << "/home/u/corvane/build" << true << "/home/u/corvane/build";
    QTest::newRow("portable copy") << ""
                                   << "/opt/corvane" << true << "/opt/corvane";
    QTest::newRow("read-only copy") << ""
                                    << "/opt/corvane" << false << user;
    // Root may write /usr/bin; an installed program still never writes beside itself.
    QTest::newRow("installed, run as root") << ""
                                            << "/usr/bin" << true << user;
    QTest::newRow("installed under /usr/local") << ""
                                                << "/usr/local/bin" << true << user;
    QTest::newRow("installed, as a user") << ""
                                          << "/usr/bin" << false << user;
    // /usrdata is not inside /usr, so the check has to respect the folder boundary and not a bare
    // text prefix.
    QTest::newRow("a folder named like /usr") << ""
                                              << "/usrdata/c" << true << "/usrdata/c";
    // With no program folder, the fallback is the only answer left.
    QTest::newRow("no program folder") << ""
                                       << "" << false << user;
}

void TestAppPaths::choose()
{
    QFETCH(QString, home);
    QFETCH(QString, program);
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    QCOMPARE(AppPaths::choose(home, program, writable, QStringLiteral("/home/u/.local/share/Corvane")),
             expected);
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
