/*
 * Drives the engine's HTTP layer against a real httplib server on a loopback port, then the client
 * alone on a scripted transport, the address splitter and the handling of writes into dropped
 * connections. Reply handlers run on the main thread while frames are stepped, so the server tests
 * send a request and then loop over StepFrame with short sleeps until it is done or a deadline
 * passes. The fixture starts the server on its own thread before each test. Afterwards it shuts
 * the engine down first, releases handlers still holding a reply, and only then stops and joins
 * the server.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/net/Http.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Settings.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

using engine::Http;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// A port nothing listens on: bound for a moment by the test, then closed.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; bind does not write the choice into addr, so
    // getsockname reads it back.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Sends a request from inside a task: Fetch suspends at co_await and, once resumed, copies the
// outcome into the fields the test polls.
class Requester : public engine::Component {
public:
    // -1 is neither an HTTP status nor the 0 a refused connection leaves, so a task that never
    // resumed stands out.
    int status = -1;
    HttpError error = HttpError::None;
    bool finished = false;

    // The address is taken by value so that the coroutine frame owns it; a reference could dangle
    // once the caller's temporary is gone.
    engine::Task Fetch(std::string url) {
        auto request = Http::Get(std::move(url), this);
        co_await request;
        status = request->response().status;
        error = request->response().error;
        // Set last, because the test stops polling on it and then reads the other two.
        finished = true;
    }
};

}  // namespace

class HttpTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        // The digits in the path become the status: /status/404 answers 404 with the body "says
        // 404".
        m_server.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("says " + std::string(req.matches[1]), "text/plain");
        });
        m_server.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            const auto hold = std::chrono::milliseconds(std::stoi(req.get_param_value("ms")));
            std::unique_lock lock(m_mutex);
            // Holds the reply for the asked time or until TearDown sets the flag. The predicate
            // ignores spurious wake-ups and lets a handler that arrives after the release answer
            // at once.
            m_release.wait_for(lock, hold, [this] { return m_releasing; });
            res.set_content("late", "text/plain");
        });
        // Binding here rather than on the server thread makes the port known before any test
        // builds an address with it.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // On failure this leaves SetUp before the thread exists, which is why TearDown asks
        // whether it is joinable.
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        // Without the release that follows, stopping the server would have to wait for a handler
        // such as /slow?ms=5000 to sit out its five seconds.
        ShutdownEngine();  // cancels what is still out
        {
            // Changing the flag under the mutex keeps a handler that has just checked it, but is
            // not yet asleep, from missing the notification.
            std::lock_guard lock(m_mutex);
            m_releasing = true;
        }
        m_release.notify_all();
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
        EngineFixture::TearDown();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // Steps frames until the request is done (a few seconds at most).
    void Await(const std::shared_ptr<HttpRequest>& request) {
        // The limit only bounds a hang; the loop ends as soon as the request is done.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
            StepFrame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(request->isDone()) << request->url();
    }

    // Steps frames for a stretch of real time.
    void Pump(std::chrono::milliseconds duration) {
        // Runs for the whole stretch whatever state the requests are in, so a test can show that
        // something does not happen.
        const auto until = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < until) {
            StepFrame();
            std::this_thread::sleep_for(1ms);
        }
    }

    int m_port = 0;

private:
    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_release;
    // Guarded by m_mutex: written in TearDown, read by /slow handlers on the server's threads.
    bool m_releasing = false;
};

TEST_F(HttpTest, ReplyArrivesOnTheMainThreadWithStatusAndBody) {
    auto& owner = Spawn("Owner");
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    HttpResponse seen;
    auto request = Http::Get(Url("/ok"), &owner, [&](const HttpResponse& r) {
        ++calls;
        seen = r;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    Await(request);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.IsSuccess());
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "hello");
    // The reply stays readable on the request after the handler has run.
    EXPECT_EQ(request->response().body, "hello");
}

// A reply handler that throws is logged with the request's path only: a query can carry a
// player's id or a score report, which the log must not keep.
TEST_F(HttpTest, AFailingReplyHandlerIsLoggedWithoutTheQuery) {
    auto request = Http::Get(Url("/ok?char_id=0123456789abcdef&code=SECRETSCORE"), nullptr,
                             [](const HttpResponse&) { throw std::runtime_error("handler broke"); });
    Await(request);
    // This alone would also pass with the query logged, as the address without it is a prefix of
    // the full one; the two checks below rule that out.
    EXPECT_TRUE(logs().Contains("HTTP reply to " + Url("/ok"))) << logs().Dump();
    EXPECT_FALSE(logs().Contains("char_id")) << logs().Dump();
    EXPECT_FALSE(logs().Contains("SECRETSCORE")) << logs().Dump();
}

TEST_F(HttpTest, ErrorStatusIsAReplyNotANetworkError) {
    for (int status : {404, 500}) {
        auto request = Http::Get(Url("/status/" + std::to_string(status)), nullptr);
        Await(request);
        const HttpResponse& r = request->response();
        EXPECT_FALSE(r.IsNetworkError()) << status;
        EXPECT_FALSE(r.IsSuccess()) << status;
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.body, "says " + std::to_string(status));
    }
}

TEST_F(HttpTest, RefusedConnectionIsANetworkError) {
    // Loopback refuses at once, well inside the two seconds, so the result is a failed connection
    // and not a timeout. No response arrives, hence status 0.
    auto request = Http::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", nullptr, nullptr, 2.0f);
    Await(request);
    EXPECT_EQ(request->response().error, HttpError::ConnectionFailed);
    EXPECT_EQ(request->response().status, 0);
}

TEST_F(HttpTest, SlowReplyTimesOut) {
    // The client gives up after 0.3 s while the server would hold the reply for 5 s.
    auto request = Http::Get(Url("/slow?ms=5000"), nullptr, nullptr, 0.3f);
    Await(request);
    EXPECT_EQ(request->response().error, HttpError::Timeout);
    EXPECT_TRUE(request->response().body.empty());
}

TEST_F(HttpTest, DefaultTimeOutComesFromTheSetting) {
    const auto previous = engine::Settings::Get(engine::Settings::kHttpTimeoutSeconds);
    engine::Settings::Set(engine::Settings::kHttpTimeoutSeconds, "0.25");
    RestartEngine();
    EXPECT_FLOAT_EQ(Http::DefaultTimeout(), 0.25f);
    // No limit is passed, so the 0.25 s default has to end this request.
    auto request = Http::Get(Url("/slow?ms=5000"), nullptr);
    Await(request);
    EXPECT_EQ(request->response().error, HttpError::Timeout);
    // Puts the setting back so that the short limit does not stay behind for later tests.
    if (previous) {
        engine::Settings::Set(engine::Settings::kHttpTimeoutSeconds, *previous);
    } else {
        engine::Settings::Clear();
    }
}

TEST_F(HttpTest, OwnerDestroyedBeforeTheReplyDropsTheCallback) {
    auto* owner = &Spawn("Panel");
    bool called = false;
    auto request = Http::Get(Url("/slow?ms=200"), owner, [&](const HttpResponse&) { called = true; });
    StepFrame();
    engine::Destroy(owner);
    // Destroying the owner cancels the request, and a cancelled request counts as done, so this
    // does not depend on the reply.
    Await(request);
    EXPECT_TRUE(request->isCanceled());
    Pump(400ms);  // long after the server answered
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, CancelledRequestRunsNothing) {
    bool called = false;
    auto request = Http::Get(Url("/slow?ms=100"), nullptr, [&](const HttpResponse&) { called = true; });
    request->Cancel();
    // Done at once, with no frame stepped since the cancel.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isCanceled());
    Pump(300ms);
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, TasksAwaitRequests) {
    auto* requester = Spawn("Requester").AddComponent<Requester>();
    requester->StartTask(requester->Fetch(Url("/status/404")));
    // The request lives inside the task, out of Await's reach, so the test polls the component
    // instead.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!requester->finished && std::chrono::steady_clock::now() < deadline) {
        StepFrame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(requester->finished);
    EXPECT_EQ(requester->status, 404);
    EXPECT_EQ(requester->error, HttpError::None);
}

TEST_F(HttpTest, NonHttpAddressIsRefusedAsInvalid) {
    // In turn: another scheme, no scheme at all, and an empty host.
    for (const char* url : {"ftp://127.0.0.1/x", "127.0.0.1:9201/api", "http:///path"}) {
        auto request = Http::Get(url, nullptr);
        Await(request);
        EXPECT_EQ(request->response().error, HttpError::InvalidUrl) << url;
    }
}

// ----- the client alone, on a scripted transport -----

namespace {

// Answers without a network. An address ending in /hang blocks until it is cancelled; others get
// 200 with the address as body, which tells the test whose completion ran.
class ScriptedTransport : public engine::IHttpTransport {
public:
    // Counted on entry, so 2 means both requests are in the transport, the hanging one included.
    // Atomic because the test reads it while Get runs on other threads.
    std::atomic<int> calls{0};
    HttpResponse Get(const engine::HttpTransportRequest& request, engine::HttpCancelToken& cancel) override {
        ++calls;
        HttpResponse r;
        // Waits to be cancelled when asked to hang; the abort hook must end the wait.
        if (request.url.ends_with("/hang")) {
            std::atomic<bool> aborted{false};
            cancel.SetAbort([&] { aborted = true; });
            while (!aborted) std::this_thread::sleep_for(1ms);
            // The hook refers to a local variable, so it must be removed before returning; a later
            // cancel would otherwise write to a dead stack slot.
            cancel.SetAbort(nullptr);
            r.error = HttpError::Canceled;
            return r;
        }
        r.status = 200;
        r.body = request.url;
        return r;
    }
};

}  // namespace

TEST(HttpClientTest, CompletionsRunOnlyWhenDispatchedAndCancelledOnesNever) {
    auto transport = std::make_unique<ScriptedTransport>();
    // The client takes ownership of the transport; this plain pointer is valid only as long as the
    // client keeps it.
    auto* script = transport.get();
    engine::HttpClient client(std::move(transport), 2);
    std::vector<std::string> done;
    auto a = client.Send("http://x/a", 1s, [&](HttpResponse&& r) { done.push_back(r.body); });
    auto hang = client.Send("http://x/hang", 1s, [&](HttpResponse&&) { done.push_back("hang"); });
    while (script->calls < 2) std::this_thread::sleep_for(1ms);
    // Gives a completion that wrongly ran without a dispatch time to show in the list.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(done.empty());  // nothing runs off the main thread's dispatch
    client.Cancel(hang);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (done.empty() && std::chrono::steady_clock::now() < deadline) {
        client.DispatchCompleted();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(done, (std::vector<std::string>{"http://x/a"}));
    client.Shutdown();
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClientTest, SplitsAddressesIntoServerAndPath) {
    std::string base, path;
    ASSERT_TRUE(engine::SplitHttpUrl("http://127.0.0.1:9201/api/char/login?char_id=ab", base, path));
    EXPECT_EQ(base, "http://127.0.0.1:9201");
    EXPECT_EQ(path, "/api/char/login?char_id=ab");
    // A query straight after the host gets a slash in front, because a request path has to start
    // with one: ?x=1 becomes /?x=1.
    ASSERT_TRUE(engine::SplitHttpUrl("https://example.org?x=1", base, path));
    EXPECT_EQ(base, "https://example.org");
    EXPECT_EQ(path, "/?x=1");
    EXPECT_FALSE(engine::SplitHttpUrl("file:///etc/passwd", base, path));
}

// httplib writes without MSG_NOSIGNAL: once the game has its transport, a write into a
// connection its peer dropped fails with EPIPE instead of ending the process with SIGPIPE.
TEST(HttpTransportTest, AWriteIntoADroppedConnectionFailsInsteadOfKillingTheGame) {
    // No request is sent through it: creating it is what matters, and it must come before the
    // send, which would otherwise end the test process.
    const auto transport = engine::MakeHttpLibTransport();
    int ends[2];
    // A connected local pair gives a dropped peer without a server: with one end closed, a write
    // to the other fails at once.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ::close(ends[1]);
    const char byte = 'x';
    // Cleared so that the EPIPE checked below can only come from this send.
    errno = 0;
    EXPECT_EQ(::send(ends[0], &byte, 1, 0), -1);  // no MSG_NOSIGNAL, as httplib sends
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[0]);
}
