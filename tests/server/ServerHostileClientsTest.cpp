// Clients that try to hold the server: many requests sent at once, replies left unread or read
// slowly, and what a client sends written to the log. An honest request is answered within a
// second throughout (a generous bound: the faults these guard against held it for 5 to 15 s).
#include "RawConnection.h"
#include "ServerFixture.h"

#include <atomic>
#include <thread>

#include <netinet/in.h>

using gameserver::ErrCode;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// An honest request is answered within a second; the sanitizer build runs the server some
// times slower, and a loaded machine slower still.
#if defined(__SANITIZE_ADDRESS__)
constexpr long long kHonestWaitMs = 3000;
#else
constexpr long long kHonestWaitMs = 1000;
#endif

std::int64_t MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A connection whose receive window is about a kilobyte, made before the connect so the
// handshake already offers the small window.
int SmallWindowConnection(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int size = 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

// Sends what the socket takes now; the rest is dropped (a hostile client does not care).
void SendSome(int fd, const std::string& bytes) {
    [[maybe_unused]] auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

const std::string kTimeSync = "GET /api/time/sync2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const std::string kTimeSyncThenClose = "GET /api/time/sync2 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

std::string Pipeline(const std::string& pathAndQuery, int count) {
    std::string one = "GET " + pathAndQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", all;
    for (int i = 0; i < count; ++i) all += one;
    return all;
}

}  // namespace

class ServerHostileClients : public ServerFixture {
protected:
    // A season list of 100 players with the longest names: a reply of about 30 KB.
    std::string FillGlobalList() {
        std::string asker;
        for (int i = 0; i < 100; ++i) {
            std::string id = Register(std::string(60, 'a' + i % 26) + std::to_string(1000 + i));
            EXPECT_EQ(Report(id, 1000 + i).Err(), 0);
            asker = id;
        }
        return "/api/ranking_endless/ranking_list?char_id=" + asker;
    }

    void ExpectAnsweredWithinASecond(const char* what) {
        for (int i = 0; i < 5; ++i) {
            const auto start = Clock::now();
            ServerReply r = Get("/api/time/sync2");
            EXPECT_EQ(r.Err(), 0) << what;
            EXPECT_LT(MsSince(start), kHonestWaitMs) << what << ": request " << i;
            std::this_thread::sleep_for(50ms);
        }
    }
};

class ServerFewSlots : public ServerHostileClients {
protected:
    gameserver::ServerSettings MakeSettings() override {
        gameserver::ServerSettings s;
        s.http.maxConnections = 32;
        return s;
    }
};

// More clients than the server has slots, each asking for a large list a hundred times and
// never reading: every slot holds unread replies, yet a new client is let in at once.
TEST_F(ServerFewSlots, ClientsThatNeverReadDoNotLockOthersOut) {
    const std::string list = FillGlobalList();
    const std::string requests = Pipeline(list, 100);
    const int count = Server().Settings().http.maxConnections + 16;
    std::vector<int> hostile;
    for (int i = 0; i < count; ++i) {
        int fd = SmallWindowConnection(Server().Port());
        ASSERT_GE(fd, 0);
        SendSome(fd, requests);
        hostile.push_back(fd);
    }
    std::this_thread::sleep_for(2s);  // let them fill every slot and their send buffers
    ExpectAnsweredWithinASecond("with every slot holding unread replies");
    for (int fd : hostile) ::close(fd);
}

class ServerShortWriteLimit : public ServerHostileClients {
protected:
    gameserver::ServerSettings MakeSettings() override {
        gameserver::ServerSettings s;
        s.http.writeTimeoutMs = 2000;
        s.http.minWriteRate = 64 * 1024;
        return s;
    }
};

// A client that takes each reply within the time allowed for one reply, but all of them far
// more slowly than the minimum rate, is cut off: the limit bounds its whole stay in writing.
TEST_F(ServerShortWriteLimit, SlowReaderIsCutOffBelowTheMinimumRate) {
    const std::string list = FillGlobalList();
    int fd = SmallWindowConnection(Server().Port());
    ASSERT_GE(fd, 0);
    SendSome(fd, Pipeline(list, 60));
    const auto start = Clock::now();
    std::size_t received = 0;
    bool closed = false;
    // About 16 KB a second: a 30 KB reply in two seconds, a quarter of the minimum rate.
    while (!closed && MsSince(start) < 20000) {
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) received += static_cast<std::size_t>(n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR)) closed = true;
        std::this_thread::sleep_for(250ms);
    }
    ::close(fd);
    EXPECT_TRUE(closed) << "still served after " << MsSince(start) << " ms, " << received << " bytes";
    // 2 s + received / 64 KiB a second, received at a quarter of that: under 3 s, with room.
    EXPECT_LT(MsSince(start), 8000);
    EXPECT_LT(received, 60u * 30000u);
}

// Two hundred clients each send a hundred group lists at once and read every reply: a client
// with one request waits its turn among them, not behind all of their pipelines.
TEST_F(ServerHostileClients, ManyPipelinesDoNotDelayAnotherRequest) {
    std::string id = Register();
    ASSERT_EQ(Report(id, 10).Err(), 0);
    const std::string requests = Pipeline("/api/ranking_endless/group/ranking_list?char_id=" + id, 100);
    std::vector<std::unique_ptr<RawConnection>> greedy;
    for (int i = 0; i < 200; ++i) greedy.push_back(std::make_unique<RawConnection>(Server().Port()));
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            for (auto& c : greedy) c->Drain();
            std::this_thread::sleep_for(1ms);
        }
    });
    for (auto& c : greedy) c->Send(requests);
    ExpectAnsweredWithinASecond("beside 200 pipelines of 100 requests");
    stop = true;
    reader.join();
}

// Header values are text: bytes of 0x80 and above pass; only control characters are refused.
TEST_F(ServerHostileClients, HeaderValuesWithNonAsciiTextAreServed) {
    for (std::string agent : {"café", "深潜者", "\xE9t\xE9"}) {
        RawConnection c(Server().Port());
        c.Send("GET /api/time/sync2 HTTP/1.1\r\nHost: x\r\nUser-Agent: " + agent + "\r\n\r\n");
        std::string reply = c.ReadReply();
        EXPECT_EQ(RawConnection::Status(reply), 200) << agent << ": " << reply;
    }
}

// What a client sends reaches the log escaped: no line it can end, forge or colour.
TEST_F(ServerHostileClients, LoggedRequestsHoldNoControlByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"/x%0Azorbits-server:%20stopped", "/x\\x0Azorbits-server: stopped"},
        {"/x%0D%0Afake", "/x\\x0D\\x0Afake"},
        {"/x%1B%5B2J", "/x\\x1B[2J"},
        {"/x%00nul", "/x\\x00nul"},
        {"/x%C2%9B", "/x\\xC2\\x9B"},
        {"/x%FF", "/x\\xFF"},
    };
    for (const auto& [path, logged] : cases) {
        Server().AdvanceMs(1000);  // a few refusals a second are logged: one each
        ServerReply r = Get(path);
        EXPECT_EQ(r.Err(), Code(ErrCode::UnknownPath)) << path;
        const auto lines = Server().LogLines();
        ASSERT_FALSE(lines.empty()) << path;
        EXPECT_NE(lines.back().find(logged), std::string::npos) << path << " logged as " << lines.back();
    }
    // A refusal quoting a parameter too.
    Get("/api/char/register?name=%1B%5B31m&photo=1%0A");
    for (const std::string& line : Server().LogLines())
        for (char ch : line) {
            const auto b = static_cast<unsigned char>(ch);
            EXPECT_FALSE(b < 0x20 || b == 0x7F) << "raw control byte " << int(b) << " in " << line;
        }
}


// The hostile clients' fixture with its HTTP limits set by `Tune`.
template <void (*Tune)(gameserver::HttpLimits&)>
class ServerTuned : public ServerHostileClients {
protected:
    gameserver::ServerSettings MakeSettings() override {
        gameserver::ServerSettings s;
        Tune(s.http);
        return s;
    }
};

void TuneQueueWaits(gameserver::HttpLimits& h) {
        h.maxConnections = 16;
        // However slowly this machine runs the test, a connection keeps its place until it sends.
        h.requestTimeoutMs = h.idleTimeoutMs = h.pushOutAfterMs = 60000;
}
using ServerQueueWaits = ServerTuned<TuneQueueWaits>;

// Three times the cap connect before any sends: the ones the server cannot take yet wait in the
// listen queue, none accepted only to be pushed out, and every one is answered.
TEST_F(ServerQueueWaits, ClientsBeyondTheCapThatConnectBeforeSendingAreAllAnswered) {
    std::vector<std::unique_ptr<RawConnection>> clients;
    for (int i = 0; i < 3 * Server().Settings().http.maxConnections; ++i)
        clients.push_back(std::make_unique<RawConnection>(Server().Port()));
    for (auto& c : clients) c->Send(kTimeSyncThenClose);
    int answered = 0;
    for (auto& c : clients) answered += c->ReadReplies(1);
    EXPECT_EQ(answered, static_cast<int>(clients.size()));
}

void TunePushOutAtOnce(gameserver::HttpLimits& h) {
        h.maxConnections = 4;
        h.pushOutAfterMs = 0;
        h.writeTimeoutMs = 60000;
}
using ServerPushOutAtOnce = ServerTuned<TunePushOutAtOnce>;

// A connection pushed out with replies its client has not taken is reset, which drops them:
// closed plainly, the kernel would keep them for a client that may never read.
TEST_F(ServerPushOutAtOnce, PushedOutConnectionHoldingRepliesIsReset) {
    const std::string list = FillGlobalList();
    std::vector<int> stalled;
    for (int i = 0; i < 4; ++i) {
        stalled.push_back(SmallWindowConnection(Server().Port()));
        ASSERT_GE(stalled.back(), 0);
        SendSome(stalled.back(), Pipeline(list, 50));
    }
    auto ended = [](int fd) {
        pollfd p{fd, POLLRDHUP, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP | POLLRDHUP));
    };
    // Newcomers, answered and then kept open, take the places of the connections whose replies
    // are stuck: those have waited without progress longest.
    std::vector<std::unique_ptr<RawConnection>> newcomers;
    for (int i = 0; i < 50 && !std::all_of(stalled.begin(), stalled.end(), ended); ++i) {
        newcomers.push_back(std::make_unique<RawConnection>(Server().Port()));
        newcomers.back()->Send(kTimeSync);
        EXPECT_EQ(newcomers.back()->ReadReplies(1), 1) << i;
    }
    for (int fd : stalled) {
        ASSERT_TRUE(ended(fd));
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        }
        EXPECT_TRUE(n < 0 && errno == ECONNRESET) << "closed plainly, its replies left in the kernel";
        ::close(fd);
    }
}

class ServerLogBound : public ServerHostileClients {};

// However many bad requests come, a few lines a second reach the log, then a count of the rest.
TEST_F(ServerLogBound, RefusalsAreLoggedAFewASecondThenCounted) {
    RawConnection c(Server().Port());
    c.Send(Pipeline("/api/char/login?char_id=bad", 100));
    EXPECT_EQ(c.ReadReplies(100), 100);
    EXPECT_EQ(Server().LogLines().size(), 5u);
    Server().AdvanceMs(1000);
    EXPECT_EQ(Get("/api/char/login?char_id=bad").Err(), Code(ErrCode::BadParameter));
    const auto lines = Server().LogLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "95 more refused requests not logged");
    EXPECT_NE(lines[6].find("refused 1001"), std::string::npos) << lines[6];
}
