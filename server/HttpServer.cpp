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
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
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
// Room in the kernel for a connection's replies: a few of the largest (a season list is about
// 35 KB), plenty for a client that reads.
constexpr int kSendBufferBytes = 64 * 1024;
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

// The path and query of an absolute-form target ("http://host:port/path?query"): "/" when the
// URL has no path, "?query" when it has a query only. Nothing for another scheme, an empty
// host or one with user information (which a server must not take as a name of itself).
std::optional<std::string_view> OriginForm(std::string_view target) {
    std::size_t colon = target.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view scheme = target.substr(0, colon);
    if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https")) return std::nullopt;
    std::string_view rest = target.substr(colon + 3);
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    if (end == std::string_view::npos) return std::string_view("/");
    std::string_view origin = rest.substr(end);
    if (origin.front() == '#') return std::nullopt;
    return origin;
}

// A Host value is a host name, an IPv4 or bracketed IPv6 address, an optional port; empty is
// allowed (a target without a host). Anything else (a space, "/", "@") is not a host.
bool IsHostValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               std::strchr("-._~!$&'()*+,;=:[]%", c) != nullptr;
    });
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
    int m_hostCount = 0;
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
            // One Host line, whatever the target says; an HTTP/1.0 client may send none.
            if (m_hostCount > 1 || (m_hostCount == 0 && !m_http10)) return Refuse(400);
            Finish(limits);
            return m_status = Status::Complete;
        }
        if (m_scan - m_headerStart > limits.maxHeaderBytes || ++m_headerCount > limits.maxHeaderCount)
            return Refuse(431);
        if (!ReadHeader(line)) return Refuse(400);
    }
    return m_status;
}

// "METHOD SP target SP HTTP/1.x", nothing else. The target is a path ("/x?q") or a whole
// http URL, as a proxy-minded client sends it; the URL's host names this server whatever it
// says, so only its path and query are kept.
bool HeadReader::ReadRequestLine(std::string_view line) {
    std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return false;
    std::size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return false;
    std::string_view method = line.substr(0, first);
    std::string_view target = line.substr(first + 1, second - first - 1);
    std::string_view version = line.substr(second + 1);
    if (!IsToken(method) || target.empty()) return false;
    if (std::any_of(target.begin(), target.end(), [](char c) { return c <= ' ' || c == 0x7F; })) return false;
    if (target.front() != '/') {
        std::optional<std::string_view> origin = OriginForm(target);
        if (!origin) return false;
        target = *origin;
    }
    if (version == "HTTP/1.0") m_http10 = true;
    else if (version != "HTTP/1.1") return false;

    request.method = method;
    std::size_t question = target.find('?');
    std::string_view path = question == 0 ? std::string_view("/") : target.substr(0, question);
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
    // Bytes of 0x80 and above are text (UTF-8 or Latin-1), not controls: compared unsigned.
    if (std::any_of(value.begin(), value.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return (c < ' ' && c != '\t') || c == 0x7F;
        }))
        return false;
    if (EqualsIgnoreCase(name, "Content-Length")) {
        std::uint64_t length = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (value.empty() || value.front() == '+' || ec != std::errc() || end != value.data() + value.size())
            return false;
        if (m_contentLength && *m_contentLength != length) return false;
        m_contentLength = length;
    } else if (EqualsIgnoreCase(name, "Host")) {
        ++m_hostCount;
        if (!IsHostValue(value)) return false;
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
    if (minWriteRate < 1) return "the minimum write rate must be positive";
    if (idleTimeoutMs > requestTimeoutMs) return "the idle time-out must not pass the request time-out";
    if (maxRequestLine < 16 || maxHeaderBytes < 16 || maxHeaderCount < 1) return "the HTTP size caps are too small";
    if (maxConnections < 1 || listenBacklog < 1 || maxRequestsPerConnection < 1)
        return "the connection caps must be positive";
    if (pushOutAfterMs < 0) return "the push-out age must not be negative";
    if (handlerThreads < 0) return "the handler thread count must not be negative";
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
    enum class State { Reading, Handling, Writing, Lingering, Closed };

    Connection(int descriptor, Clock::time_point now, Waiting& index, std::size_t& openCount)
        : fd(descriptor), since(now), waiting(&index), open(&openCount) {
        ++*open;
    }
    ~Connection() {
        if (state != State::Closed) Close();
    }
    void Close() {
        if (state == State::Closed) return;
        Unlist();
        CloseDescriptor(fd);
        state = State::Closed;
        --*open;
    }
    // Whether a request may be in the buffer that has not been looked at yet.
    bool Ready() const { return state == State::Reading && unread; }
    // What the connection waits for is allowed until this time. A stay in writing lasts from a
    // reply until the client has taken every reply and the buffer holds no further whole
    // request. A request with a handler is the server's time: no limit runs.
    Clock::time_point Deadline(const HttpLimits& limits) const {
        if (state == State::Handling) return Clock::time_point::max();
        if (writing)
            return since + std::chrono::milliseconds(limits.writeTimeoutMs) +
                   std::chrono::milliseconds(static_cast<std::int64_t>(taken * 1000 / limits.minWriteRate));
        if (state == State::Reading)
            return since + std::chrono::milliseconds(in.empty() ? limits.idleTimeoutMs : limits.requestTimeoutMs);
        return since + std::chrono::milliseconds(kLingerMs);
    }
    // When its wait without progress began, for a connection that may give way to a new one
    // at the cap: waiting for a request, lingering after the last reply, or holding replies
    // its client does not take. Nothing while a handler answers it or its client takes replies.
    std::optional<Clock::time_point> WaitingSince() const {
        switch (state) {
            case State::Reading: return Ready() ? std::nullopt : std::optional(since);
            case State::Writing: return stalled ? std::optional(stalledSince) : std::nullopt;
            case State::Lingering: return since;
            case State::Handling:
            case State::Closed: return std::nullopt;
        }
        return std::nullopt;
    }
    void Unlist() {
        if (listed) waiting->erase({*listed, this});
        listed.reset();
    }
    // What the client has taken of this stay's replies: what was written less what the kernel
    // still holds for it, unsent or unacknowledged (a large send buffer takes a slow reader's
    // replies at once, and only the client's acknowledgements tell how fast it reads).
    std::size_t MeasureTaken() {
        int queued = 0;
        if (::ioctl(fd, SIOCOUTQ, &queued) != 0) queued = 0;
        taken = written - std::min(written, static_cast<std::size_t>(std::max(queued, 0)));
        return static_cast<std::size_t>(std::max(queued, 0));
    }
    // Ends the connection dropping what the kernel still holds for it: a client cut off for not
    // taking its replies must not keep their memory.
    void Abort() {
        linger hard{1, 0};
        if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        Close();
    }
    // Pushed out for a new connection: aborted when the kernel still holds replies for it (a
    // plain close would leave them there until the client read them, if ever), else closed.
    void PushOut() {
        if (state == State::Writing || MeasureTaken() > 0) Abort();
        else Close();
    }
    // Bytes `in` may still take: one head at its caps, plus the body being read.
    std::size_t ReadRoom(const HttpLimits& limits) const {
        std::size_t cap = limits.maxRequestLine + limits.maxHeaderBytes + 8;
        if (head.headLength > 0) cap += head.headLength + head.bodyLength;
        return cap > in.size() ? cap - in.size() : 0;
    }

    int fd;
    State state = State::Reading;
    // When the current wait began: the accept or the end of the last reply while reading; the
    // first reply of the stay while writing.
    Clock::time_point since;
    Clock::time_point stalledSince;  // when the client last took bytes while its window is full
    std::string in;
    bool unread = false;    // `in` changed since the head reader last ran out of bytes
    bool peerDone = false;  // the client has finished sending
    bool answering = false;  // a handler thread holds a request of this connection
    std::string out;
    std::size_t sent = 0;
    std::size_t written = 0;  // bytes written during this stay in writing
    std::size_t taken = 0;    // of them, bytes the client had taken when last measured
    bool stalled = false;   // the last write found the client's window full
    bool writing = false;   // within a stay in writing (also between its replies)
    std::size_t dropped = 0;  // bytes read and dropped while lingering
    bool closeAfterReply = false;
    int served = 0;
    HeadReader head;
    Waiting* waiting;
    std::size_t* open;
    std::optional<Clock::time_point> listed;  // the key in `waiting`, when listed
};

// A request on its way to a handler thread, and its answer on the way back.
struct HttpServer::Job {
    Connection* connection;
    HttpRequest request;
    bool headOnly = false;
    bool keepAlive = false;
    HttpReply reply;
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
    {
        std::lock_guard lock(m_jobsMutex);
        m_handlersStop = false;
    }
    int threads = m_limits.handlerThreads > 0 ? m_limits.handlerThreads
                                              : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
    for (int i = 0; i < threads; ++i) m_handlers.emplace_back([this] { HandlerLoop(); });
    const auto maxConnections = static_cast<std::size_t>(m_limits.maxConnections);
    while (!m_stopping) {
        Clock::time_point now = Clock::now();
        polled.clear();
        polled.push_back({m_wake[0], POLLIN, 0});
        // At the cap with no connection that has waited long enough to give way, new
        // connections wait in the listen queue.
        bool canAccept = now >= acceptPausedUntil && (m_open < maxConnections || CanPushOut(now));
        polled.push_back({m_listener, static_cast<short>(canAccept ? POLLIN : 0), 0});
        int timeoutMs = now >= acceptPausedUntil ? 1000 : MsUntil(acceptPausedUntil, now);
        if (!canAccept && m_open >= maxConnections && !m_waiting.empty())
            timeoutMs = std::min(timeoutMs, MsUntil(m_waiting.begin()->first + PushOutAge(), now) + 1);
        for (const auto& c : connections) {
            short events = 0;
            if (c->state == Connection::State::Writing) events = POLLOUT;
            else if (c->state == Connection::State::Lingering) events = POLLIN;
            else if (c->state == Connection::State::Closed) events = 0;
            else if (!c->peerDone && c->ReadRoom(m_limits) > 0) events = POLLIN;
            // A head that fills the whole buffer without ending can never be served.
            else if (c->state == Connection::State::Reading && !c->Ready() && !c->peerDone) c->Close();
            // A request left in the buffer for the next round: that round starts at once.
            if (c->Ready()) timeoutMs = 0;
            // A client gone while its handler runs is looked at once the reply is ready.
            const bool parked = events == 0 && c->state == Connection::State::Handling;
            polled.push_back({parked ? -1 : c->fd, events, 0});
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
            // After the drain: a handler that finds the flag set knows a byte is on its way.
            m_wakePending = false;
        }
        if (m_stopping) break;
        now = Clock::now();
        FinishAnswered();
        const std::size_t polledConnections = std::min(connections.size(), polled.size() - 2);
        for (std::size_t i = 0; i < polledConnections; ++i)
            if (polled[i + 2].revents) Service(*connections[i], polled[i + 2].revents);
        // One request per connection at a time, every connection in turn.
        for (std::size_t i = 0; i < polledConnections; ++i) Process(*connections[i]);
        // Time-outs are judged as of the poll: what a client sent since then has not been read
        // yet, and its connection is not to blame for that wait. Replies started in the round
        // are stamped later than this, so none of them is past its limit.
        for (const auto& c : connections) {
            if (c->state == Connection::State::Closed || now < c->Deadline(m_limits)) continue;
            if (!c->writing) {
                c->Close();
                continue;
            }
            c->MeasureTaken();
            EndStayIfTaken(*c);
            if (c->writing && now >= c->Deadline(m_limits)) c->Abort();
        }
        std::erase_if(connections, [](const auto& c) { return c->state == Connection::State::Closed && !c->answering; });
        if (polled[1].revents & POLLIN) {
            Accept(connections, now);
            if (errno == EMFILE || errno == ENFILE) acceptPausedUntil = now + std::chrono::milliseconds(kAcceptPauseMs);
        }
    }
    {
        std::lock_guard lock(m_jobsMutex);
        m_handlersStop = true;
        m_jobs.clear();
    }
    m_jobsReady.notify_all();
    for (auto& t : m_handlers) t.join();
    m_handlers.clear();
    m_answered.clear();
    connections.clear();
    m_waiting.clear();
    CloseDescriptor(m_listener);
    m_running = false;
    return true;
}

void HttpServer::HandlerLoop() {
    std::unique_lock lock(m_jobsMutex);
    for (;;) {
        m_jobsReady.wait(lock, [this] { return m_handlersStop || !m_jobs.empty(); });
        if (m_handlersStop) return;
        std::unique_ptr<Job> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job->reply = Answer(job->request);
        lock.lock();
        m_answered.push_back(std::move(job));
        if (!m_wakePending.exchange(true)) {
            char byte = 1;
            [[maybe_unused]] auto ignored = ::write(m_wake[1], &byte, 1);
        }
    }
}

// Replies the handlers have finished go out on their connections (if still open).
void HttpServer::FinishAnswered() {
    std::deque<std::unique_ptr<Job>> answered;
    {
        std::lock_guard lock(m_jobsMutex);
        answered.swap(m_answered);
    }
    for (auto& job : answered) {
        Connection& c = *job->connection;
        c.answering = false;
        if (c.state != Connection::State::Handling) continue;  // closed meanwhile
        c.state = Connection::State::Reading;
        StartReply(c, job->reply, job->headOnly, job->keepAlive);
    }
}

// A connection idle past its time-out is closed anyway: the age asked never passes that.
std::chrono::milliseconds HttpServer::PushOutAge() const {
    return std::chrono::milliseconds(std::min(m_limits.pushOutAfterMs, m_limits.idleTimeoutMs));
}

bool HttpServer::CanPushOut(Clock::time_point now) const {
    return !m_waiting.empty() && m_waiting.begin()->first + PushOutAge() <= now;
}

// Keeps the connection's place among those that may give way in step with its state.
void HttpServer::Reindex(Connection& c) {
    std::optional<Clock::time_point> key = c.WaitingSince();
    if (key == c.listed) return;
    c.Unlist();
    if (key) {
        m_waiting.insert({*key, &c});
        c.listed = key;
    }
}

// At the cap a new connection pushes out the one that has waited longest without progress: for
// its request, lingering after its last reply or with its replies left untaken, once that wait
// has lasted `pushOutAfterMs`. Clients that hold connections without sending or reading then
// only push out one another, while a client that sends its request and reads the reply keeps
// its place; the rest wait in the listen queue.
void HttpServer::Accept(std::vector<std::unique_ptr<Connection>>& connections, Clock::time_point now) {
    errno = 0;
    for (int i = 0; i < kAcceptsPerRound; ++i) {
        const bool full = m_open >= static_cast<std::size_t>(m_limits.maxConnections);
        if (full && !CanPushOut(now)) return;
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
        // A fixed send buffer (the kernel would grow it to megabytes) bounds what a client that
        // does not read can hold, and keeps its next requests unanswered until it reads.
        int sendBuffer = kSendBufferBytes;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        if (full) m_waiting.begin()->second->PushOut();
        connections.push_back(std::make_unique<Connection>(fd, now, m_waiting, m_open));
        Reindex(*connections.back());
    }
}

// Moves bytes: reads what came (answered in its turn), writes what the client takes, drops what
// comes while lingering.
void HttpServer::Service(Connection& c, short events) {
    if (events & POLLNVAL) return c.Close();
    char buffer[16 * 1024];
    switch (c.state) {
        case Connection::State::Reading:
        case Connection::State::Handling: {
            if (!(events & (POLLIN | POLLHUP | POLLERR))) return;
            for (;;) {
                std::size_t room = std::min(c.ReadRoom(m_limits), sizeof buffer);
                if (room == 0) break;
                ssize_t n = ::recv(c.fd, buffer, room, 0);
                if (n > 0) {
                    c.in.append(buffer, static_cast<std::size_t>(n));
                    c.unread = true;
                    if (static_cast<std::size_t>(n) < room) break;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
                if (n < 0) return c.Close();
                // The client has finished sending: what it sent whole is still answered, a
                // request cut short is dropped.
                c.peerDone = true;
                c.unread = true;
                break;
            }
            return Reindex(c);
        }
        case Connection::State::Writing: return WriteSome(c);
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

// Hands the first complete request in the buffer to the handlers, if there is one; a client's
// further requests sent with it wait until its reply has been started.
void HttpServer::Process(Connection& c) {
    if (!c.Ready()) return;
    HeadReader& head = c.head;
    switch (head.Feed(c.in, m_limits)) {
        case HeadReader::Status::Incomplete: return Await(c);
        case HeadReader::Status::Refused: return StartReply(c, m_errorReply(head.refusal), false, false);
        case HeadReader::Status::Complete: break;
    }
    if (!head.bodyUnread && c.in.size() < head.headLength + head.bodyLength) return Await(c);  // the body is on its way
    auto job = std::make_unique<Job>();
    job->connection = &c;
    job->request = std::move(head.request);
    job->headOnly = job->request.method == "HEAD";
    job->keepAlive = head.keepAlive && ++c.served < m_limits.maxRequestsPerConnection;
    if (head.bodyUnread) c.in.clear();
    else c.in.erase(0, head.headLength + head.bodyLength);
    head.Reset();
    c.state = Connection::State::Handling;
    c.answering = true;
    Reindex(c);
    {
        std::lock_guard lock(m_jobsMutex);
        m_jobs.push_back(std::move(job));
    }
    m_jobsReady.notify_one();
}

// The buffer holds no whole request: the connection waits for its client to send.
void HttpServer::Await(Connection& c) {
    c.unread = false;
    if (c.peerDone) return c.Close();
    EndStayIfTaken(c);
    Reindex(c);
}

// A stay in writing ends once the client has taken every reply (not when the kernel has: it
// takes a slow reader's replies at once); the wait for its next request starts then.
void HttpServer::EndStayIfTaken(Connection& c) {
    if (!c.writing || c.state != Connection::State::Reading || c.Ready()) return;
    c.MeasureTaken();
    if (c.taken < c.written) return;
    c.writing = false;
    c.since = Clock::now();
    Reindex(c);
}

HttpReply HttpServer::Answer(const HttpRequest& request) {
    try {
        return m_handler(request);
    } catch (...) {
        return m_errorReply(500);
    }
}

// The stamps below read the clock themselves: the round's time was taken before this reply's
// handler finished, and a reply stamped with it could be past its connection's limit the moment
// it is sent.
void HttpServer::StartReply(Connection& c, const HttpReply& reply, bool headOnly, bool keepAlive) {
    c.out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) +
            "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(reply.body.size()) +
            (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    if (!headOnly) c.out += reply.body;
    c.sent = 0;
    c.closeAfterReply = !keepAlive;
    c.state = Connection::State::Writing;
    // A client that has taken every earlier reply starts a new stay: the time its request
    // waited for its turn or its handler is not its own.
    if (c.writing) c.MeasureTaken();
    if (!c.writing || c.taken >= c.written) {
        c.writing = true;
        c.since = Clock::now();
        c.written = c.taken = 0;
    }
    WriteSome(c);
}

void HttpServer::WriteSome(Connection& c) {
    const bool wasStalled = c.stalled;
    const std::size_t before = c.sent;
    c.stalled = false;
    while (c.sent < c.out.size()) {
        ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n > 0) {
            c.sent += static_cast<std::size_t>(n);
            c.written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The stall counts from the last time the client made room.
            if (!wasStalled || c.sent > before) c.stalledSince = Clock::now();
            c.stalled = true;
            return Reindex(c);
        }
        return c.Close();
    }
    c.out.clear();
    if (c.closeAfterReply) {
        ::shutdown(c.fd, SHUT_WR);
        c.state = Connection::State::Lingering;
        c.since = Clock::now();
        c.dropped = 0;
        c.writing = false;
    } else {
        // Back to reading; a request sent with the last one is answered next, the stay in
        // writing going on until the buffer holds no whole request.
        c.state = Connection::State::Reading;
        c.unread = true;
    }
    Reindex(c);
}

}  // namespace gameserver
