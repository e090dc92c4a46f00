/*
 * Checks that a PostgreSQL server is reachable through libpq and runs major version 15 or newer.
 */
#include "PgFixture.h"

#include <QtTest>

#include <libpq-fe.h>

// The PostgreSQL that scripts/test starts is reachable: the server tests stand on it.
class TestPgFixture : public QObject
{
    Q_OBJECT
private slots:
    void serverAnswers();
};

void TestPgFixture::serverAnswers()
{
    CORVANE_REQUIRE_PG(conninfo);
    PGconn *conn = PQconnectdb(conninfo.toUtf8().constData());
    QVERIFY2(PQstatus(conn) == CONNECTION_OK, PQerrorMessage(conn));
    // Integer division by 10000 gives the major version, e.g. 150004 becomes 15.
    PGresult *res = PQexec(conn, "select current_setting('server_version_num')::int / 10000");
    QCOMPARE(PQresultStatus(res), PGRES_TUPLES_OK);
    QVERIFY(QByteArray(PQgetvalue(res, 0, 0)).toInt() >= 15);
    PQclear(res);
    PQfinish(conn);
}

QTEST_GUILESS_MAIN(TestPgFixture)
#include "tst_pgfixture.moc"
