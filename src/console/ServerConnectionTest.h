#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The configuration dialog's two tests, on what the fields hold now (nothing is saved by a test).
// The database test asks the server program itself (TolvServer --check-database) on a copy of the
// configuration, so the desktop needs no database client and the test reads the settings exactly
// as the server will. The server test opens a connection to the address and port it listens on.
class ServerConnectionTest
{
    Q_DECLARE_TR_FUNCTIONS(ServerConnectionTest)
public:
    static bool database(const QString &serverProgram, const QByteArray &configText, QString *error);
    static bool server(const QString &address, const QString &port, QString *error);
    // Says which user the database test ran as, and, when the service runs as another user
    // (serviceUser) and reaches the database over the local socket, that peer authentication may
    // answer the service differently, with the command that tests as the service would.
    static QString testedAs(const QString &serviceUser, const QString &serverName,
                            const QString &serverProgram, const QString &configFile);
    static QString currentUser();
};
