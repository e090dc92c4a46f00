#pragma once

#include <QByteArray>
#include <QString>

// A blocking POST on the calling thread (a local event loop keeps the UI alive; callers must
// tolerate re-entry). Always answers an envelope: "<response>" body "</response>", then
// "<cookie>" cookies "</cookie>" when there are any. Transport failures become an error section.
QString wxapi_request(const QString &url, const QByteArray &body, const QString &cookieMode,
                      const QString &cookies, int timeoutMs);

// GET of url + "?" + query with a 3500 ms time-out, following redirects; on failure
// "error2:" + the error text + a line break + the address.
QString HttpGetText(const QString &url, const QString &query);
