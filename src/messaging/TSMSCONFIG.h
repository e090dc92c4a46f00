#pragma once

#include <QString>

// The current selection of project and message, loaded at start-up and kept by the operations
// on projects, messages and recipients.
struct TSMSCONFIG
{
    QString phoneNumber;
    QString password;
    bool rememberPassword = false;
    bool autoLogin = false;
    int currentProject = 0;
    int currentMessage = 0;
    int previousMessage = 0;
    int currentRecipient = 0;
    int lastRecipient = 0;
    QString currentProjectName;
    bool messageModified = false;
};
