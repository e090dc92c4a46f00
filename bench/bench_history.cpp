// The history window's query at users' sizes: 100,000 rows, the count and a page (first, middle,
// last) for a date range and with a keyword. bench_history [ROWS]
#include "data/AppPaths.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "records/HistoryStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Defaults to 100,000 rows when no argument is given; an argument that is not a number gives
    // 0.
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    TADOMain data {AppPaths(dir.path())};
    if (!data.open())
        return 1;
    const QSqlDatabase db = TADOMain::connection();
    // All inserts run in one transaction. Row i gets month 1+i%12, day 1+i%28 and minute i%60, so
    // row 13 is 2026-02-14 09:13:00: every date is valid and the rows spread over the year.
    InTransaction(db, [&] {
        for (int i = 0; i < rows; ++i)
            ExecSql(
                db,
                QStringLiteral("insert into history (ddatetime,fromname,toname,content) values (?,?,?,?)"),
                {QStringLiteral("2026-%1-%2 09:%3:00")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0')),
                 QStringLiteral("企业号ID-ww01"), QStringLiteral("收信人%1").arg(i),
                 QStringLiteral("#文本消息# \r\n第%1条通知,请查收.").arg(i)});
    });
    HistoryStore store(db, dir.path());
    QTextStream out(stdout);
    // Times the count on its own, then three pages: the first, the middle and the last. qMax turns
    // a page number below 1 into 1, as with an empty result.
    const auto time = [&](const char *what, HistoryFilter f) {
        QElapsedTimer t;
        t.start();
        const int total = store.count(f);
        const qint64 countMs = t.elapsed();
        t.restart();
        for (int p : {1, HistoryStore::pages(total) / 2, HistoryStore::pages(total)})
            store.page(f, qMax(1, p));
        out << what << ": " << total << " rows, count " << countMs << " ms, three pages " << t.elapsed()
            << " ms\n";
    };
    HistoryFilter year;
    year.begin = QDate(2026, 1, 1);
    year.end = QDate(2026, 12, 31);
    time("the whole year", year);
    HistoryFilter month = year;
    month.begin = QDate(2026, 6, 1);
    month.end = QDate(2026, 6, 30);
    time("one month", month);
    HistoryFilter keyword = year;
    keyword.field = HistoryFilter::To;
    // The recipient name written for row 9999, which exists only when ROWS is above 9999.
    keyword.keyword = QStringLiteral("收信人9999");
    time("a keyword over the year", keyword);
    return 0;
}
