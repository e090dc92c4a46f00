#pragma once

#include <QByteArray>

// Tells systemd what the service is doing ("READY=1", "RELOADING=1", "STOPPING=1") when it was
// started as a Type=notify unit; without NOTIFY_SOCKET it does nothing. The protocol is a single
// datagram on a Unix socket, so it is written here rather than taking libsystemd for it.
void NotifySystemd(const QByteArray &state);
