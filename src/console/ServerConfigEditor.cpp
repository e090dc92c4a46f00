/*
 * Holds the server configuration file as a parsed IniFile in m_ini. load fills it from disk
 * through ServiceControl, or from built-in defaults when there is no file, and fields reads the
 * dialog's values out of it with fallbacks. textWith writes edited fields into a copy of it. save
 * writes that text back through ServiceControl and parses it again, so later fields and
 * storedPassword calls see what was saved. Until load has run, fields and textWith work on an
 * empty file and give only the fallbacks.
 */
#include "console/ServerConfigEditor.h"

#include <QFile>
#include <QFileInfo>

#include "link/TextDecoding.h"

namespace {
const QString kSection = QStringLiteral("ServerConfig");

// Looks a key up in the ServerConfig section, passes fallback on to IniFile::value, and trims the
// result, so stray spaces around a value never reach the dialog.
QString Value(const IniFile &ini, const char *key, const QString &fallback = QString())
{
    return ini.value(kSection, QString::fromLatin1(key), fallback).trimmed();
}
} // namespace

ServerConfigEditor::ServerConfigEditor(ServiceControl &control, const QString &configFile)
    : m_control(control)
    , m_file(configFile)
{
}

QString ServerConfigEditor::portOrDefault(const QString &text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Example: " 8080 " gives "8080", while "0", "70000" or "abc" each give the fallback, such as
    // "5432".
    return QString::number(ok && n >= 1 && n <= 65535 ? n : fallback);
}

bool ServerConfigEditor::load(QString *error)
{
    // Reset first so that a repeated or failed load never keeps keys from an earlier file.
    m_ini = IniFile();
    m_exists = QFileInfo::exists(m_file);
    if (!m_exists) {
        // What a new server starts from: the local PostgreSQL over its socket.
        m_ini.parse(QStringLiteral("[ServerConfig]\r\nServerName=.\r\nServerID=\r\nServerPWD=\r\n"
                                   "DynamicServerPort=1\r\nServerPort=5432\r\nDatabase=WXData\r\n"));
        return true;
    }
    QByteArray bytes;
    if (!m_control.readFile(m_file, &bytes, error))
        return false;
    // The bytes are decoded by DecodeUtf8OrGb18030 before parsing, whereas save always writes
    // UTF-8.
    m_ini.parse(DecodeUtf8OrGb18030(bytes));
    return true;
}

ServerConfigEditor::Fields ServerConfigEditor::fields() const
{
    Fields f;
    f.serverName = Value(m_ini, "ServerName", QStringLiteral("."));
    f.serverId = Value(m_ini, "ServerID");
    // Only the exact text "0" turns the dynamic port off. Any other value, e.g. "2", reads as on.
    f.dynamicPort = Value(m_ini, "DynamicServerPort", QStringLiteral("1")) != QLatin1String("0");
    f.serverPort = portOrDefault(Value(m_ini, "ServerPort"), 5432);
    f.database = Value(m_ini, "Database", QStringLiteral("WXData"));
    f.picStorePath = Value(m_ini, "PicStorePath");
    f.listenAddress = Value(m_ini, "IOCPServerIP", QStringLiteral("127.0.0.1"));
    f.listenPort = portOrDefault(Value(m_ini, "IOCPServerPort"), 8181);
    f.passwordFile = Value(m_ini, "ServerPWDFile");
    return f;
}

QString ServerConfigEditor::storedPassword() const
{
    // Unlike the other values, this one is not trimmed and has no fallback. The dialog shows
    // placeholder() in its place.
    return m_ini.value(kSection, QStringLiteral("ServerPWD"));
}

QByteArray ServerConfigEditor::textWith(const Fields &f) const
{
    // Works on a copy, so the loaded state stays as it is on disk until save succeeds. Keys that
    // are not set below keep their text.
    IniFile ini = m_ini;
    ini.setValue(kSection, QStringLiteral("ServerName"), f.serverName.trimmed());
    ini.setValue(kSection, QStringLiteral("ServerID"), f.serverId.trimmed());
    // While passwordChanged is false, the ServerPWD that was loaded is written back unchanged.
    if (f.passwordChanged)
        ini.setValue(kSection, QStringLiteral("ServerPWD"), f.password);
    ini.setValue(kSection, QStringLiteral("DynamicServerPort"),
                 f.dynamicPort ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(kSection, QStringLiteral("ServerPort"), portOrDefault(f.serverPort, 5432));
    ini.setValue(kSection, QStringLiteral("Database"), f.database.trimmed());
    ini.setValue(kSection, QStringLiteral("PicStorePath"), f.picStorePath.trimmed());
    ini.setValue(kSection, QStringLiteral("IOCPServerIP"), f.listenAddress.trimmed());
    ini.setValue(kSection, QStringLiteral("IOCPServerPort"), portOrDefault(f.listenPort, 8181));
    return ini.text().toUtf8();
}

bool ServerConfigEditor::save(const Fields &f, QString *error)
{
    const QByteArray text = textWith(f);
    // When the write fails, m_ini and m_exists stay as they were and error carries the reason.
    if (!m_control.writeFile(m_file, text, error))
        return false;
    // It holds the database password: its owner only. A file written through the privileged
    // helper keeps the owner and mode the package gave it.
    if (QFileInfo(m_file).isWritable())
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    m_exists = true;
    // Parsing what was just written keeps fields() and storedPassword() in step with the file.
    m_ini.parse(QString::fromUtf8(text));
    return true;
}
