#pragma once

#include "link/LinkMessages.h"

#include <QString>
#include <QVariant>

// One request to the corporate server on its own TCP connection: frame, send, receive, decode.
class TRemoteServerDIOCPImpl
{
public:
    TRemoteServerDIOCPImpl(const QString &host, quint16 port, const QString &token = QString());

    // Sends the command and its data; data becomes the answer's data. Returns the answer's result
    // flag; a false answer with a message, framing errors and socket errors throw RemoteError.
    bool Execute(int index, QVariant &data);

    int receiveTimeoutMs = 660000;
    int connectTimeoutMs = 30000;

    // TLS: the server's certificate must have this SHA-256 fingerprint ("AB:CD:…"); an empty pin
    // accepts the first one (trust on first use) and reports it through seenFingerprint().
    // With a CA file the server's certificate must be signed by one of its CAs and name the host;
    // no pin is used then.
    void useTls(const QString &pin, const QString &caFile = QString())
    {
        m_tls = true;
        m_pin = pin;
        m_caFile = caFile;
    }
    QString seenFingerprint() const { return m_seen; }
    static QString FingerprintChangedText(const QString &seen);
    // The connection ended (or timed out) before an answer came.
    static QString NoAnswerText(const QString &socketError);

private:
    bool m_tls = false;
    QString m_pin;
    QString m_caFile;
    QString m_seen;
    QString m_host;
    quint16 m_port;
    QString m_token;
};
