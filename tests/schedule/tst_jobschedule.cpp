// The schedule document, the next run and the summary on a fixed clock.
#include "schedule/JobSchedule.h"
#include "schedule/ScheduleRules.h"

#include <QtTest>

namespace {

// Builds a run-once-a-day schedule (freqType "0") at time, run on every interval-th day counted
// from begin. An empty end leaves it open-ended, as the "expired" and remark rows show.
QString Once(const QString &time, int interval, const QString &begin, const QString &end = {})
{
    JobSchedule s;
    s.datatag = "6820";
    s.name = "日报";
    s.enable = "1";
    s.type = "0";
    s.interval = QString::number(interval);
    s.freqType = "0";
    s.freqTime = time;
    s.freqIntervalTag = "0";
    s.freqIntervalValue = "1";
    s.beginTime = "00:00:00";
    s.endTime = "23:59:59";
    s.beginDate = begin;
    s.endDate = end;
    return s.toDocument();
}

QString Repeat(int value, const QString &unitTag, const QString &from, const QString &to, int interval,
               const QString &begin, const QString &end = {})
{
    JobSchedule s = JobSchedule::Read(Once("00:00:00", interval, begin, end));
    s.freqType = "1";
    s.freqIntervalValue = QString::number(value);
    s.freqIntervalTag = unitTag;
    s.beginTime = from;
    s.endTime = to;
    return s.toDocument();
}

QDateTime At(const QString &stamp)
{
    // A stamp that does not fit the format gives an invalid QDateTime.
    return QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss");
}

} // namespace

class TestJobSchedule : public QObject
{
    Q_OBJECT
private slots:
    void readsStoredForm()
    {
        const QString doc =
            "<xml><datatag>6810</datatag><name>令牌刷新</name><enable>0<enable><type>0</type>"
            "<interval>1</interval><freq_type>1</freq_type><freq_time>00:00:00</freq_time>"
            "<freq_interval_tag>2</freq_interval_tag><freq_interval_value>10</freq_interval_value>"
            "<freq_interval_begintime>00:00:00</freq_interval_begintime>"
            "<freq_interval_endtime>23:59:59</freq_interval_endtime>"
            "<duration_begindate>2026-01-01</duration_begindate>"
            "<duration_enddate></duration_enddate> </xml>";
        const JobSchedule s = JobSchedule::Read(doc);
        QCOMPARE(s.datatag, QString("6810"));
        QCOMPARE(s.enable, QString("0"));
        QCOMPARE(s.freqType, QString("1"));
        QCOMPARE(s.stepSeconds(), qint64(10));
        QCOMPARE(s.endDate, QString());
        QCOMPARE(s.toDocument(), doc);
        // A document with a single element still reads that element.
        QCOMPARE(JobSchedule::Read("<xml><enable>1</enable></xml>").enable, QString("1"));
        // Text that is not a document gives empty fields rather than an error.
        QCOMPARE(JobSchedule::Read("nonsense").freqType, QString());
    }

    void nextRun_data()
    {
        // Each row gives the document, whether the job is enabled, the clock as yyyy-MM-dd
        // HH:mm:ss, and the expected next run, or 未计划 when none is planned.
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("next");
        QTest::newRow("once later today")
            << Once("18:00:00", 1, "2026-01-01") << true << "2026-03-05 09:00:00"
            << "2026-03-05 18:00:00";
        QTest::newRow("once passed today")
            << Once("08:00:00", 1, "2026-01-01") << true << "2026-03-05 09:00:00"
            << "2026-03-06 08:00:00";
        // A run falling exactly on now is itself the next run, so the comparison with now is
        // inclusive.
        QTest::newRow("at the run itself")
            << Once("09:00:00", 1, "2026-01-01") << true << "2026-03-05 09:00:00"
            << "2026-03-05 09:00:00";
        QTest::newRow("before the first day")
            << Once("08:00:00", 1, "2026-04-01") << true << "2026-03-05 09:00:00"
            << "2026-04-01 08:00:00";
        // Run days fall every third day from 2026-03-01: 03-01, 03-04, 03-07. On 03-05 the next
        // run is 03-07 at 18:00.
        QTest::newRow("interval 3, fourth day")
            << Once("18:00:00", 3, "2026-03-01") << true << "2026-03-05 09:00:00"
            << "2026-03-07 18:00:00";
        QTest::newRow("interval 3, on a run day")
            << Once("18:00:00", 3, "2026-03-01") << true << "2026-03-07 09:00:00"
            << "2026-03-07 18:00:00";
        // Steps count from the window's begin: 09:00, 09:15, 09:30, so 09:20 gives 09:30.
        QTest::newRow("every 15 min at 09:20")
            << Repeat(15, "1", "09:00:00", "17:00:00", 1, "2026-01-01") << true << "2026-03-05 09:20:00"
            << "2026-03-05 09:30:00";
        QTest::newRow("every 15 min at 17:10")
            << Repeat(15, "1", "09:00:00", "17:00:00", 1, "2026-01-01") << true << "2026-03-05 17:10:00"
            << "2026-03-06 09:00:00";
        QTest::newRow("every 15 min before the window")
            << Repeat(15, "1", "09:00:00", "17:00:00", 1, "2026-01-01") << true << "2026-03-05 07:00:00"
            << "2026-03-05 09:00:00";
        // In 25-minute steps from 09:00 the runs are 09:00, 09:25 and 09:50. The next step, 10:15,
        // is past the 10:00 end, so at 09:51 the run moves to the next day's 09:00.
        QTest::newRow("last step past the end")
            << Repeat(25, "1", "09:00:00", "10:00:00", 1, "2026-01-01") << true << "2026-03-05 09:51:00"
            << "2026-03-06 09:00:00";
        // A 10-second step from midnight: 12:00:01 rounds up to 12:00:10.
        QTest::newRow("every 10 s") << Repeat(10, "2", "00:00:00", "23:59:59", 1, "2026-01-01") << true
                                    << "2026-03-05 12:00:01"
                                    << "2026-03-05 12:00:10";
        // Between interval days the window's begin, not the clock time of today.
        QTest::newRow("repeat between interval days")
            << Repeat(15, "1", "09:00:00", "17:00:00", 3, "2026-03-01") << true << "2026-03-05 10:20:00"
            << "2026-03-07 09:00:00";
        // Disabled wins over a run still ahead today.
        QTest::newRow("disabled") << Once("18:00:00", 1, "2026-01-01") << false << "2026-03-05 09:00:00"
                                  << "未计划";
        QTest::newRow("expired") << Once("18:00:00", 1, "2026-01-01", "2026-02-01") << true
                                 << "2026-03-05 09:00:00"
                                 << "未计划";
        // The end date is inclusive: a run later on the last day still counts.
        QTest::newRow("last day, run ahead")
            << Once("18:00:00", 1, "2026-01-01", "2026-03-05") << true << "2026-03-05 09:00:00"
            << "2026-03-05 18:00:00";
        // The window is over on the last day, and the next day lies past the end date, so nothing
        // is planned.
        QTest::newRow("last day, window over")
            << Repeat(15, "1", "09:00:00", "17:00:00", 1, "2026-01-01", "2026-03-05") << true
            << "2026-03-05 17:05:00"
            << "未计划";
        QTest::newRow("no frequency")
            << QString("<xml><enable>1<enable></xml>") << true << "2026-03-05 09:00:00"
            << "未计划";
    }
    void nextRun()
    {
        QFETCH(QString, doc);
        QFETCH(bool, enabled);
        QFETCH(QString, now);
        QFETCH(QString, next);
        // NextRun takes the raw document, not a JobSchedule, and answers in text.
        QCOMPARE(ScheduleRules::NextRun(doc, enabled, At(now)), next);
    }

    void remark_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("text");
        // Interval 1 reads 每天 and interval n reads 每 n 天. An empty end gives 将从…开始, while an end
        // date gives 将在…到…之间.
        QTest::newRow("every day, repeat")
            << Repeat(30, "1", "08:00:00", "18:00:00", 1, "2020-01-01")
            << "每天在 08:00:00 和 18:00:00 之间、每 30 分钟 执行。将从 2020-01-01 开始使用计划。";
        QTest::newRow("every day, once")
            << Once("07:30:00", 1, "2020-01-01", "2020-12-31")
            << "在每天的 07:30:00 执行。将在 2020-01-01 到 2020-12-31之间使用计划。";
        QTest::newRow("interval, once")
            << Once("07:30:00", 3, "2020-01-01") << "每 3 天的 07:30:00 执行。将从 2020-01-01 开始使用计划。";
        QTest::newRow("interval, repeat")
            << Repeat(2, "0", "08:00:00", "18:00:00", 2, "2020-01-01")
            << "每 2 天在 08:00:00 和 18:00:00 之间、每 2 小时 执行。将从 2020-01-01 开始使用计划。";
    }
    void remark()
    {
        QFETCH(QString, doc);
        QFETCH(QString, text);
        QCOMPARE(ScheduleRules::TranslateRemark(JobSchedule::Read(doc)), text);
    }
};

// A core application without widgets, as nothing here is shown.
QTEST_GUILESS_MAIN(TestJobSchedule)
#include "tst_jobschedule.moc"
