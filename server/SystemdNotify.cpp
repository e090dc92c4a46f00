/*
 * Sends a state string as one datagram to the Unix socket named by NOTIFY_SOCKET, returning
 * silently on any failure.
 */
#include "SystemdNotify.h"

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

void NotifySystemd(const QByteArray &state)
{
    const QByteArray path = qgetenv("NOTIFY_SOCKET");
    sockaddr_un address {};
    // Accepts only absolute paths or "@" abstract names short enough to fit in sun_path.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path
        || (path[0] != '/' && path[0] != '@'))
        return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (path[0] == '@')
        address.sun_path[0] = '\0'; // an abstract socket
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // The length covers exactly the path bytes with no terminating NUL, because an abstract name
    // is every byte after the leading zero.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
    [[maybe_unused]] const auto sent = ::sendto(fd, state.constData(), size_t(state.size()), MSG_NOSIGNAL,
                                                reinterpret_cast<const sockaddr *>(&address), length);
    ::close(fd);
}
