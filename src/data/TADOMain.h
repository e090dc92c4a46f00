#pragma once

#include <QCoreApplication>

#include "data/AppPaths.h"

#include <QSqlDatabase>
#include <QString>

// The data module: owns the one connection to the local database for the life of the process.
// Opening creates a new file's base tables and upgrades any file to the current schema.
class TADOMain
{
    Q_DECLARE_TR_FUNCTIONS(TADOMain)
public:
    explicit TADOMain(const AppPaths &paths);
    ~TADOMain();
    TADOMain(const TADOMain &) = delete;
    TADOMain &operator=(const TADOMain &) = delete;

    // false when the database cannot be opened or upgraded; errorText() says why.
    bool open();
    QString errorText() const { return m_error; }

    QSqlDatabase ADOConn() const;
    QString databaseFile() const { return m_paths.databaseFile(); }

    // The local connection, for code that has no data module at hand (windows, helpers).
    static QSqlDatabase connection();
    static const char *connectionName();

private:
    void prepareFiles();

    AppPaths m_paths;
    QString m_error;
    bool m_added = false;
};
