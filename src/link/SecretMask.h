#pragma once

#include <QString>

// Hides access tokens, secrets, session ids and passwords in addresses and bodies meant for a
// screen or a log: "access_token=****", "\"corpsecret\":\"****\"".
QString MaskSecrets(const QString &text);
