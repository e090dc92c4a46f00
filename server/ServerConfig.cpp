/*
 * Reads the "ServerConfig" section of an INI file into a ServerConfig. Any key that is absent,
 * unparsable or out of range falls back to its default, and relative paths resolve against the
 * file's own folder. The database password can come from a file, and the console password from a
 * file generated into the state folder. consoleDb reuses db with the console login role's
 * credentials. changesNeedingRestart compares a freshly loaded config with the running one. Load
 * must settle stateFolder before it reads the generated console password, because that file's path
 * is built from stateFolder.
 */
#include "ServerConfig.h"

#include "link/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Trims the text and parses it as an int, keeping it only when it lies in the inclusive range. For
// example, with range 1..65535 and fallback 5432, " 80 " gives 80, while "70000", "abc" and "" all
// give 5432.
int Number(const QString &text, int fallback, int minValue, int maxValue)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= minValue && n <= maxValue ? n : fallback;
}
} // namespace

ServerConfig ServerConfig::Load(const QString &file)
{
    ServerConfig c;
    c.configFile = QFileInfo(file).absoluteFilePath();
    // Every relative path below resolves against this folder: the password file, pictures, logs
    // and the state folder.
    c.folder = QFileInfo(file).absolutePath();
    IniFile ini;
    ini.load(file); // a missing file leaves every default
    const QString s = QStringLiteral("ServerConfig");
    const QString server = ini.value(s, QStringLiteral("ServerName"), QStringLiteral(".")).trimmed();
    // "." is the local server: libpq's default socket.
    c.db.host = server == QLatin1String(".") ? QString() : server;
    c.db.user = ini.value(s, QStringLiteral("ServerID")).trimmed();
    c.db.password = ini.value(s, QStringLiteral("ServerPWD"));
    const QString credentials = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
    // ServerPWDFile in the INI wins. The credential file is used only when that key is empty and
    // $CREDENTIALS_DIRECTORY holds a file named ServerPWD. Otherwise ServerPWD's own value stays.
    QString passwordFile = ini.value(s, QStringLiteral("ServerPWDFile")).trimmed();
    if (passwordFile.isEmpty() && !credentials.isEmpty()
        && QFileInfo::exists(QDir(credentials).filePath(QStringLiteral("ServerPWD"))))
        passwordFile = QDir(credentials).filePath(QStringLiteral("ServerPWD"));
    if (!passwordFile.isEmpty()) {
        // A relative name resolves against the config folder, while an absolute one, such as the
        // credential path, is kept as it is.
        QFile f(QDir(c.folder).absoluteFilePath(passwordFile));
        if (f.open(QIODevice::ReadOnly)) {
            QByteArray bytes = f.readAll();
            // Strips every trailing CR and LF, so "secret\r\n" becomes "secret". Other whitespace
            // is kept as part of the password.
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1); // "echo secret > file" adds one
            c.db.password = QString::fromUtf8(bytes);
        } else {
            // On a failed read, ServerPWD's value stays in db.password and Load still returns the
            // config; only loadError records the failure.
            c.loadError = QStringLiteral("cannot read the database password from %1: %2")
                              .arg(f.fileName(), f.errorString());
        }
    }
    // Any value but "0", including an absent key, means dynamic, and then ServerPort is ignored
    // and the port is always 5432.
    const bool dynamicPort = ini.value(s, QStringLiteral("DynamicServerPort"), QStringLiteral("1")).trimmed()
        != QLatin1String("0");
    c.db.port = dynamicPort
        ? QStringLiteral("5432")
        : QString::number(Number(ini.value(s, QStringLiteral("ServerPort")), 5432, 1, 65535));
    c.db.database = ini.value(s, QStringLiteral("Database"), QStringLiteral("WXData")).trimmed();
    // The default in value() covers a missing key; this check covers a key that is present but
    // blank.
    if (c.db.database.isEmpty())
        c.db.database = QStringLiteral("WXData");
    QString pictures = ini.value(s, QStringLiteral("PicStorePath")).trimmed();
    if (pictures.isEmpty())
        pictures = QStringLiteral("Pictures");
    c.picStorePath = QDir(c.folder).absoluteFilePath(pictures);
    QString logs = ini.value(s, QStringLiteral("LogFolder")).trimmed();
    c.logFolder = QDir(c.folder).absoluteFilePath(logs.isEmpty() ? QStringLiteral("Log") : logs);
    const QString ip = ini.value(s, QStringLiteral("IOCPServerIP")).trimmed();
    if (!ip.isEmpty())
        c.listenAddress = ip;
    // Unlike ServerPort, 0 is accepted here.
    c.listenPort = quint16(Number(ini.value(s, QStringLiteral("IOCPServerPort")), 8181, 0, 65535));
    c.maxConnections = Number(ini.value(s, QStringLiteral("MaxConnections")), 64, 1, 10000);
    c.maxConnectionsPerAddress =
        Number(ini.value(s, QStringLiteral("MaxConnectionsPerAddress")), 8, 1, 10000);
    c.sessionlessTimeoutSeconds =
        Number(ini.value(s, QStringLiteral("SessionlessTimeoutSeconds")), 20, 1, 3600);
    c.databaseConnections = Number(ini.value(s, QStringLiteral("DatabaseConnections")), 0, 0, 10000);
    c.idleTimeoutSeconds = Number(ini.value(s, QStringLiteral("IdleTimeoutSeconds")), 120, 1, 86400);
    c.statementTimeoutSeconds =
        Number(ini.value(s, QStringLiteral("StatementTimeoutSeconds")), 300, 1, 86400);
    c.sessionLifetimeSeconds =
        Number(ini.value(s, QStringLiteral("SessionLifetimeSeconds")), 12 * 3600, 1, 30 * 86400);
    c.maxStatementsPerSession = Number(ini.value(s, QStringLiteral("MaxStatementsPerSession")), 4, 1, 1000);
    c.maxStatementsPerUser = Number(ini.value(s, QStringLiteral("MaxStatementsPerUser")), 8, 1, 1000);
    const QString role = ini.value(s, QStringLiteral("ConsoleRole")).trimmed();
    if (!role.isEmpty())
        c.consoleRole = role;
    QString state = ini.value(s, QStringLiteral("StateFolder")).trimmed();
    if (state.isEmpty()) // systemd may name several, separated by colons: ours is the first
        state = qEnvironmentVariable("STATE_DIRECTORY").section(QLatin1Char(':'), 0, 0);
    // When neither StateFolder nor $STATE_DIRECTORY names a folder, the config folder is used. A
    // relative name is resolved against it and normalised by cleanPath.
    c.stateFolder = state.isEmpty() ? c.folder : QDir::cleanPath(QDir(c.folder).absoluteFilePath(state));
    c.consoleRolePassword = ini.value(s, QStringLiteral("ConsoleRolePWD")).trimmed();
    // A ConsoleRolePWD in the INI wins. Otherwise the generated file under stateFolder is read,
    // and if it cannot be opened the password stays empty.
    if (c.consoleRolePassword.isEmpty()) {
        QFile generated(c.consoleRolePasswordFile());
        if (generated.open(QIODevice::ReadOnly))
            c.consoleRolePassword = QString::fromUtf8(generated.readAll()).trimmed();
    }
    // As with DynamicServerPort, anything but "0" turns TLS on.
    c.linkTls = ini.value(s, QStringLiteral("LinkTls"), QStringLiteral("1")).trimmed() != QLatin1String("0");
    const QString cert = ini.value(s, QStringLiteral("TlsCertFile")).trimmed();
    if (!cert.isEmpty())
        c.tlsCertFile = cert;
    const QString key = ini.value(s, QStringLiteral("TlsKeyFile")).trimmed();
    if (!key.isEmpty())
        c.tlsKeyFile = key;
    // Only the exact value "1" turns this on, so an absent or other value leaves it off.
    c.allowSuperuser = ini.value(s, QStringLiteral("AllowSuperuser")).trimmed() == QLatin1String("1");
    if (const QString api = ini.value(s, QStringLiteral("WeComApiUrl")).trimmed(); !api.isEmpty())
        c.wecomApiUrl = api;
    c.loginThrottleMs = Number(ini.value(s, QStringLiteral("LoginThrottleMs")), 200, 0, 10000);
    c.frameTimeoutSeconds = Number(ini.value(s, QStringLiteral("FrameTimeoutSeconds")), 30, 1, 3600);
    c.jobTickMs = Number(ini.value(s, QStringLiteral("JobTickMs")), 250, 10, 60000);
    c.jobStatementTimeoutSeconds =
        Number(ini.value(s, QStringLiteral("JobStatementTimeoutSeconds")), 60, 1, 86400);
    // Splits a comma-separated value and trims each item, dropping empty ones; for example "a,
    // ,b," gives ["a", "b"].
    const auto list = [&](const char *key) {
        QStringList out;
        for (const QString &item : ini.value(s, QString::fromLatin1(key)).split(QLatin1Char(',')))
            if (!item.trimmed().isEmpty())
                out << item.trimmed();
        return out;
    };
    c.jobFunctions = list("JobFunctions");
    c.jobFunctionRole = ini.value(s, QStringLiteral("JobFunctionRole")).trimmed();
    c.jobJsonUrls = list("JobJsonUrls");
    // Number's int is multiplied by a qint64, so large megabyte counts do not overflow int. For
    // example, FileQuotaMB=1000000 gives 1048576000000 bytes.
    constexpr qint64 MB = 1024 * 1024;
    c.maxRequestBytes = Number(ini.value(s, QStringLiteral("MaxRequestMB")), 8, 1, 100) * MB;
    c.maxAnswerRows = Number(ini.value(s, QStringLiteral("MaxAnswerRows")), 200000, 1, 100000000);
    c.maxAnswerBytes = Number(ini.value(s, QStringLiteral("MaxAnswerMB")), 32, 1, 1024) * MB;
    c.fileQuotaBytes = Number(ini.value(s, QStringLiteral("FileQuotaMB")), 100, 1, 1000000) * MB;
    c.poolWaitSeconds = Number(ini.value(s, QStringLiteral("PoolWaitSeconds")), 30, 1, 3600);
    return c;
}

// Host, port, database and options are taken from db; only the user (consoleRole + "_login") and
// password are replaced.
PgConnection::Params ServerConfig::consoleDb() const
{
    PgConnection::Params p = db;
    p.user = consoleLoginRole();
    p.password = consoleRolePassword;
    return p;
}

// Compares each restart-only field of the running config with fresh and returns one label per
// group that differs, in a fixed order. An empty list means nothing that needs a restart changed;
// fields not compared here are never reported.
QStringList ServerConfig::changesNeedingRestart(const ServerConfig &fresh) const
{
    QStringList keys;
    auto check = [&keys](bool changed, const char *key) {
        if (changed)
            keys << QString::fromLatin1(key);
    };
    // The five connection fields are reported as a single entry.
    check(db.host != fresh.db.host || db.port != fresh.db.port || db.user != fresh.db.user
              || db.password != fresh.db.password || db.database != fresh.db.database,
          "the database connection");
    check(listenAddress != fresh.listenAddress || listenPort != fresh.listenPort,
          "IOCPServerIP/IOCPServerPort");
    check(linkTls != fresh.linkTls || tlsCertFile != fresh.tlsCertFile || tlsKeyFile != fresh.tlsKeyFile,
          "LinkTls/TlsCertFile/TlsKeyFile");
    check(consoleRole != fresh.consoleRole || consoleRolePassword != fresh.consoleRolePassword,
          "ConsoleRole/ConsoleRolePWD");
    // Compares the resolved absolute paths, so the same relative value counts as changed when the
    // config file's folder differs.
    check(picStorePath != fresh.picStorePath, "PicStorePath");
    check(logFolder != fresh.logFolder, "LogFolder");
    check(databaseConnections != fresh.databaseConnections, "DatabaseConnections");
    check(statementTimeoutSeconds != fresh.statementTimeoutSeconds, "StatementTimeoutSeconds");
    check(sessionLifetimeSeconds != fresh.sessionLifetimeSeconds, "SessionLifetimeSeconds");
    check(maxStatementsPerSession != fresh.maxStatementsPerSession
              || maxStatementsPerUser != fresh.maxStatementsPerUser,
          "MaxStatementsPerSession/MaxStatementsPerUser");
    check(wecomApiUrl != fresh.wecomApiUrl, "WeComApiUrl");
    check(allowSuperuser != fresh.allowSuperuser, "AllowSuperuser");
    return keys;
}
