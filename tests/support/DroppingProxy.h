#pragma once

// A keep-alive HTTP proxy in front of wecom-sim that loses answers the worst way: it forwards the
// request (WeCom acts on it) and then closes the client's connection without a single byte of the
// answer. wecom-sim's own drop writes the headers first; this is the answer lost on the way back.
// Plain sockets on a thread of its own, one thread per client connection; the forwarding is
// cpp-httplib's client.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DroppingProxy
{
public:
    // Decides for the n-th request (1-based, over all connections) and the number of the request
    // on its connection (1: a fresh connection) whether its answer is lost.
    using Rule = std::function<bool(int n, int onConnection, const std::string &path)>;

    DroppingProxy(std::string upstreamHost, int upstreamPort)
        : m_host(std::move(upstreamHost))
        , m_upstreamPort(upstreamPort)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Zeroed, so sin_port is 0 and the kernel picks a free port; getsockname below reads back
        // which one.
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listen, 16);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        // Started last, after m_port is known, so port() is valid as soon as the constructor
        // returns.
        m_accept = std::thread([this] { acceptLoop(); });
    }
    ~DroppingProxy()
    {
        // Set before the listening socket is shut down, so the failing accept in acceptLoop ends
        // its thread.
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        // Joined before m_threads is taken, so no connection thread can be added after the swap.
        if (m_accept.joinable())
            m_accept.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            // Shutdown rather than close wakes each serve thread blocked in recv; serve then
            // closes its own descriptor.
            for (int fd : m_clients)
                ::shutdown(fd, SHUT_RDWR);
            // Joined outside the lock, because each serve thread takes m_mutex on its way out to
            // remove its fd.
            threads.swap(m_threads);
        }
        for (std::thread &t : threads)
            t.join();
    }
    void setRule(Rule rule)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        // serve copies the rule under the lock once per request, so a new rule applies from the
        // next request on.
        m_rule = std::move(rule);
    }
    int port() const { return m_port; }
    // Counts every request sent upstream, dropped ones included.
    int forwarded() const { return m_forwarded; }
    int dropped() const { return m_dropped; }
    int connections() const { return m_connections; }

private:
    void acceptLoop()
    {
        while (!m_stop) {
            // Returns a negative value once the destructor shuts the listening socket down, which
            // ends the loop.
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            ++m_connections;
            std::lock_guard<std::mutex> g(m_mutex);
            m_clients.push_back(fd);
            m_threads.emplace_back([this, fd] { serve(fd); });
        }
    }

    // One request off the connection: false when it closed first.
    static bool readRequest(int fd, std::string &buffer, std::string &method, std::string &target,
                            std::string &contentType, std::string &body)
    {
        size_t end;
        // The buffer outlives a single call, so bytes of a following request read here stay for
        // the next call.
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            buffer.append(chunk, size_t(n));
        }
        const std::string head = buffer.substr(0, end);
        // Removes the head and its 4-byte blank line, leaving the body at the buffer's start.
        buffer.erase(0, end + 4);
        const size_t sp1 = head.find(' ');
        const size_t sp2 = head.find(' ', sp1 + 1);
        method = head.substr(0, sp1);
        // For "POST /send?id=1 HTTP/1.1" the target is "/send?id=1", the text between the first
        // two spaces.
        target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        // Without a Content-Length the body is empty.
        size_t length = 0;
        contentType = "application/octet-stream";
        // Header lines begin after the first CRLF, which ends the request line; each pass slices
        // from pos+2 to the next CRLF.
        size_t pos = head.find("\r\n");
        while (pos != std::string::npos) {
            const size_t next = head.find("\r\n", pos + 2);
            const std::string line =
                head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                // Lowercased so header names match whatever case the client sent.
                for (char &c : name)
                    c = char(::tolower(c));
                const std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
                if (name == "content-length")
                    length = size_t(std::stoul(value));
                else if (name == "content-type")
                    contentType = value;
            }
            pos = next;
        }
        while (buffer.size() < length) {
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            buffer.append(chunk, size_t(n));
        }
        body = buffer.substr(0, length);
        buffer.erase(0, length);
        return true;
    }

    void serve(int fd)
    {
        std::string buffer, method, target, contentType, body;
        int onConnection = 0;
        httplib::Client upstream(m_host, m_upstreamPort);
        upstream.set_read_timeout(30, 0);
        while (!m_stop && readRequest(fd, buffer, method, target, contentType, body)) {
            // Numbered over all connections from 1, while onConnection restarts at 1 for each
            // connection.
            const int n = ++m_requests;
            ++onConnection;
            Rule rule;
            {
                std::lock_guard<std::mutex> g(m_mutex);
                rule = m_rule;
            }
            // The rule sees the path without its query: "/send?id=1" gives "/send".
            const std::string path = target.substr(0, target.find('?'));
            const httplib::Result answer =
                method == "POST" ? upstream.Post(target, body, contentType) : upstream.Get(target);
            ++m_forwarded;
            // Checked only after forwarding, so the upstream has already handled a request whose
            // answer is dropped.
            if (rule && rule(n, onConnection, path)) {
                // The request reached WeCom; its answer never reaches the client.
                ++m_dropped;
                break;
            }
            std::string out;
            if (!answer) {
                // No upstream result becomes a 502 with an empty body.
                out = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
            } else {
                // The reason phrase is "OK" whatever the status, and only Content-Type is copied
                // from the upstream headers.
                out = "HTTP/1.1 " + std::to_string(answer->status)
                    + " OK\r\nContent-Type: " + answer->get_header_value("Content-Type")
                    + "\r\nContent-Length: " + std::to_string(answer->body.size())
                    + "\r\nConnection: keep-alive\r\n\r\n" + answer->body;
            }
            // MSG_NOSIGNAL keeps a vanished client from raising SIGPIPE; a failed send ends the
            // connection.
            if (::send(fd, out.data(), out.size(), MSG_NOSIGNAL) < 0)
                break;
        }
        {
            std::lock_guard<std::mutex> g(m_mutex);
            // Removed before the close, so the destructor never shuts down a descriptor number the
            // system has already reused.
            std::erase(m_clients, fd);
        }
        ::close(fd);
    }

    std::string m_host;
    int m_upstreamPort = 0;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_accept;
    std::mutex m_mutex;
    std::vector<std::thread> m_threads;
    std::vector<int> m_clients;
    Rule m_rule;
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_requests {0};
    std::atomic<int> m_forwarded {0};
    std::atomic<int> m_dropped {0};
    std::atomic<int> m_connections {0};
};
