#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>

// One HTTP request on its own thread. The result envelope goes to TargetWindow's slot
// wmHttpMessage(quint32 message, QString envelope) through a blocking queued call, so the
// worker waits until the window has handled it; then the worker deletes itself.
class TThreadHttpWX : public QThread
{
    Q_OBJECT
public:
    explicit TThreadHttpWX(QObject *parent = nullptr);

    quint32 MessageId = 0; // 0: UWM_HTTP_MESSAGE_WX (2224)
    QString Tag;
    QString Value;
    int TagMode = 0; // 1, 2: pass a successful result through the server merge
    QString Url;
    QString Referer;
    QString Host;
    QByteArray PostData;
    QString Method;
    QPointer<QObject> TargetWindow;
    QString Cookies;
    QString CookieMode; // "SET", "GET" or empty
    quint32 CheckErrcode = 0;
    int RetryPauseMs = 1000; // pause before the GET is tried again

    // Starts the request (the worker was created "suspended").
    void Resume();
    // The envelope, once run() has finished.
    QString result() const { return m_result; }

    // The server merge of the directory synchronisation: (envelope, tag) -> merge result.
    using ServerMerge = std::function<QString(const QString &envelope, const QString &tag)>;
    static void setServerMerge(ServerMerge merge);
    // The Referer of POST requests that name none (the WeChat web service's base address).
    static void setDefaultReferer(const QString &referer);

    // The message number a worker delivers with.
    quint32 messageNumber() const;

signals:
    void windowMessage(quint32 message, const QString &envelope);

protected:
    void run() override;

private:
    QString runGet();
    QString runPost();
    QString head() const;

    QString m_result;
};
