/*
 * Gives each service test fresh settings, HTTP replies it can script, and frame stepping limited
 * by real time. A script is shared by the test and the installed transport: requests are recorded
 * in it, and its handler, or the real transport when there is none, produces the response. Its
 * mutex guards that shared state. Tests install a transport or server URL first, then start work
 * and step frames until it reports back.
 */
#include "ServicesFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "data/SaveDataManager.h"
#include "engine/net/Http.h"
#include "engine/runtime/Settings.h"
#include "services/AnalyticsUtil.h"

// Counts only paths that begin with the prefix, so a query string after it does not matter.
std::size_t ScriptedTransport::Script::Count(const std::string& pathPrefix) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (const auto& r : requests)
        if (r.rfind(pathPrefix, 0) == 0) ++n;
    return n;
}

void ScriptedTransport::Script::SetHandler(Handler h) {
    std::lock_guard lock(mutex);
    handler = std::move(h);
}

// The handler is copied under the lock but called after its release, so a slow handler blocks
// nobody and one that uses the script cannot deadlock. The real transport is made on first need
// and stays owned by the script.
engine::HttpResponse ScriptedTransport::Get(const engine::HttpTransportRequest& request, engine::HttpCancelToken& cancel) {
    std::string base, path;
    engine::SplitHttpUrl(request.url, base, path);
    Handler handler;
    engine::IHttpTransport* real = nullptr;
    {
        std::lock_guard lock(m_script->mutex);
        m_script->requests.push_back(path);
        handler = m_script->handler;
        if (!handler) {
            if (!m_script->real) m_script->real = engine::MakeHttpLibTransport();
            real = m_script->real.get();
        }
    }
    return handler ? handler(path) : real->Get(request, cancel);
}

engine::HttpResponse ScriptedTransport::Reply(std::string body, int status) {
    engine::HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

engine::HttpResponse ScriptedTransport::Refused() {
    engine::HttpResponse r;
    r.error = engine::HttpError::ConnectionFailed;
    r.errorMessage = "refused";
    return r;
}

// Both texts are pasted in unescaped, so errMsg must already be JSON-escaped and dataJson be valid
// JSON. Body(0, "", "null") gives {"ErrCode":0,"ErrMsg":"","Data":null}.
std::string ScriptedTransport::Body(int errCode, const std::string& errMsg, const std::string& dataJson) {
    return "{\"ErrCode\":" + std::to_string(errCode) + ",\"ErrMsg\":\"" + errMsg + "\",\"Data\":" + dataJson + "}";
}

void ServicesFixture::SetUp() {
    engine::Settings::Clear();
    EngineFixture::SetUp();
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    // Nothing listens here unless a test says otherwise.
    engine::Settings::Set(engine::Settings::kServerUrl, "http://127.0.0.1:9");
}

void ServicesFixture::TearDown() {
    // Released before the base class takes the engine down, so the reference does not outlive it.
    m_holder.Reset();
    EngineFixture::TearDown();
    engine::Settings::Clear();
}

engine::GameObject& ServicesFixture::Holder() {
    if (!m_holder.Get()) m_holder = engine::Ref<engine::GameObject>(&Spawn("TaskHolder"));
    return *m_holder.Get();
}

bool ServicesFixture::StepUntil(const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // a frame. The short sleep lets network threads run.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        StepFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

std::shared_ptr<ScriptedTransport::Script> ServicesFixture::UseScriptedTransport(ScriptedTransport::Handler handler) {
    auto script = std::make_shared<ScriptedTransport::Script>();
    script->handler = std::move(handler);
    engine::HttpSystem::Get()->SetTransport(std::make_unique<ScriptedTransport>(script));
    return script;
}

void ServicesFixture::SetServerUrl(const std::string& url) { engine::Settings::Set(engine::Settings::kServerUrl, url); }

std::vector<std::string> ServicesFixture::AnalyticsLines() const {
    std::vector<std::string> lines;
    // A missing file yields no lines, which tests read as nothing sent.
    std::ifstream in(dataDir() / AnalyticsUtil::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
