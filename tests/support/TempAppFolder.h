#pragma once

#include "data/AppPaths.h"

#include <QByteArray>
#include <QTemporaryDir>

// A fresh application folder for one test; CORVANE_HOME points at it until it goes.
class TempAppFolder
{
public:
    TempAppFolder();
    ~TempAppFolder();

    QString path() const { return m_dir.path(); }
    AppPaths paths() const { return AppPaths(m_dir.path()); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
