#pragma once

#include "console/RemoteError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QString>
#include <QTcpSocket>

#include <functional>

// A process's peak resident memory (VmHWM) in kB; -1 when it cannot be read.
inline qint64 PeakKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The text of the RemoteError a call throws, "" when it throws none.
inline QString ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RemoteError &e) {
        return e.text();
    }
    return QString();
}

// Sends raw bytes on a fresh connection; true when the server closed it without answering.
inline bool ClosedWithoutAnswer(quint16 port, const QByteArray &bytes, int waitMs = 10000)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(5000))
        return false;
    s.write(bytes);
    s.waitForBytesWritten(5000);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < waitMs) {
        if (s.state() != QAbstractSocket::ConnectedState)
            return s.bytesAvailable() == 0;
        s.waitForReadyRead(100);
        if (s.bytesAvailable() > 0)
            return false;
    }
    return false;
}
