#pragma once

#include <QString>

struct HttpOutcome;

// What one WeCom API call answered, as a value: whether the exchange worked, the body, and the
// body's errcode. The "<error_response>" text form is made only where a window or a stored text
// shows it (taggedText), never to be parsed back.
struct ApiAnswer
{
    bool ok = false; // the exchange completed; body is what WeCom answered
    QString body;
    QString errcode; // the JSON errcode as text; "" when the body has none or the exchange failed
    QString errorText; // why the exchange (or the token it needed) failed, masked; "" when ok

    static ApiAnswer fromBody(const QString &body);
    static ApiAnswer fromOutcome(const HttpOutcome &out);
    static ApiAnswer failure(const QString &errorText);

    bool succeeded() const { return ok && errcode == QLatin1String("0"); }
    // The token was refused (40014 invalid, 42001 expired): renewing it may help.
    bool tokenRejected() const;
    // A failed call explained: the transport's text, or WeCom's error explained.
    QString explanation() const;
    // The body, or "<error_response>" + errorText + "</error_response>": the form debug panes show.
    QString taggedText() const;
};
