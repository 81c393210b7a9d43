// The HTTP layer under hostile clients, through real sockets: slow, silent and endless requests,
// oversized and malformed heads, methods other than GET, the connection cap and the listen queue.
#include "RawConnection.h"
#include "ServerFixture.h"

#include "server/GameServer.h"
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <thread>

using gameserver::ErrCode;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kTimeSync = "GET /api/time/sync2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const std::string kTimeSyncThenClose = "GET /api/time/sync2 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

int ErrCodeOf(const std::string& reply) {
    auto body = nlohmann::json::parse(RawConnection::Body(reply), nullptr, false);
    return body.is_object() && body.contains("ErrCode") ? body["ErrCode"].get<int>() : -1;
}

}  // namespace

using ServerHttpLayer = ServerFixture;

// Each slow client holds one connection and its few bytes, never the server: another client is
// answered as fast as ever while they trickle and sit.
TEST_F(ServerHttpLayer, SlowAndSilentClientsDoNotDelayAnotherClient) {
    std::vector<std::unique_ptr<RawConnection>> silent, slow;
    for (int i = 0; i < 200; ++i) silent.push_back(std::make_unique<RawConnection>(Server().Port()));
    for (int i = 0; i < 16; ++i) slow.push_back(std::make_unique<RawConnection>(Server().Port()));
    std::atomic<bool> stop{false};
    std::thread trickler([&] {
        const std::string request = "GET /api/time/sync2?pad=" + std::string(500, 'a') + " HTTP/1.1\r\n";
        for (std::size_t i = 0; i < request.size() && !stop; ++i) {
            for (auto& c : slow) c->Send(request.substr(i, 1));
            std::this_thread::sleep_for(50ms);
        }
    });
    for (int i = 0; i < 10; ++i) {
        auto start = Clock::now();
        ServerReply r = Get("/api/time/sync2");
        auto took = Clock::now() - start;
        EXPECT_EQ(r.Err(), 0);
        // A generous bound: the fault it guards against held others for the whole time-out.
        EXPECT_LT(took, 1s) << "request " << i << " took "
                            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        std::this_thread::sleep_for(100ms);
    }
    stop = true;
    trickler.join();
}

TEST_F(ServerHttpLayer, EndlessRequestLineIsRefusedAndTheConnectionEnds) {
    RawConnection c(Server().Port());
    ASSERT_TRUE(c.Send("GET /"));
    const std::string chunk(4096, 'a');
    const std::size_t giveUp = 64u << 20;
    std::size_t sent = 0;
    std::string reply;
    while (sent < giveUp && reply.empty()) {
        std::size_t taken = 0;
        if (!c.Send(chunk, &taken)) break;
        sent += taken;
        reply = c.ReadReply(taken < chunk.size() ? 10 : 0);
    }
    if (reply.empty()) reply = c.ReadReply();
    EXPECT_EQ(RawConnection::Status(reply), 414) << reply;
    EXPECT_EQ(ErrCodeOf(reply), Code(ErrCode::BadParameter));
    EXPECT_TRUE(c.ClosedWithin(10000));
    EXPECT_LT(sent, giveUp);
    EXPECT_EQ(Get("/api/time/sync2").Err(), 0);
}

TEST_F(ServerHttpLayer, OversizedOrMalformedHeadsAreRefusedAndTheConnectionEnds) {
    std::string manyHeaders;
    for (int i = 0; i < 200; ++i) manyHeaders += "X-N" + std::to_string(i) + ": v\r\n";
    const std::vector<std::tuple<const char*, std::string, int>> cases = {
        {"a 20 KiB header", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n", 431},
        {"200 headers", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\n" + manyHeaders + "\r\n", 431},
        {"headers that never end", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20000, 'a'), 431},
        {"a 9000-byte request line", "GET /api/time/sync2?pad=" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414},
        {"no version", "GET /api/time/sync2\r\n\r\n", 400},
        {"two spaces", "GET  /api/time/sync2 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"another version", "GET /api/time/sync2 HTTP/2.0\r\n\r\n", 400},
        {"no Host", "GET /api/time/sync2 HTTP/1.1\r\n\r\n", 400},
        {"two Hosts", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nHost: x\r\n\r\n", 400},
        {"a Host that is no host", "GET /api/time/sync2 HTTP/1.1\r\nHost: a b/c\r\n\r\n", 400},
        {"absolute target of another scheme", "GET ftp://x/api/time/sync2 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"absolute target with user information", "GET http://u@x/api/time/sync2 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"header without colon", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nNoColon\r\n\r\n", 400},
        {"bare CR in a value", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nX-A: a\rX-B: b\r\n\r\n", 400},
        {"folded header", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nX-A: a\r\n b\r\n\r\n", 400},
        {"two lengths", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"negative length", "GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n", 400},
    };
    for (const auto& [what, request, status] : cases) {
        RawConnection c(Server().Port());
        c.Send(request);
        std::string reply = c.ReadReply();
        EXPECT_EQ(RawConnection::Status(reply), status) << what << ": " << reply;
        EXPECT_EQ(ErrCodeOf(reply), Code(ErrCode::BadParameter)) << what;
        EXPECT_TRUE(c.ClosedWithin(10000)) << what;
    }
    // Within the caps a head is served, however many headers it carries.
    std::string fifty;
    for (int i = 0; i < 50; ++i) fifty += "X-N" + std::to_string(i) + ": " + std::string(100, 'v') + "\r\n";
    RawConnection c(Server().Port());
    c.Send("GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\n" + fifty + "\r\n");
    std::string reply = c.ReadReply();
    EXPECT_EQ(RawConnection::Status(reply), 200) << reply;
    EXPECT_EQ(ErrCodeOf(reply), 0);
}

// A target may be a whole http URL (its host is this server's, whatever it names); a client of
// HTTP/1.0 may leave out Host.
TEST_F(ServerHttpLayer, AbsoluteTargetsAndHttp10WithoutHostAreServed) {
    const std::string id = Register();
    const std::pair<const char*, std::string> cases[] = {
        {"an absolute target", "GET http://127.0.0.1/api/time/sync2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
        {"another host and a port", "GET HTTP://example.com:9201/api/time/sync2 HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"with a query", "GET http://[::1]:80/api/char/login?char_id=" + id + " HTTP/1.1\r\nHost: [::1]:80\r\n\r\n"},
        {"HTTP/1.0 without Host", "GET /api/time/sync2 HTTP/1.0\r\n\r\n"},
        {"an empty Host", "GET /api/time/sync2 HTTP/1.1\r\nHost:\r\n\r\n"},
    };
    for (const auto& [what, request] : cases) {
        RawConnection c(Server().Port());
        c.Send(request);
        std::string reply = c.ReadReply();
        EXPECT_EQ(RawConnection::Status(reply), 200) << what << ": " << reply;
        EXPECT_EQ(ErrCodeOf(reply), 0) << what << ": " << reply;
    }
    // A URL without a path asks for "/": no such request.
    RawConnection c(Server().Port());
    c.Send("GET http://127.0.0.1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(ErrCodeOf(c.ReadReply()), Code(ErrCode::UnknownPath));
}

// The protocol is GET only: HEAD must not run a handler (a HEAD register made an account), and
// every other method gets the 404 reply.
TEST_F(ServerHttpLayer, OnlyGetReachesAHandler) {
    const std::string id = engine::SecureRandom::NewId();
    RawConnection head(Server().Port());
    head.Send("HEAD /api/char/register?char_id=" + id + "&name=x&photo=1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    std::string headReply = head.ReadAll();
    EXPECT_EQ(RawConnection::Status(headReply), 404) << headReply;
    EXPECT_EQ(RawConnection::Body(headReply), "");  // a reply to HEAD has no body
    EXPECT_EQ(Get("/api/char/login?char_id=" + id).Err(), Code(ErrCode::UnknownAccount));

    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH", "TRACE", "FOO", "get"}) {
        RawConnection c(Server().Port());
        c.Send(std::string(method) + " /api/char/register?char_id=" + id +
               "&name=x&photo=1 HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        std::string reply = c.ReadReply();
        EXPECT_EQ(RawConnection::Status(reply), 404) << method << ": " << reply;
        EXPECT_EQ(ErrCodeOf(reply), Code(ErrCode::UnknownPath)) << method;
    }
    EXPECT_EQ(Get("/api/char/login?char_id=" + id).Err(), Code(ErrCode::UnknownAccount));
}

TEST_F(ServerHttpLayer, KeptAliveConnectionAnswersRequestsSentTogetherInOrder) {
    RawConnection c(Server().Port());
    c.Send(kTimeSync + "GET /api/char/login?char_id=xyz HTTP/1.1\r\nHost: x\r\n\r\n" + kTimeSyncThenClose);
    std::string first = c.ReadReply(), second = c.ReadReply(), third = c.ReadReply();
    EXPECT_EQ(ErrCodeOf(first), 0) << first;
    EXPECT_NE(first.find("Connection: keep-alive"), std::string::npos);
    EXPECT_EQ(ErrCodeOf(second), Code(ErrCode::BadParameter)) << second;
    EXPECT_EQ(ErrCodeOf(third), 0) << third;
    EXPECT_NE(third.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(c.ClosedWithin(10000));
}

// The listen queue takes a burst of 200 connections before the server accepts any, so none has
// to wait for its handshake to be sent again (a second, each time).
TEST(ServerListenQueue, TakesABurstOf200Connections) {
    TempDir dir("zorbits-server-queue");
    gameserver::ServerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = 0;
    settings.dbPath = (dir.path() / "server.sqlite").string();
    gameserver::GameServer server(settings);
    const int port = server.Bind();
    ASSERT_GT(port, 0);

    // The kernel bounds any queue by somaxconn; the server must not be the tighter bound.
    int somaxconn = 4096;
    std::ifstream("/proc/sys/net/core/somaxconn") >> somaxconn;
    const int expected = std::min(200, somaxconn);

    std::vector<std::unique_ptr<RawConnection>> burst;
    for (int i = 0; i < 200; ++i) burst.push_back(std::make_unique<RawConnection>(port, false));
    std::vector<bool> done(burst.size(), false);
    int connected = 0;
    for (auto deadline = Clock::now() + 5s; connected < expected && Clock::now() < deadline;) {
        for (std::size_t i = 0; i < burst.size(); ++i)
            if (!done[i] && burst[i]->Connected(0)) done[i] = true, ++connected;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_GE(connected, expected);

    std::thread serving([&] { server.Run(); });
    int served = 0;
    for (auto& c : burst) {
        c->Send(kTimeSyncThenClose);
        if (RawConnection::Status(c->ReadReply()) == 200) ++served;
    }
    EXPECT_EQ(served, 200);
    server.Stop();
    serving.join();
}

class ServerShortTimeOuts : public ServerFixture {
protected:
    gameserver::ServerSettings MakeSettings() override {
        gameserver::ServerSettings s;
        s.http.requestTimeoutMs = 800;
        s.http.idleTimeoutMs = 400;
        return s;
    }
};

// A byte every 50 ms would keep a time-out per read from ever firing; the request's own
// time-out counts from the connection's start.
TEST_F(ServerShortTimeOuts, TricklingClientIsCutOffAtTheRequestTimeOut) {
    RawConnection slow(Server().Port());
    const auto start = Clock::now();
    const std::string request = "GET /api/time/sync2?pad=" + std::string(2000, 'a');
    bool cut = false;
    for (std::size_t i = 0; i < request.size() && !cut; ++i) {
        cut = !slow.Send(request.substr(i, 1)) || !slow.OpenNow();
        if (!cut) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(cut);
    EXPECT_GE(Clock::now() - start, 800ms);  // never before its time
    EXPECT_EQ(slow.ReadAll(0), "");          // cut off without a reply
}

TEST_F(ServerShortTimeOuts, SilentAndKeptAliveConnectionsAreClosedWhenIdle) {
    RawConnection silent(Server().Port());
    EXPECT_TRUE(silent.ClosedWithin(10000));

    RawConnection kept(Server().Port());
    kept.Send(kTimeSync);
    EXPECT_EQ(ErrCodeOf(kept.ReadReply()), 0);
    EXPECT_TRUE(kept.ClosedWithin(10000));
}

TEST_F(ServerShortTimeOuts, RequestInPiecesWithinTheTimeOutIsServed) {
    RawConnection c(Server().Port());
    for (std::string_view piece : {"GET /api/time/", "sync2 HTTP/1.1\r\nHo", "st: x\r\n\r\n"}) {
        c.Send(piece);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(ErrCodeOf(c.ReadReply()), 0);
}

class ServerConnectionCap : public ServerFixture {
protected:
    gameserver::ServerSettings MakeSettings() override {
        gameserver::ServerSettings s;
        s.http.maxConnections = 4;
        s.http.requestTimeoutMs = s.http.idleTimeoutMs = 60000;
        return s;
    }
};

// At the cap, a new connection pushes out the one that has waited longest for a request: held
// connections push out one another, while a client that asks at once is answered at once.
TEST_F(ServerConnectionCap, NewConnectionPushesOutTheLongestWaiting) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawConnection>(Server().Port()));
        held.back()->Send(kTimeSync);  // answered, so surely accepted; then it waits kept alive
        ASSERT_EQ(ErrCodeOf(held.back()->ReadReply()), 0);
    }
    EXPECT_EQ(Get("/api/time/sync2").Err(), 0);
    EXPECT_TRUE(held[0]->ClosedWithin(10000));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(held[i]->OpenNow()) << i;
}

// The HTTP layer alone on a free loopback port, answering with `handler`, until it ends.
class ServingLayer {
public:
    ServingLayer(gameserver::HttpLimits limits, gameserver::HttpServer::Handler handler)
        : m_server(limits, std::move(handler), [](int status) { return gameserver::HttpReply{status, "{}"}; }) {
        m_port = m_server.Bind("127.0.0.1", 0);
        if (m_port > 0) m_thread = std::thread([this] { m_server.Run(); });
    }
    ~ServingLayer() {
        m_server.Stop();
        if (m_thread.joinable()) m_thread.join();
    }
    int Port() const { return m_port; }

private:
    gameserver::HttpServer m_server;
    int m_port = -1;
    std::thread m_thread;
};

const std::string kQuick = "GET /quick HTTP/1.1\r\nHost: x\r\n\r\n";

// A handler slower than the idle limit: the idle wait starts when the reply is sent, not when
// its request came, so the kept-alive connection is still there for its next request; another
// connection is answered meanwhile.
TEST(ServerSlowHandler, NeverBreaksAKeptAliveConnection) {
    gameserver::HttpLimits limits;
    limits.idleTimeoutMs = 300;
    limits.requestTimeoutMs = 600;
    ServingLayer layer(limits, [](const gameserver::HttpRequest& request) {
        if (request.path == "/slow") std::this_thread::sleep_for(700ms);
        return gameserver::HttpReply{200, "{}"};
    });
    ASSERT_GT(layer.Port(), 0);
    RawConnection slow(layer.Port());
    RawConnection quick(layer.Port());
    slow.Send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n");
    quick.Send(kQuick);
    EXPECT_EQ(RawConnection::Status(quick.ReadReply()), 200);
    EXPECT_TRUE(slow.OpenNow());  // its handler still runs
    EXPECT_EQ(RawConnection::Status(slow.ReadReply()), 200);
    EXPECT_TRUE(slow.OpenNow());
    slow.Send(kQuick);
    EXPECT_EQ(RawConnection::Status(slow.ReadReply()), 200);
}

// At the cap, a kept-alive connection whose request a handler is answering is never pushed out,
// however long it sat idle before it asked: the idle connection beside it gives way instead.
TEST(ServerFullHouse, AConnectionWithARequestInHandIsNotPushedOut) {
    gameserver::HttpLimits limits;
    limits.maxConnections = 2;
    limits.pushOutAfterMs = 50;
    ServingLayer layer(limits, [](const gameserver::HttpRequest& request) {
        if (request.path == "/slow") std::this_thread::sleep_for(500ms);
        return gameserver::HttpReply{200, "{}"};
    });
    ASSERT_GT(layer.Port(), 0);
    RawConnection asking(layer.Port());
    asking.Send(kQuick);
    ASSERT_EQ(asking.ReadReplies(1), 1);
    RawConnection idle(layer.Port());  // idle from later on than the asking one
    idle.Send(kQuick);
    ASSERT_EQ(idle.ReadReplies(1), 1);
    std::this_thread::sleep_for(200ms);  // both past the push-out age
    asking.Send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n");
    std::this_thread::sleep_for(100ms);  // its handler is under way
    RawConnection newcomer(layer.Port());
    newcomer.Send(kQuick);
    EXPECT_EQ(newcomer.ReadReplies(1), 1);
    EXPECT_TRUE(idle.ClosedWithin(10000)) << "the idle connection gave way";
    EXPECT_EQ(asking.ReadReplies(1), 1);
    EXPECT_FALSE(asking.WasReset());
}

// Keep-alive clients that always have their next request waiting fill every slot for a second
// while idle connections keep coming: the busy clients are never pushed out for them.
TEST(ServerFullHouse, BusyKeptAliveClientsAreNotPushedOutByIdleNewcomers) {
    gameserver::HttpLimits limits;
    limits.maxConnections = 8;
    limits.handlerThreads = 8;
    ServingLayer layer(limits, [](const gameserver::HttpRequest&) {
        std::this_thread::sleep_for(10ms);
        return gameserver::HttpReply{200, "{}"};
    });
    ASSERT_GT(layer.Port(), 0);
    constexpr int kRequests = 99;  // within one connection's 100
    std::atomic<bool> done{false};
    std::thread newcomers([&] {
        std::vector<std::unique_ptr<RawConnection>> idle;
        while (!done) {
            idle.push_back(std::make_unique<RawConnection>(layer.Port(), false));
            if (idle.size() > 40) idle.erase(idle.begin());
            std::this_thread::sleep_for(5ms);
        }
    });
    std::atomic<int> answered{0};
    std::vector<std::thread> busy;
    for (int i = 0; i < limits.maxConnections; ++i) {
        busy.emplace_back([&] {
            RawConnection c(layer.Port());
            c.Send(kQuick + kQuick);  // two out at a time: the next one always waits its turn
            for (int sent = 2, got = 0; got < kRequests; ++got) {
                if (c.ReadReplies(1) != 1) return;
                ++answered;
                if (sent < kRequests) c.Send(kQuick), ++sent;
            }
        });
    }
    for (auto& t : busy) t.join();
    done = true;
    newcomers.join();
    EXPECT_EQ(answered, limits.maxConnections * kRequests);
}

// A client that sends many requests at once and takes every reply as it comes is not cut off
// for the time its requests waited for their handler: each reply it takes ends a stay.
TEST(ServerWriteLimit, ReaderThatTakesEveryReplyIsNotCutOffWhileItsRequestsWait) {
    gameserver::HttpLimits limits;
    limits.writeTimeoutMs = 1000;
    limits.minWriteRate = std::size_t{1} << 30;  // no allowance for bytes taken
    limits.handlerThreads = 1;
    ServingLayer layer(limits, [](const gameserver::HttpRequest&) {
        std::this_thread::sleep_for(40ms);
        return gameserver::HttpReply{200, std::string(200000, 'a')};  // more than a send buffer
    });
    ASSERT_GT(layer.Port(), 0);
    constexpr int kRequests = 40;  // 1.6 s of handlers, more than the limit
    std::string requests;
    for (int i = 0; i < kRequests; ++i) requests += kQuick;
    RawConnection c(layer.Port());
    c.Send(requests);
    EXPECT_EQ(c.ReadReplies(kRequests), kRequests);
    EXPECT_FALSE(c.WasReset());
}

