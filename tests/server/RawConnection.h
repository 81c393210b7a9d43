// A bare TCP connection to the server under test, for what no HTTP client sends: requests cut
// short, trickled, endless or malformed, and connections that send nothing at all.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <algorithm>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class RawConnection {
public:
    using Clock = std::chrono::steady_clock;

    // Connects at once unless `wait` is false: then Connected() tells when the server's listen
    // queue has taken the connection.
    explicit RawConnection(int port, bool wait = true) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (!wait) ::fcntl(m_fd, F_SETFL, O_NONBLOCK);
        int rc = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (rc != 0 && !(errno == EINPROGRESS && !wait)) ADD_FAILURE() << "cannot connect: " << std::strerror(errno);
        ::fcntl(m_fd, F_SETFL, O_NONBLOCK);
    }
    ~RawConnection() {
        if (m_fd >= 0) ::close(m_fd);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Whether the handshake is through (for a connection made with `wait` false).
    bool Connected(int timeoutMs) const {
        pollfd p{m_fd, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) != 1) return false;
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
        return error == 0;
    }

    // As much of `bytes` as the connection takes without waiting; false once the server has
    // closed or reset it.
    bool Send(std::string_view bytes, std::size_t* taken = nullptr) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (taken) *taken = sent;
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        if (taken) *taken = sent;
        return true;
    }

    // Reads until `done(received)` holds, the server closes, or `timeoutMs` pass. False on time-out.
    template <typename Done>
    bool ReadUntil(Done done, int timeoutMs) {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done(m_received)) {
            if (m_closed) return true;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left, 0))) <= 0) {
                if (left <= 0) return false;
                continue;
            }
            char buffer[16384];
            ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) m_received.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR)) EndSeen(n);
        }
        return true;
    }
    // Whether the server ended the connection with a reset (not a plain close).
    bool WasReset() const { return m_reset; }

    // One whole reply (head and Content-Length body), taken off what was received; empty when
    // none came within `timeoutMs`.
    std::string ReadReply(int timeoutMs = 10000) {
        std::size_t length = 0;
        ReadUntil([&](const std::string& r) { return (length = ReplyLength(r)) > 0; }, timeoutMs);
        length = ReplyLength(m_received);
        std::string reply = m_received.substr(0, length);
        m_received.erase(0, length);
        return reply;
    }

    // Whole replies read until `count` have come or the server ends the connection; how many
    // of them had status 200.
    int ReadReplies(int count) {
        int answered = 0;
        while (answered < count) {
            std::string reply = ReadReply(60000);
            if (reply.empty()) break;
            if (Status(reply) == 200) ++answered;
        }
        return answered;
    }

    // Whether the server ends the connection (EOF or reset) within `timeoutMs`; what it sends
    // before is kept for ReadReply.
    bool ClosedWithin(int timeoutMs) {
        ReadUntil([](const std::string&) { return false; }, timeoutMs);
        return m_closed;
    }
    // Everything received until the server ends the connection (or `timeoutMs` pass).
    std::string ReadAll(int timeoutMs = 10000) {
        ClosedWithin(timeoutMs);
        return std::exchange(m_received, std::string());
    }
    // Reads and drops whatever has come, without waiting; the bytes dropped.
    std::size_t Drain() {
        std::size_t dropped = 0;
        char buffer[16384];
        for (;;) {
            ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                dropped += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) EndSeen(n);
            return dropped;
        }
    }
    // Whether the server has ended the connection, seen without reading what it sent.
    bool EndedUnread() const {
        pollfd p{m_fd, POLLRDHUP, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP | POLLRDHUP));
    }
    // Whether the connection is still open now, without waiting.
    bool OpenNow() { return !ClosedWithin(0); }

    static int Status(const std::string& reply) {
        return reply.size() > 12 && reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : -1;
    }
    static std::string Body(const std::string& reply) {
        std::size_t end = reply.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : reply.substr(end + 4);
    }

private:
    void EndSeen(ssize_t n) {
        m_reset = n < 0 && errno == ECONNRESET;
        m_closed = true;
    }
    // Bytes of the first whole reply in `r`, 0 while it is incomplete.
    static std::size_t ReplyLength(const std::string& r) {
        std::size_t end = r.find("\r\n\r\n");
        if (end == std::string::npos) return 0;
        std::size_t at = r.find("Content-Length: ");
        std::size_t body = at != std::string::npos && at < end ? std::strtoul(r.c_str() + at + 16, nullptr, 10) : 0;
        return r.size() >= end + 4 + body ? end + 4 + body : 0;
    }

    int m_fd = -1;
    std::string m_received;
    bool m_closed = false;
    bool m_reset = false;
};
