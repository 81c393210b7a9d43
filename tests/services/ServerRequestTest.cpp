// The request routine against the local game server and against servers that misbehave.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "ServicesFixture.h"
#include "engine/runtime/Settings.h"
#include "engine/task/Task.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerReplies.h"
#include "services/ServerRequest.h"
#include "support/LocalServer.h"

namespace {

// Success and data are kept apart because they vary independently: a refusal may carry data, and a
// success may have none. The call count exposes a callback that runs twice.
template <class T>
struct Outcome {
    bool called = false;
    bool success = false;
    std::optional<T> data;
    int calls = 0;
};

template <class T>
RequestCallback<T> Record(std::shared_ptr<Outcome<T>> out) {
    // The lambda shares ownership of the outcome, so a callback arriving after the test has
    // stopped waiting still writes to live memory.
    return [out](bool ok, std::optional<T> data) {
        out->called = true;
        out->success = ok;
        out->data = std::move(data);
        ++out->calls;
    };
}

// An HTTP server in the test whose handlers say what the local server never would.
class MisbehavingServer {
public:
    // Returns once the server is running, so the port is known and stop() in the destructor has a
    // running server to act on. Handlers are added through server() after that, so each test must
    // register its route before sending the first request.
    MisbehavingServer() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return, and the join then ends the thread while m_server
    // still exists; the thread uses that member through this.
    ~MisbehavingServer() {
        m_server.stop();
        m_thread.join();
    }
    httplib::Server& server() { return m_server; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// The path and outcome are taken by value because a coroutine's frame outlives the call that
// starts it, and references to the caller's temporaries would dangle after the first suspension.
// done is a plain pointer, so the flag it points to must outlive the task.
engine::Task AwaitNullData(std::string path, std::shared_ptr<Outcome<HttpNullData>> out, bool* done) {
    co_await CommonMethod::RequestNullData(std::move(path), Record(out));
    *done = true;
}

}  // namespace

class ServerRequestTest : public ServicesFixture {
protected:
    // Runs one request to its callback: the task belongs to the fixture's holder, and frames are
    // stepped until the outcome is marked. A missing callback is reported with EXPECT, since
    // ASSERT cannot be used in a function that returns a value; the caller then gets an outcome
    // with called still false.
    template <class T>
    std::shared_ptr<Outcome<T>> Send(const std::string& path) {
        auto out = std::make_shared<Outcome<T>>();
        engine::StartTask(&Holder(), CommonMethod::ServerRequest<T>(path, Record(out)));
        EXPECT_TRUE(StepUntil([&] { return out->called; })) << "no callback for " << path;
        return out;
    }
};

TEST_F(ServerRequestTest, TimeAndVersionFromTheLocalServer) {
    LocalServer server;
    // A fixed clock lets the reply be compared exactly. The value needs more than 32 bits, so a
    // narrowing on the way would show.
    server.SetNowMs(1717171717171);
    SetServerUrl(server.BaseUrl());

    auto time = Send<ServerTimeReply>("/api/time/sync2");
    EXPECT_TRUE(time->success);
    ASSERT_TRUE(time->data);
    EXPECT_EQ(time->data->ServerTime, 1717171717171);

    auto version = Send<RequestResult>("/api/version/check?channel_id=1&version=10000");
    EXPECT_TRUE(version->success);
    ASSERT_TRUE(version->data);
    EXPECT_EQ(version->data->Notice, "");
    EXPECT_EQ(version->calls, 1);
}

TEST_F(ServerRequestTest, RefusalPassesItsDataOnAndLogsTheCode) {
    gameserver::ServerSettings settings;
    // The client reports 10203, below this minimum, so the server answers with code 1002 and still
    // fills Data with the notice.
    settings.minVersion = 20000;
    settings.refusedNotice = "请更新";
    LocalServer server(settings);
    SetServerUrl(server.BaseUrl());

    auto version = Send<RequestResult>("/api/version/check?channel_id=1&version=10203");
    EXPECT_FALSE(version->success);
    ASSERT_TRUE(version->data) << "a refused version still carries its notice";
    EXPECT_EQ(version->data->Notice, "请更新");
    EXPECT_TRUE(logs().Contains("err_code:1002,err_msg:version 10203 is below 20000")) << logs().Dump();
}

// What a server says reaches the log escaped as the server escapes its own: a message holding
// a line break and escape codes stays on its line and cannot forge another.
TEST_F(ServerRequestTest, AForgedServerMessageStaysOneLogLine) {
    UseScriptedTransport([](const std::string&) {
        // The doubled backslashes leave JSON escapes in the body, and only parsing turns them into
        // a real line feed, escape byte and carriage return. The log must then show them as the
        // text \x0A, \x1B and \x0D.
        return ScriptedTransport::Reply(ScriptedTransport::Body(1003, "x\\n[error] FORGED LINE\\u001b[31m\\r", "null"));
    });
    // Cleared so that the sweep over the records below covers just this request.
    logs().Clear();
    auto login = Send<HttpNullData>("/api/char/login?char_id=0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(login->success);
    EXPECT_TRUE(logs().Contains("err_code:1003,err_msg:x\\x0A[error] FORGED LINE\\x1B[31m\\x0D")) << logs().Dump();
    // Every record is checked, not only the expected one. The cast matters because char may be
    // signed: the bytes of UTF-8 text would then be negative and count as control bytes.
    for (const engine::LogRecord& record : logs().records())
        for (char ch : record.message)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << "a raw control byte in " << record.message;
}

TEST_F(ServerRequestTest, RefusalWithoutDataGivesNone) {
    LocalServer server;
    SetServerUrl(server.BaseUrl());
    // Nothing has registered this id on the fresh server, so the login is refused with code 1003
    // and no data object.
    auto login = Send<HttpNullData>("/api/char/login?char_id=0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(login->success);
    EXPECT_FALSE(login->data);
    EXPECT_TRUE(logs().Contains("err_code:1003"));
}

TEST_F(ServerRequestTest, RefusedConnectionIsTriedThreeTimes) {
    auto script = UseScriptedTransport([](const std::string&) { return ScriptedTransport::Refused(); });
    auto out = Send<ServerTimeReply>("/api/time/sync2");
    EXPECT_FALSE(out->success);
    EXPECT_FALSE(out->data);
    // Three is the total, the first try included, and the log gets one line for the whole request,
    // not one for each try.
    EXPECT_EQ(script->Count("/api/time/sync2"), 3u);
    EXPECT_EQ(logs().CountContaining("failed after 3 tries"), 1u);
}

TEST_F(ServerRequestTest, RealRefusedConnectionFailsAfterThreeTries) {
    // Port 9 on loopback: nobody listens, every try is refused at once.
    auto out = Send<ServerTimeReply>("/api/time/sync2");
    EXPECT_FALSE(out->success);
    // No transport is swapped in here, so the failure comes from a real socket and its wording
    // from the real error.
    EXPECT_TRUE(logs().Contains("/api/time/sync2 failed after 3 tries: connection failed")) << logs().Dump();
}

TEST_F(ServerRequestTest, NetworkErrorThenReplySucceedsOnALaterTry) {
    // Atomic so that the handler may be called off the test's thread. Tries 1 and 2 are refused
    // and the third, the last one allowed, gets the reply.
    std::atomic<int> tries{0};
    UseScriptedTransport([&tries](const std::string&) {
        if (++tries < 3) return ScriptedTransport::Refused();
        return ScriptedTransport::Reply(ScriptedTransport::Body(0, "", "{\"ServerTime\":5}"));
    });
    auto out = Send<ServerTimeReply>("/api/time/sync2");
    EXPECT_TRUE(out->success);
    ASSERT_TRUE(out->data);
    EXPECT_EQ(out->data->ServerTime, 5);
    // Failed tries that end in a success must leave no warning or error behind.
    EXPECT_EQ(logs().ProblemCount(), 0u) << logs().Dump();
}

TEST_F(ServerRequestTest, HttpErrorIsNotTriedAgain) {
    MisbehavingServer bad;
    std::atomic<int> hits{0};
    bad.server().Get("/api/time/sync2", [&hits](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.status = 500;
        // The body is a valid success reply on purpose: a client that read it despite status 500
        // would report success. The single hit shows that an HTTP status counts as an answer,
        // unlike a refused connection.
        res.set_content(ScriptedTransport::Body(0, "", "{\"ServerTime\":5}"), "application/json");
    });
    SetServerUrl(bad.BaseUrl());
    auto out = Send<ServerTimeReply>("/api/time/sync2");
    EXPECT_FALSE(out->success);
    EXPECT_FALSE(out->data) << "the body of an HTTP error is not read";
    EXPECT_EQ(hits.load(), 1);
    EXPECT_TRUE(logs().Contains("HTTP status 500"));
}

TEST_F(ServerRequestTest, UnreadableRepliesGiveNone) {
    struct Case {
        const char* body;
        const char* why;
    };
    // Each body breaks one step of the reading: the JSON itself, the presence and type of ErrCode,
    // or the type and presence of a field in Data. A text "0" must not be converted, and a missing
    // ServerTime must not turn into 0.
    const Case cases[] = {
        {"<html>busy</html>", "not JSON"},
        {"{\"ErrMsg\":\"\",\"Data\":{\"ServerTime\":1}}", "no ErrCode"},
        {"{\"ErrCode\":\"0\",\"ErrMsg\":\"\",\"Data\":{\"ServerTime\":1}}", "ErrCode as text"},
        {"{\"ErrCode\":0,\"ErrMsg\":\"\",\"Data\":{\"ServerTime\":\"soon\"}}", "Data of the wrong kind"},
        {"{\"ErrCode\":0,\"ErrMsg\":\"\",\"Data\":{}}", "Data without ServerTime"},
        {"", "empty body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Copied into a string that the handler captures by value, because the transport keeps the
        // handler after this round of the loop has ended.
        std::string body = c.body;
        UseScriptedTransport([body](const std::string&) { return ScriptedTransport::Reply(body); });
        logs().Clear();
        auto out = Send<ServerTimeReply>("/api/time/sync2");
        EXPECT_FALSE(out->success);
        EXPECT_FALSE(out->data);
        EXPECT_TRUE(logs().Contains("unreadable reply")) << logs().Dump();
    }
}

TEST_F(ServerRequestTest, StalledServerTimesOutEachTryAndFails) {
    MisbehavingServer slow;
    std::atomic<int> hits{0};
    slow.server().Get("/api/time/sync2", [&hits](const httplib::Request&, httplib::Response& res) {
        ++hits;
        // The handler sleeps 900 ms against a limit of 0.2 s, so no try can see its reply. Later
        // tries reach the server while earlier handlers may still be asleep, which is also why the
        // counter is atomic.
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        res.set_content(ScriptedTransport::Body(0, "", "{\"ServerTime\":5}"), "application/json");
    });
    SetServerUrl(slow.BaseUrl());
    engine::Settings::Set(engine::Settings::kHttpTimeoutSeconds, "0.2");
    auto out = Send<ServerTimeReply>("/api/time/sync2");
    EXPECT_FALSE(out->success);
    EXPECT_FALSE(out->data);
    // A time-out is tried again like a refused connection, so the server sees all three tries.
    EXPECT_EQ(hits.load(), 3);
    EXPECT_TRUE(logs().Contains("failed after 3 tries: timed out")) << logs().Dump();
}

// A time-out of billions of seconds overflowed the deadline's arithmetic (UBSan stopped the
// game); it is clamped, and the request still goes through.
TEST_F(ServerRequestTest, AnAbsurdTimeOutIsClampedAndTheRequestStillWorks) {
    MisbehavingServer quick;
    quick.server().Get("/api/time/sync2", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(ScriptedTransport::Body(0, "", "{\"ServerTime\":5}"), "application/json");
    });
    SetServerUrl(quick.BaseUrl());
    // In nanoseconds this is 9.3e18, just past the signed 64-bit limit of about 9.22e18, so an
    // unclamped value could not be turned into a deadline.
    engine::Settings::Set(engine::Settings::kHttpTimeoutSeconds, "9.3e9");
    EXPECT_FLOAT_EQ(ServerConnection::TryTimeoutSeconds(), static_cast<float>(engine::Settings::kMaxHttpTimeoutSeconds));
    auto out = Send<ServerTimeReply>("/api/time/sync2");
    EXPECT_TRUE(out->success);
    EXPECT_TRUE(logs().Contains("http_timeout_seconds is out of range")) << logs().Dump();
}

TEST_F(ServerRequestTest, QueryValuesArriveAsSent) {
    MisbehavingServer echo;
    std::string received;
    std::mutex mutex;
    echo.server().Get("/api/char/update", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        // The parameter count is part of the text: an unencoded & in the name would split it and
        // make the count more than 3, even if the other values looked right.
        received = req.get_param_value("name") + "|" + req.get_param_value("photo") + "|" +
                   std::to_string(req.params.size());
        res.set_content(ScriptedTransport::Body(0, "", "null"), "application/json");
    });
    // The base URL ends in a slash and the path starts with one. They have to be joined with a
    // single slash, or the route would not match.
    SetServerUrl(echo.BaseUrl() + "/");
    const std::string name = "深潜者 & \"x\"=1#?+%; DROP TABLE";
    auto out = Send<HttpNullData>(
        ServerPath::Format("/api/char/update?char_id={0}&name={1}&photo={2}", {"abc", name, "7"}));
    EXPECT_TRUE(out->success);
    // A successful reply whose Data is null gives success without a record, the reverse of the
    // refusal that carries a notice.
    EXPECT_FALSE(out->data) << "null Data gives none";
    std::lock_guard lock(mutex);
    EXPECT_EQ(received, name + "|7|3");
}

TEST_F(ServerRequestTest, RequestNullDataWaitsForTheReply) {
    LocalServer server;
    SetServerUrl(server.BaseUrl());
    auto out = std::make_shared<Outcome<HttpNullData>>();
    bool finished = false;
    const std::string path = ServerPath::Format("/api/char/register?char_id={0}&name={1}&photo={2}",
                                                {"0123456789abcdef0123456789abcdef", "O'Brien\"; --", "3"});
    // The flag is set after the co_await, so once it is true the callback must already have run;
    // the checks below rely on that order.
    engine::StartTask(&Holder(), AwaitNullData(path, out, &finished));
    ASSERT_TRUE(StepUntil([&] { return finished; }));
    EXPECT_TRUE(out->called);
    EXPECT_TRUE(out->success);
    EXPECT_TRUE(out->data) << "an empty Data object is a reply record";
}

// Destroying the object that owns a task must cancel the request, so that its callback never runs
// against something already gone.
TEST_F(ServerRequestTest, OwnerDestroyedMidRequestCallsNothing) {
    MisbehavingServer slow;
    slow.server().Get("/api/time/sync2", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content(ScriptedTransport::Body(0, "", "{\"ServerTime\":5}"), "application/json");
    });
    SetServerUrl(slow.BaseUrl());
    auto out = std::make_shared<Outcome<ServerTimeReply>>();
    engine::GameObject& owner = Spawn("Owner");
    engine::StartTask(&owner, CommonMethod::ServerRequest<ServerTimeReply>("/api/time/sync2", Record(out)));
    // One frame gets the request under way before its owner is destroyed.
    StepFrame();
    engine::Destroy(&owner);
    // Forty rounds of at least 10 ms make 400 ms, twice the server's delay, so a reply that was
    // still being delivered would have arrived by the end.
    for (int i = 0; i < 40; ++i) {
        StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(out->called);
}

TEST(ServerPathTest, FormatEncodesEveryValue) {
    EXPECT_EQ(ServerPath::Format("/a?x={0}&y={1}", {"a b&c", "1"}), "/a?x=a%20b%26c&y=1");
    // Placeholders are filled by number and not by position: {1} comes first and takes "#", giving
    // %23, then {0} takes "=", giving %3D.
    EXPECT_EQ(ServerPath::Format("/a?x={1}{0}", {"=", "#"}), "/a?x=%23%3D");
    // The character is encoded byte by byte from its UTF-8 form, three bytes here.
    EXPECT_EQ(ServerPath::Format("/a?n={0}", {"深"}), "/a?n=%E6%B7%B1");
}
