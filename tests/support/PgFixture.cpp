/*
 * Reads the test PostgreSQL connection string and the CI flag from the environment.
 */
#include "PgFixture.h"

QString PgFixture::connectionInfo()
{
    return qEnvironmentVariable("CORVANE_TEST_PG");
}

bool PgFixture::underCi()
{
    const QString ci = qEnvironmentVariable("CI").toLower();
    return ci == QLatin1String("true") || ci == QLatin1String("1");
}
