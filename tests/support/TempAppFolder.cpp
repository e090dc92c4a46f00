/*
 * Points CORVANE_HOME at the temporary folder for the object's lifetime, then restores the earlier
 * value or unsets it.
 */
#include "TempAppFolder.h"

TempAppFolder::TempAppFolder()
    : m_previous(qgetenv("CORVANE_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("CORVANE_HOME"))
{
    qputenv("CORVANE_HOME", m_dir.path().toUtf8());
}

TempAppFolder::~TempAppFolder()
{
    if (m_hadPrevious)
        qputenv("CORVANE_HOME", m_previous);
    else
        qunsetenv("CORVANE_HOME");
}
