#pragma once

#include <QString>

// Fetches the tips page in the background and replaces the tips file with it; every error is
// ignored, and the file shows from the next start on. Does nothing without an address.
void StartTipsFetch(const QString &address, const QString &tipsFile);
