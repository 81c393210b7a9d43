// Shared pieces of the services tests: a headless engine whose settings point at a test
// server, an object to run tasks on, frame stepping until something happens, and a scripted
// HTTP transport for replies a real server would not give.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"
#include "support/EngineFixture.h"

// Answers every GET from a function on the worker thread and records the paths asked for.
class ScriptedTransport final : public engine::IHttpTransport {
public:
    using Handler = std::function<engine::HttpResponse(const std::string& pathAndQuery)>;

    struct Script {
        std::mutex mutex;
        Handler handler;                                // none: the real transport answers
        std::unique_ptr<engine::IHttpTransport> real;   // made on first use
        std::vector<std::string> requests;  // path and query of every GET, in order

        std::size_t Count(const std::string& pathPrefix);
        void SetHandler(Handler h);
    };

    explicit ScriptedTransport(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    engine::HttpResponse Get(const engine::HttpTransportRequest& request, engine::HttpCancelToken& cancel) override;

    // A reply with status 200 and that body.
    static engine::HttpResponse Reply(std::string body, int status = 200);
    static engine::HttpResponse Refused();
    // {"ErrCode":code,"ErrMsg":message,"Data":data}.
    static std::string Body(int errCode, const std::string& errMsg, const std::string& dataJson);

private:
    std::shared_ptr<Script> m_script;
};

class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain object that tasks run on.
    engine::GameObject& Holder();
    // Steps frames until `done` holds, sleeping a little between frames so that replies from
    // worker threads can arrive; false when it still fails after `realSeconds` of real time.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 15.0);
    // Routes the engine's requests through a scripted transport (for this engine run); without
    // a handler the real network answers and the script only records.
    std::shared_ptr<ScriptedTransport::Script> UseScriptedTransport(ScriptedTransport::Handler handler = {});
    // The analytics events written so far, one JSON text a line.
    std::vector<std::string> AnalyticsLines() const;
    // Points the request routine at a server.
    void SetServerUrl(const std::string& url);

private:
    engine::Ref<engine::GameObject> m_holder;
};
