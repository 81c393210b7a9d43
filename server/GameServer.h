// The local game server: the game's nine GET requests over HTTP, answered from the game store.
// Replies are {"ErrCode", "ErrMsg", "Data"}; refusals carry a non-zero ErrCode, never a crash.
#pragma once

#include "server/HttpServer.h"
#include "server/ServerSettings.h"

#include <memory>
#include <mutex>
#include <string>

namespace gameserver {

class GameStore;
class SeasonCalendar;

class GameServer {
public:
    using Params = QueryParams;

    // Opens (or creates) the database; throws DatabaseError when it cannot, std::invalid_argument
    // for unusable settings.
    explicit GameServer(ServerSettings settings);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // One request without the HTTP layer: the path without query and its decoded parameters.
    // Thread-safe: requests are served one at a time.
    HttpReply Handle(std::string_view path, const Params& params);

    // Binds the settings' host and port (0: any free port). Returns the bound port, or -1.
    int Bind();
    // Serves until Stop; returns false when it could not serve (not bound).
    bool Run();
    // Safe from any thread; Run returns soon after.
    void Stop();
    bool IsRunning() const;

    const ServerSettings& Settings() const { return m_settings; }

private:
    struct Request;
    using Handler = HttpReply (GameServer::*)(Request&);
    static Handler FindRoute(std::string_view path);
    // One request off the wire: only GET reaches the handlers.
    HttpReply Serve(const HttpRequest& request);
    HttpReply Dispatch(Request& request);
    HttpReply VersionCheck(Request& request);
    HttpReply Register(Request& request);
    HttpReply Login(Request& request);
    HttpReply Update(Request& request);
    HttpReply TimeSync(Request& request);
    HttpReply GlobalRanking(Request& request);
    HttpReply GroupRanking(Request& request);
    HttpReply ScoreReport(Request& request);
    HttpReply RewardClaim(Request& request);

    std::int64_t NowMs() const;
    std::string PublicId(const std::string& charId, const std::string& asker) const;
    void Log(std::string_view line) const;

    ServerSettings m_settings;
    std::unique_ptr<GameStore> m_store;
    std::unique_ptr<SeasonCalendar> m_calendar;
    std::unique_ptr<HttpServer> m_http;
    std::mutex m_mutex;
};

}  // namespace gameserver
