/*
 * Tests the numbered parameter store, using a fresh TestDatabase in every test so that no rows
 * carry over from one test to the next. The tests check five things: reading an unwritten number,
 * overwriting a number, storing values unchanged, the integer and flag readers with their defaults
 * and clamps, and the operating-mode reader. All reads and writes go through one QSqlQuery on the
 * test connection. A failing statement must surface as a thrown SqlError rather than an empty
 * value.
 */
#include "TestDatabase.h"
#include "data/Settings.h"
#include "data/SqlError.h"

#include <QSqlQuery>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void unwrittenReadsEmptyAndCreatesNothing();
    void writingTwiceKeepsOneRow();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void typedReaders_data();
    void typedReaders();
    void operatingMode_data();
    void operatingMode();
    void databaseErrorsReachTheCaller();
};

void TestSettings::unwrittenReadsEmptyAndCreatesNothing()
{
    TestDatabase t;
    QVERIFY2(t.isOpen(), qPrintable(t.errorText()));
    QSqlQuery q(t.db());
    // A parameter that was never written reads as a null QString. ParameterExists must agree with
    // that.
    QCOMPARE(GetParameter(q, 81), QString());
    QVERIFY(!ParameterExists(q, 81));
    // Reading must not insert a default row, so the table stays empty after both calls.
    QCOMPARE(t.count("select * from _parameter"), 0);
}

void TestSettings::writingTwiceKeepsOneRow()
{
    TestDatabase t;
    QSqlQuery q(t.db());
    QVERIFY(SetParameter(q, 61, "5"));
    // The second write to the same number replaces the first value, and the count below proves it
    // adds no second row.
    QVERIFY(SetParameter(q, 61, "7"));
    QCOMPARE(t.count("select * from _parameter where NM=61"), 1);
    QCOMPARE(GetParameter(q, 61), QString("7"));
    QVERIFY(ParameterExists(q, 61));
}

void TestSettings::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    // These rows store embedded quotes and SQL-looking text, which must come back exactly as
    // written and must leave the table intact.
    QTest::newRow("quote") << "it's ''quoted'";
    QTest::newRow("sql-looking") << "x'; delete from _parameter; --";
    QTest::newRow("chinese and emoji") << QString::fromUtf8("企业微信😀");
    // 800 copies of one CJK character check that long non-ASCII values are not truncated.
    QTest::newRow("800 characters") << QString(800, QChar(0x4e2d));
    QTest::newRow("empty") << "";
}

void TestSettings::valuesRoundTrip()
{
    QFETCH(QString, value);
    TestDatabase t;
    QSqlQuery q(t.db());
    // Number 82 is written first and must still read "other" afterwards, so writing 81 must touch
    // only its own row.
    SetParameter(q, 82, "other");
    SetParameter(q, 81, value);
    QCOMPARE(GetParameter(q, 81), value);
    QCOMPARE(GetParameter(q, 82), QString("other"));
}

void TestSettings::typedReaders_data()
{
    QTest::addColumn<int>("nm");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    // For SplitLength, a missing or non-numeric value gives 400, and stored values are clamped
    // into 50..9999. For example, "10" reads as 50 and "100000" reads as 9999.
    QTest::newRow("missing gives default") << int(SettingNo::SplitLength) << QString() << 400;
    QTest::newRow("not a number gives default") << int(SettingNo::SplitLength) << "abc" << 400;
    QTest::newRow("in range") << int(SettingNo::SplitLength) << "120" << 120;
    QTest::newRow("below clamps") << int(SettingNo::SplitLength) << "10" << 50;
    QTest::newRow("above clamps") << int(SettingNo::SplitLength) << "100000" << 9999;
    QTest::newRow("pause default") << int(SettingNo::SendPause) << QString() << 0;
    QTest::newRow("pause clamps") << int(SettingNo::SendPause) << "99999" << 3600;
    // An empty string counts as missing here, so the default 10 applies. The next row shows that 0
    // clamps up to a minimum of 1.
    QTest::newRow("error wait default") << int(SettingNo::SkipOnErrorWait) << "" << 10;
    QTest::newRow("error wait below") << int(SettingNo::SkipOnErrorWait) << "0" << 1;
    QTest::newRow("link length below") << int(SettingNo::MaxLinkLength) << "20" << 200;
    // CustomerContact has no range, so any parsed integer comes back as stored.
    QTest::newRow("no range: as stored") << int(SettingNo::CustomerContact) << "123456" << 123456;
    QTest::newRow("workbook part cap default") << int(SettingNo::WorkbookPartCap) << "" << 256;
    QTest::newRow("workbook part cap clamps") << int(SettingNo::WorkbookPartCap) << "99999" << 2048;
}

void TestSettings::typedReaders()
{
    QFETCH(int, nm);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    TestDatabase t;
    QSqlQuery q(t.db());
    // A null stored value means "leave unwritten", while an empty string is actually written. This
    // distinction lets rows test both a missing parameter and an empty one.
    if (!stored.isNull())
        SetParameter(q, nm, stored);
    QCOMPARE(GetIntParameter(q, nm), expected);
}

void TestSettings::operatingMode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    // An empty value and an unparsable value both give the same mode, while "0" and "2" select
    // their own modes.
    QTest::newRow("empty is WeCom") << QString() << int(OperatingMode::WeCom);
    QTest::newRow("0") << "0" << int(OperatingMode::PersonalWeChat);
    QTest::newRow("2") << "2" << int(OperatingMode::CorporateServer);
    QTest::newRow("garbage is WeCom") << "x" << int(OperatingMode::WeCom);
}

void TestSettings::operatingMode()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    TestDatabase t;
    QSqlQuery q(t.db());
    if (!stored.isNull())
        SetParameter(q, SettingNo::OperatingMode, stored);
    QCOMPARE(int(GetOperatingMode(q)), mode);
    // A flag written as "1" reads true, and a flag never written reads false.
    SetParameter(q, SettingNo::SkipOnError, "1");
    QVERIFY(GetFlagParameter(q, SettingNo::SkipOnError));
    QVERIFY(!GetFlagParameter(q, SettingNo::Confidential));
}

void TestSettings::databaseErrorsReachTheCaller()
{
    TestDatabase t;
    QSqlQuery q(t.db());
    // Dropping the table makes every later statement fail, and both the reader and the writer must
    // throw SqlError instead of returning empty or false.
    q.exec("drop table _parameter");
    QVERIFY_THROWS_EXCEPTION(SqlError, GetParameter(q, 1));
    QVERIFY_THROWS_EXCEPTION(SqlError, SetParameter(q, 1, "x"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
