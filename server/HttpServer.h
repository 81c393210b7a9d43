// The server's own HTTP/1.1 layer. One thread polls every connection, so a client that sends
// slowly, or nothing at all, holds a connection slot and a bounded buffer, never a thread: the
// request head must arrive whole within a time-out and within size caps, and the number of open
// connections is capped. At the cap a new connection pushes out the one that has waited longest
// without progress (for its request, or with replies its client does not take), once that wait
// has lasted a fair minimum; until then new connections wait in the listen queue, which takes a
// burst of hundreds. Whole requests go to a pool of handler threads, one request per connection
// at a time in the order they came, so a client that sends a hundred requests at once waits its
// turn like everyone else while the others are answered side by side.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

struct HttpLimits {
    // From a connection's accept (or the end of its previous reply) to the last byte of the
    // request head: a client that trickles its request is cut off here, however steadily it sends.
    int requestTimeoutMs = 5000;
    // The same span while not one byte of a request has come: idle and kept-alive connections.
    int idleTimeoutMs = 2000;
    // For the client to take its replies: a stay in writing, from a reply until the client has
    // taken every reply sent, however many requests it sent at once, may last this long plus a
    // second for every `minWriteRate` bytes the client has taken, so a client that reads slowly,
    // or not at all, is cut off. A reply started after the client took everything before it
    // begins a new stay: the rounds its request waited for its turn are the server's time.
    int writeTimeoutMs = 5000;
    std::size_t minWriteRate = 16 * 1024;  // bytes a second
    std::size_t maxRequestLine = 8192;   // bytes of "GET /path?query HTTP/1.1"; longer gets 414
    std::size_t maxHeaderBytes = 16384;  // bytes of all header lines together; more gets 431
    std::size_t maxHeaderCount = 100;    // header lines; more gets 431
    // A body (no request here has one) up to this size is read and ignored; a longer or chunked
    // one is not read: the connection closes after the reply.
    std::size_t maxBodyBytes = 64 * 1024;
    int maxConnections = 256;
    // At the cap, how long a connection must have waited without progress (for a request that
    // has not come, or with replies not taken) before a new one may push it out: a client that
    // connects before it sends, or whose next request is on its way, keeps its place. At most
    // the idle time-out.
    int pushOutAfterMs = 500;
    int listenBacklog = 1024;
    // Threads running the handler; 0: one per processor, at most 16.
    int handlerThreads = 0;
    int maxRequestsPerConnection = 100;

    // Empty when usable, else what is wrong.
    std::string Validate() const;
};

struct HttpRequest {
    std::string method;  // as sent: methods are case-sensitive
    std::string path;    // percent-decoded ("+" kept); as sent when it does not decode
    std::string query;   // after the "?", still encoded
};

struct HttpReply {
    int status = 200;
    std::string body;  // JSON text
};

using QueryParams = std::multimap<std::string, std::string>;

// "a=1&b=x%20y+z" as name/value pairs in order, every pair kept (a name given twice is there
// twice). "+" reads as a space; a part without "=" has an empty value; empty parts are skipped.
// Nothing when a "%" is not followed by two hexadecimal digits.
std::optional<QueryParams> DecodeQuery(std::string_view query);

class HttpServer {
public:
    // Answers a complete request (any method); runs on the handler threads, several at once.
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    // The reply to a request refused by this layer: 400 malformed, 414 line too long, 431
    // headers too large, 500 when the handler threw.
    using ErrorReply = std::function<HttpReply(int status)>;

    HttpServer(HttpLimits limits, Handler handler, ErrorReply errorReply);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens (port 0: any free port). Returns the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when not bound. Closes the listening socket when it returns.
    bool Run();
    // Safe from any thread, also before Run: Run returns soon after.
    void Stop();
    bool IsRunning() const { return m_running; }

private:
    struct Connection;
    struct Job;
    using Clock = std::chrono::steady_clock;
    // Connections that may give way to a new one, by when their wait without progress began.
    using Waiting = std::set<std::pair<Clock::time_point, Connection*>>;

    void Accept(std::vector<std::unique_ptr<Connection>>& connections, Clock::time_point now);
    std::chrono::milliseconds PushOutAge() const;
    bool CanPushOut(Clock::time_point now) const;
    void Service(Connection& c, short events);
    void Process(Connection& c);
    void Await(Connection& c);
    void EndStayIfTaken(Connection& c);
    void StartReply(Connection& c, const HttpReply& reply, bool headOnly, bool keepAlive);
    void WriteSome(Connection& c);
    void Reindex(Connection& c);
    HttpReply Answer(const HttpRequest& request);
    void HandlerLoop();
    void FinishAnswered();

    HttpLimits m_limits;
    Handler m_handler;
    ErrorReply m_errorReply;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};  // Stop writes a byte here to end the poll
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_running{false};

    Waiting m_waiting;     // serving thread only
    std::size_t m_open = 0;  // connections not closed; serving thread only

    // Requests for the handler threads, and their answers back to the serving thread.
    std::mutex m_jobsMutex;
    std::condition_variable m_jobsReady;
    std::deque<std::unique_ptr<Job>> m_jobs;
    std::deque<std::unique_ptr<Job>> m_answered;
    std::atomic<bool> m_wakePending{false};
    bool m_handlersStop = false;
    std::vector<std::thread> m_handlers;
};

}  // namespace gameserver
