#pragma once

#include "console/ServiceControl.h"
#include "link/IniFile.h"

#include <QString>

// The server's Config.ini as the configuration dialog edits it. The file is the one TolvServer
// reads (section ServerConfig, the same keys), loaded and saved through ServiceControl because on
// a packaged server only its owner may read it. Saving changes only the keys the dialog shows:
// comments, other sections and keys the dialog does not know stay as they were.
//
// The database password stays plain in the file (which is readable by its owner only) or in the
// file that ServerPWDFile names; the dialog never shows it. The window shows a placeholder, and
// while the placeholder is left alone (passwordChanged false) the stored password is kept.
class ServerConfigEditor
{
    Q_DECLARE_TR_FUNCTIONS(ServerConfigEditor)
public:
    struct Fields
    {
        QString serverName;
        QString serverId;
        QString password; // used only when passwordChanged
        bool passwordChanged = false;
        bool dynamicPort = true;
        QString serverPort;
        QString database;
        QString picStorePath;
        QString listenAddress;
        QString listenPort;
        QString passwordFile; // ServerPWDFile, read-only here
    };

    ServerConfigEditor(ServiceControl &control, const QString &configFile);

    // A missing file reads as the defaults and is written on the first save.
    bool load(QString *error);
    bool exists() const { return m_exists; }
    Fields fields() const;
    QString storedPassword() const;
    QString configFile() const { return m_file; }

    // The whole file with the fields put in: what save writes, and what a connection test runs on.
    QByteArray textWith(const Fields &f) const;
    bool save(const Fields &f, QString *error);

    static QString placeholder() { return QStringLiteral("*************"); }
    // A port field that is not a number in 1..65535 reads as the fallback.
    static QString portOrDefault(const QString &text, int fallback);

private:
    ServiceControl &m_control;
    QString m_file;
    IniFile m_ini;
    bool m_exists = false;
};
