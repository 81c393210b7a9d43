#include "server/HttpServer.h"

#include "engine/crypto/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gameserver {
namespace {

// After a reply that ends the connection, what the client still sends is read and dropped for a
// moment, so that closing with unread bytes does not reset the connection before the client
// has read the reply (a refused endless line, an unread body).
constexpr int kLingerMs = 1000;
constexpr std::size_t kLingerBytes = 256 * 1024;
// Accepts per poll round, so a flood of new connections does not starve the open ones.
constexpr int kAcceptsPerRound = 64;
// Pause in accepting when the process is out of descriptors.
constexpr int kAcceptPauseMs = 100;

bool IsTokenChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<std::string> DecodeQueryPart(std::string_view part) {
    std::string spaced(part);
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return engine::Utf8::PercentDecode(spaced);
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 414: return "URI Too Long";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        default: return "Unknown";
    }
}

int MsUntil(std::chrono::steady_clock::time_point deadline, std::chrono::steady_clock::time_point now) {
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1000));
}

// Reads a request head line by line as its bytes come, resuming where the last call stopped, and
// refuses it as soon as a limit is passed: nothing of a request is held beyond the caps.
class HeadReader {
public:
    enum class Status { Incomplete, Complete, Refused };

    Status Feed(std::string_view buffer, const HttpLimits& limits);
    void Reset() { *this = HeadReader(); }

    HttpRequest request;
    int refusal = 0;              // HTTP status when Refused
    std::size_t headLength = 0;   // bytes up to and with the blank line, when Complete
    std::size_t bodyLength = 0;   // Content-Length
    bool bodyUnread = false;      // chunked or too long: left unread, the connection ends
    bool keepAlive = true;

private:
    Status Refuse(int status) {
        refusal = status;
        return m_status = Status::Refused;
    }
    bool ReadRequestLine(std::string_view line);
    bool ReadHeader(std::string_view line);
    void Finish(const HttpLimits& limits);

    Status m_status = Status::Incomplete;
    std::size_t m_scan = 0;         // where the next line begins
    std::size_t m_headerStart = 0;  // where the header lines begin
    std::size_t m_headerCount = 0;
    bool m_haveRequestLine = false;
    bool m_http10 = false;
    bool m_connectionClose = false;
    bool m_connectionKeepAlive = false;
    bool m_transferEncoding = false;
    std::optional<std::uint64_t> m_contentLength;
};

HeadReader::Status HeadReader::Feed(std::string_view buffer, const HttpLimits& limits) {
    while (m_status == Status::Incomplete) {
        std::size_t newline = buffer.find('\n', m_scan);
        if (newline == std::string_view::npos) {
            if (!m_haveRequestLine) {
                if (buffer.size() - m_scan > limits.maxRequestLine + 1) return Refuse(414);
            } else if (buffer.size() - m_headerStart > limits.maxHeaderBytes) {
                return Refuse(431);
            }
            return m_status;
        }
        std::string_view line = buffer.substr(m_scan, newline - m_scan);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        m_scan = newline + 1;
        if (!m_haveRequestLine) {
            // Blank lines before a request are ignored (a client may end a body with one).
            if (line.empty()) {
                if (m_scan > limits.maxRequestLine) return Refuse(400);
                continue;
            }
            if (line.size() > limits.maxRequestLine) return Refuse(414);
            if (!ReadRequestLine(line)) return Refuse(400);
            m_haveRequestLine = true;
            m_headerStart = m_scan;
            continue;
        }
        if (line.empty()) {
            Finish(limits);
            return m_status = Status::Complete;
        }
        if (m_scan - m_headerStart > limits.maxHeaderBytes || ++m_headerCount > limits.maxHeaderCount)
            return Refuse(431);
        if (!ReadHeader(line)) return Refuse(400);
    }
    return m_status;
}

// "METHOD SP /target SP HTTP/1.x", nothing else.
bool HeadReader::ReadRequestLine(std::string_view line) {
    std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return false;
    std::size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return false;
    std::string_view method = line.substr(0, first);
    std::string_view target = line.substr(first + 1, second - first - 1);
    std::string_view version = line.substr(second + 1);
    if (!IsToken(method) || target.empty() || target.front() != '/') return false;
    if (std::any_of(target.begin(), target.end(), [](char c) { return c <= ' ' || c == 0x7F; })) return false;
    if (version == "HTTP/1.0") m_http10 = true;
    else if (version != "HTTP/1.1") return false;

    request.method = method;
    std::size_t question = target.find('?');
    std::string_view path = target.substr(0, question);
    auto decoded = engine::Utf8::PercentDecode(path);
    request.path = decoded ? *decoded : std::string(path);
    if (question != std::string_view::npos) request.query = target.substr(question + 1);
    return true;
}

// "Name: value". Only the framing headers matter here; a folded line, a space before the colon
// or a control character in a value (a bare CR in particular) makes the request malformed.
bool HeadReader::ReadHeader(std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return false;
    std::string_view name = line.substr(0, colon);
    std::string_view value = Trim(line.substr(colon + 1));
    if (std::any_of(value.begin(), value.end(), [](char c) { return (c < ' ' && c != '\t') || c == 0x7F; }))
        return false;
    if (EqualsIgnoreCase(name, "Content-Length")) {
        std::uint64_t length = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (value.empty() || value.front() == '+' || ec != std::errc() || end != value.data() + value.size())
            return false;
        if (m_contentLength && *m_contentLength != length) return false;
        m_contentLength = length;
    } else if (EqualsIgnoreCase(name, "Transfer-Encoding")) {
        m_transferEncoding = true;
    } else if (EqualsIgnoreCase(name, "Connection")) {
        while (!value.empty()) {
            std::size_t comma = value.find(',');
            std::string_view option = Trim(value.substr(0, comma));
            if (EqualsIgnoreCase(option, "close")) m_connectionClose = true;
            if (EqualsIgnoreCase(option, "keep-alive")) m_connectionKeepAlive = true;
            value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        }
    }
    return true;
}

void HeadReader::Finish(const HttpLimits& limits) {
    headLength = m_scan;
    keepAlive = m_http10 ? m_connectionKeepAlive && !m_connectionClose : !m_connectionClose;
    std::uint64_t length = m_contentLength.value_or(0);
    if (m_transferEncoding || length > limits.maxBodyBytes) {
        bodyUnread = true;
        keepAlive = false;
    } else {
        bodyLength = static_cast<std::size_t>(length);
    }
}

void CloseDescriptor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

std::string HttpLimits::Validate() const {
    if (requestTimeoutMs < 1 || idleTimeoutMs < 1 || writeTimeoutMs < 1) return "the HTTP time-outs must be positive";
    if (idleTimeoutMs > requestTimeoutMs) return "the idle time-out must not pass the request time-out";
    if (maxRequestLine < 16 || maxHeaderBytes < 16 || maxHeaderCount < 1) return "the HTTP size caps are too small";
    if (maxConnections < 1 || listenBacklog < 1 || maxRequestsPerConnection < 1)
        return "the connection caps must be positive";
    return {};
}

std::optional<QueryParams> DecodeQuery(std::string_view query) {
    QueryParams params;
    std::size_t begin = 0;
    while (begin <= query.size()) {
        std::size_t end = std::min(query.find('&', begin), query.size());
        std::string_view part = query.substr(begin, end - begin);
        begin = end + 1;
        if (part.empty()) continue;
        std::size_t equals = part.find('=');
        auto name = DecodeQueryPart(part.substr(0, equals));
        auto value = equals == std::string_view::npos ? std::optional<std::string>("")
                                                       : DecodeQueryPart(part.substr(equals + 1));
        if (!name || !value) return std::nullopt;
        params.emplace(std::move(*name), std::move(*value));
    }
    return params;
}

// ---------------------------------------------------------------------------------------------

struct HttpServer::Connection {
    enum class State { Reading, Writing, Lingering, Closed };

    Connection(int descriptor, Clock::time_point now) : fd(descriptor), since(now) {}
    ~Connection() { CloseDescriptor(fd); }
    void Close() {
        CloseDescriptor(fd);
        state = State::Closed;
    }
    // Waiting for a request, or lingering after the last reply: may give way to a new connection.
    bool Waiting() const { return state == State::Reading || state == State::Lingering; }
    // What the connection waits for is allowed this long from `since`.
    int LimitMs(const HttpLimits& limits) const {
        switch (state) {
            case State::Reading: return in.empty() ? limits.idleTimeoutMs : limits.requestTimeoutMs;
            case State::Writing: return limits.writeTimeoutMs;
            default: return kLingerMs;
        }
    }
    Clock::time_point Deadline(const HttpLimits& limits) const {
        return since + std::chrono::milliseconds(LimitMs(limits));
    }
    // Bytes `in` may still take: one head at its caps, plus the body being read.
    std::size_t ReadRoom(const HttpLimits& limits) const {
        std::size_t cap = limits.maxRequestLine + limits.maxHeaderBytes + 8;
        if (head.headLength > 0) cap += head.headLength + head.bodyLength;
        return cap > in.size() ? cap - in.size() : 0;
    }

    int fd;
    State state = State::Reading;
    Clock::time_point since;  // when the current wait began: accept, or the end of the last reply
    std::string in;
    std::string out;
    std::size_t sent = 0;
    std::size_t dropped = 0;  // bytes read and dropped while lingering
    bool closeAfterReply = false;
    int served = 0;
    HeadReader head;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler, ErrorReply errorReply)
    : m_limits(limits), m_handler(std::move(handler)), m_errorReply(std::move(errorReply)) {
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) m_wake[0] = m_wake[1] = -1;
}

HttpServer::~HttpServer() {
    CloseDescriptor(m_listener);
    CloseDescriptor(m_wake[0]);
    CloseDescriptor(m_wake[1]);
}

int HttpServer::Bind(const std::string& host, int port) {
    if (m_running || m_wake[0] < 0) return -1;
    CloseDescriptor(m_listener);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
    for (addrinfo* a = found; a && m_listener < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, m_limits.listenBacklog) == 0) m_listener = fd;
        else ::close(fd);
    }
    ::freeaddrinfo(found);
    if (m_listener < 0) return -1;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &length);
    int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    m_stopping = false;
    return boundPort;
}

void HttpServer::Stop() {
    m_stopping = true;
    if (m_wake[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] auto ignored = ::write(m_wake[1], &byte, 1);
    }
}

bool HttpServer::Run() {
    if (m_listener < 0) return false;
    m_running = true;
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<pollfd> polled;
    Clock::time_point acceptPausedUntil{};
    auto dropClosed = [&] {
        std::erase_if(connections, [](const auto& c) { return c->state == Connection::State::Closed; });
    };
    while (!m_stopping) {
        Clock::time_point now = Clock::now();
        polled.clear();
        polled.push_back({m_wake[0], POLLIN, 0});
        // At the cap with every slot replying, new connections wait in the listen queue.
        bool canAccept = now >= acceptPausedUntil &&
                         (connections.size() < static_cast<std::size_t>(m_limits.maxConnections) ||
                          std::any_of(connections.begin(), connections.end(), [](const auto& c) { return c->Waiting(); }));
        polled.push_back({m_listener, static_cast<short>(canAccept ? POLLIN : 0), 0});
        int timeoutMs = now >= acceptPausedUntil ? 1000 : MsUntil(acceptPausedUntil, now);
        for (const auto& c : connections) {
            short events = POLLIN;
            if (c->state == Connection::State::Writing) events = POLLOUT;
            // A head that fills the whole buffer without ending can never be served.
            else if (c->state == Connection::State::Reading && c->ReadRoom(m_limits) == 0) c->Close();
            polled.push_back({c->fd, events, 0});
            timeoutMs = std::min(timeoutMs, MsUntil(c->Deadline(m_limits), now));
        }
        if (::poll(polled.data(), polled.size(), timeoutMs) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (polled[0].revents) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
        }
        if (m_stopping) break;
        now = Clock::now();
        for (std::size_t i = 0; i < connections.size() && i + 2 < polled.size(); ++i)
            if (polled[i + 2].revents) Service(*connections[i], polled[i + 2].revents, now);
        for (const auto& c : connections)
            if (c->state != Connection::State::Closed && now >= c->Deadline(m_limits)) c->Close();
        dropClosed();
        if (polled[1].revents & POLLIN) {
            Accept(connections, now);
            if (errno == EMFILE || errno == ENFILE) acceptPausedUntil = now + std::chrono::milliseconds(kAcceptPauseMs);
        }
    }
    connections.clear();
    CloseDescriptor(m_listener);
    m_running = false;
    return true;
}

// At the cap a new connection pushes out the one that has waited longest for its request (or
// lingers after its last reply): clients that hold connections without sending then only
// push out one another, while a client that sends its request at once is served at once.
void HttpServer::Accept(std::vector<std::unique_ptr<Connection>>& connections, Clock::time_point now) {
    errno = 0;
    for (int i = 0; i < kAcceptsPerRound; ++i) {
        Connection* oldest = nullptr;
        if (connections.size() >= static_cast<std::size_t>(m_limits.maxConnections)) {
            for (const auto& c : connections)
                if (c->Waiting() && (!oldest || c->since < oldest->since)) oldest = c.get();
            if (!oldest) return;  // every slot is busy replying: the rest wait in the listen queue
        }
        int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        errno = 0;
        int yes = 1;
        // A reply goes out in one write; this keeps a kept-alive connection's next reply from
        // waiting for the client's delayed ACK of the last one.
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (oldest) {
            oldest->Close();
            std::erase_if(connections, [](const auto& c) { return c->state == Connection::State::Closed; });
        }
        connections.push_back(std::make_unique<Connection>(fd, now));
    }
}

void HttpServer::Service(Connection& c, short events, Clock::time_point now) {
    if (events & POLLNVAL) return c.Close();
    char buffer[16 * 1024];
    switch (c.state) {
        case Connection::State::Reading: {
            if (!(events & (POLLIN | POLLHUP | POLLERR))) return;
            for (;;) {
                std::size_t room = std::min(c.ReadRoom(m_limits), sizeof buffer);
                if (room == 0) break;
                ssize_t n = ::recv(c.fd, buffer, room, 0);
                if (n > 0) {
                    c.in.append(buffer, static_cast<std::size_t>(n));
                    if (static_cast<std::size_t>(n) < room) break;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
                if (n < 0) return c.Close();
                // The client has finished sending: what it sent whole is still answered, a
                // request cut short is dropped.
                Process(c, now);
                if (c.state == Connection::State::Reading) c.Close();
                else c.closeAfterReply = true;
                return;
            }
            return Process(c, now);
        }
        case Connection::State::Writing:
            WriteSome(c);
            if (c.state == Connection::State::Reading) Process(c, now);
            return;
        case Connection::State::Lingering:
            for (;;) {
                ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
                if (n > 0) {
                    c.dropped += static_cast<std::size_t>(n);
                    if (c.dropped > kLingerBytes) return c.Close();
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
                return c.Close();
            }
        case Connection::State::Closed: return;
    }
}

// Answers every complete request in the buffer (a client may send several at once), one after
// the other as their replies are taken.
void HttpServer::Process(Connection& c, Clock::time_point now) {
    while (c.state == Connection::State::Reading) {
        HeadReader& head = c.head;
        switch (head.Feed(c.in, m_limits)) {
            case HeadReader::Status::Incomplete: return;
            case HeadReader::Status::Refused: return StartReply(c, m_errorReply(head.refusal), false, false);
            case HeadReader::Status::Complete: break;
        }
        if (!head.bodyUnread && c.in.size() < head.headLength + head.bodyLength) return;  // the body is on its way
        HttpRequest request = std::move(head.request);
        bool keepAlive = head.keepAlive && ++c.served < m_limits.maxRequestsPerConnection;
        if (head.bodyUnread) c.in.clear();
        else c.in.erase(0, head.headLength + head.bodyLength);
        head.Reset();
        StartReply(c, Answer(request), request.method == "HEAD", keepAlive);
    }
}

HttpReply HttpServer::Answer(const HttpRequest& request) {
    try {
        return m_handler(request);
    } catch (...) {
        return m_errorReply(500);
    }
}

// The stamps below read the clock themselves: the round's time was taken before this request's
// handler (and the handlers before it in the round) ran, and a reply stamped with it could be
// past its connection's idle limit the moment it is sent.
void HttpServer::StartReply(Connection& c, const HttpReply& reply, bool headOnly, bool keepAlive) {
    c.out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) +
            "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(reply.body.size()) +
            (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    if (!headOnly) c.out += reply.body;
    c.sent = 0;
    c.closeAfterReply = !keepAlive;
    c.state = Connection::State::Writing;
    c.since = Clock::now();
    WriteSome(c);
}

void HttpServer::WriteSome(Connection& c) {
    while (c.sent < c.out.size()) {
        ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n > 0) {
            c.sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        return c.Close();
    }
    c.out.clear();
    c.since = Clock::now();
    if (c.closeAfterReply) {
        ::shutdown(c.fd, SHUT_WR);
        c.state = Connection::State::Lingering;
        c.dropped = 0;
    } else {
        c.state = Connection::State::Reading;
    }
}

}  // namespace gameserver
