#pragma once

#include "wecom/HttpTransport.h"

#include <functional>

class QNetworkAccessManager;
class QObject;

// What one answer may hold.
constexpr qint64 HttpAnswerCap = 32 * 1024 * 1024;

// One GET on the given access manager, answered on the event loop (no nested loop); requests of
// one manager share its keep-alive connections. done is not called when context is gone first.
// An answer above maxBytes is a failure (tooLarge).
void HttpGetAsync(QNetworkAccessManager &manager, const QString &url, int timeoutMs, QObject *context,
                  std::function<void(const HttpOutcome &)> done, qint64 maxBytes = HttpAnswerCap);
// A POST of a body of the given type, answered like HttpGetAsync, on a connection of its own: an
// answer is read by this thread as it arrives, so a hostile one meets its cap and deadline.
void HttpPostAsync(const QString &url, const QByteArray &body, const QByteArray &contentType, int timeoutMs,
                   QObject *context, std::function<void(const HttpOutcome &)> done);
// A multipart upload of one file as the part "media" (the file is read before the request leaves),
// sent like HttpPostAsync.
void HttpUploadAsync(const QString &url, const QString &file, const QByteArray &partType, int timeoutMs,
                     QObject *context, std::function<void(const HttpOutcome &)> done);
