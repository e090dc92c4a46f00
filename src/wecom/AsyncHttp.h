#pragma once

#include "wecom/HttpTransport.h"

#include <functional>

class QNetworkAccessManager;
class QObject;

// One GET on the given access manager, answered on the event loop (no nested loop); requests of
// one manager share its keep-alive connections. done is not called when context is gone first.
void HttpGetAsync(QNetworkAccessManager &manager, const QString &url, int timeoutMs, QObject *context,
                  std::function<void(const HttpOutcome &)> done);
