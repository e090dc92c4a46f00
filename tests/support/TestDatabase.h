/*
 * Bundles a temporary application folder with a database opened inside it.
 */
#pragma once

#include "TempAppFolder.h"
#include "data/TADOMain.h"

#include <QSqlDatabase>

#include <memory>

// A temporary application folder with its local database opened and upgraded.
class TestDatabase
{
public:
    TestDatabase();
    bool isOpen() const { return m_open; }
    QString errorText() const { return m_data->errorText(); }
    QSqlDatabase db() const { return m_data->ADOConn(); }
    TADOMain &data() { return *m_data; }
    const TempAppFolder &folder() const { return m_folder; }

    int count(const QString &sql) const;
    QVariant scalar(const QString &sql) const;

private:
    // Declared before m_data, so the folder exists when the database is built on its paths and
    // still exists while the database is destroyed.
    TempAppFolder m_folder;
    std::unique_ptr<TADOMain> m_data;
    bool m_open = false;
};
