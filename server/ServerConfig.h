#pragma once

#include "PgConnection.h"

#include <QString>
#include <QStringList>

// What TolvServer reads from the "ServerConfig" section of Config.ini.
struct ServerConfig
{
    QString configFile;
    QString folder; // the configuration file's folder: relative paths start here
    QString logFolder; // LogFolder (default "Log" beside Config.ini)
    // Where the server keeps what it generates (the console role's password): StateFolder, else the
    // service's state directory ($STATE_DIRECTORY), else the configuration's folder. Config.ini
    // itself is never written: a packaged one is a read-only conffile.
    QString stateFolder;
    QString consoleRolePasswordFile() const { return stateFolder + QStringLiteral("/console-role-password"); }
    QString loadError; // set when a setting names something that cannot be read (ServerPWDFile)
    PgConnection::Params consoleDb() const; // db, logged in as the console's login role
    // The role console connections log in as: it holds nothing but the right to become consoleRole.
    QString consoleLoginRole() const { return consoleRole + QStringLiteral("_login"); }
    // From ServerName, ServerID, DynamicServerPort, ServerPort, Database, and the password: the file
    // ServerPWDFile names, else the systemd credential "ServerPWD", else ServerPWD itself.
    PgConnection::Params db;
    QString picStorePath;
    QString listenAddress = QStringLiteral("127.0.0.1"); // IOCPServerIP
    quint16 listenPort = 8181; // IOCPServerPort
    int maxConnections = 64;
    int maxConnectionsPerAddress = 8; // MaxConnectionsPerAddress: link connections from one address
    int sessionlessTimeoutSeconds = 20; // a link connection that shows no session is closed after this
    int databaseConnections = 0; // DatabaseConnections: the most the pools open; 0: what the database gives
    int serverPoolSize = 4; // set at start from what the database gives: the server's own role
    int consolePoolSize = 12; // and the console role
    int idleTimeoutSeconds = 120;
    int statementTimeoutSeconds = 300; // a console statement is cancelled past this, whatever it set
    int sessionLifetimeSeconds =
        12 * 3600; // SessionLifetimeSeconds: a session ends this long after its login
    int maxStatementsPerSession = 4; // MaxStatementsPerSession: console statements one session runs at once
    int maxStatementsPerUser = 8; // MaxStatementsPerUser: and one user, over all his sessions
    int frameTimeoutSeconds = 30; // a whole frame (or answer) from its first byte
    QString consoleRole = QStringLiteral("tolv_console"); // the role the console's SQL runs as (NOLOGIN)
    // ConsoleRolePWD, of the login role; when empty, the one generated into consoleRolePasswordFile()
    QString consoleRolePassword;
    bool linkTls = true; // LinkTls: 1 serves TLS only, 0 plain TCP only (old installations)
    QString tlsCertFile = QStringLiteral("tolv-link-cert.pem"); // beside Config.ini unless absolute
    QString tlsKeyFile = QStringLiteral("tolv-link-key.pem");
    bool allowSuperuser = false; // AllowSuperuser=1: the server's own role may be a superuser
    QString wecomApiUrl =
        QStringLiteral("https://qyapi.weixin.qq.com"); // WeComApiUrl: where jobs reach WeCom
    int loginThrottleMs = 200; // the wait after the second failed login in a row, doubling; 0: none
    int jobTickMs = 250; // JobTickMs: how often the job runner looks at the schedule
    int jobStatementTimeoutSeconds = 60; // JobStatementTimeoutSeconds: the job runner's own statements
    // JobFunctions: the stored functions business data may call (comma separated, schema-qualified);
    // JobFunctionRole: the read-only role they run under; JobJsonUrls: the address prefixes business
    // data may fetch from. Empty: none.
    QStringList jobFunctions;
    QString jobFunctionRole;
    QStringList jobJsonUrls;
    // What one request may cost: its inflated document, and the rows and bytes of a statement's answer.
    qint64 maxRequestBytes = 8 * 1024 * 1024; // MaxRequestMB
    qint64 maxAnswerRows = 200000; // MaxAnswerRows
    qint64 maxAnswerBytes = 32 * 1024 * 1024; // MaxAnswerMB
    qint64 fileQuotaBytes = 100 * 1024 * 1024; // FileQuotaMB: what one user's stored files may take
    int poolWaitSeconds = 30; // PoolWaitSeconds: how long a request waits for a database connection

    static ServerConfig Load(const QString &file);
    // What a reload (SIGHUP) takes over at once; the rest waits for a restart. Names the keys
    // that changed but need the restart.
    QStringList changesNeedingRestart(const ServerConfig &fresh) const;
};
