#pragma once

#include <QString>
#include <QtTest>

// The throwaway PostgreSQL that scripts/test starts; its libpq connection string is in
// CORVANE_TEST_PG. Without it a server test skips, except under CI, where it fails.
namespace PgFixture {
QString connectionInfo();
bool underCi();
} // namespace PgFixture

#define CORVANE_REQUIRE_PG(conninfo)                                                                         \
    const QString conninfo = PgFixture::connectionInfo();                                                    \
    if (conninfo.isEmpty()) {                                                                                \
        if (PgFixture::underCi())                                                                            \
            QFAIL("CORVANE_TEST_PG is not set: scripts/test starts the PostgreSQL these tests need");        \
        QSKIP("no PostgreSQL: run the tests through scripts/test");                                          \
    }
