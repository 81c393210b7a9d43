// The server's own HTTP/1.1 layer. One thread polls every connection, so a client that sends
// slowly, or nothing at all, holds a connection slot and a bounded buffer, never a thread: the
// request head must arrive whole within a time-out and within size caps, the number of open
// connections is capped (a new one pushes out the connection that has waited longest for its
// request) and the listen queue takes a burst of hundreds of connections at once.
#pragma once

#include <atomic>
#include <chrono>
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
    // For the client to take a whole reply.
    int writeTimeoutMs = 5000;
    std::size_t maxRequestLine = 8192;   // bytes of "GET /path?query HTTP/1.1"; longer gets 414
    std::size_t maxHeaderBytes = 16384;  // bytes of all header lines together; more gets 431
    std::size_t maxHeaderCount = 100;    // header lines; more gets 431
    // A body (no request here has one) up to this size is read and ignored; a longer or chunked
    // one is not read: the connection closes after the reply.
    std::size_t maxBodyBytes = 64 * 1024;
    int maxConnections = 256;
    int listenBacklog = 1024;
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
    // Answers a complete request (any method); runs on the serving thread, one at a time.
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
    using Clock = std::chrono::steady_clock;

    void Accept(std::vector<std::unique_ptr<Connection>>& connections, Clock::time_point now);
    void Service(Connection& c, short events, Clock::time_point now);
    void Process(Connection& c, Clock::time_point now);
    void StartReply(Connection& c, const HttpReply& reply, bool headOnly, bool keepAlive);
    void WriteSome(Connection& c);
    HttpReply Answer(const HttpRequest& request);

    HttpLimits m_limits;
    Handler m_handler;
    ErrorReply m_errorReply;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};  // Stop writes a byte here to end the poll
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_running{false};
};

}  // namespace gameserver
