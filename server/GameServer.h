// The local game server: the game's nine GET requests over HTTP, answered from the game store.
// Replies are {"ErrCode", "ErrMsg", "Data"}; refusals carry a non-zero ErrCode, never a crash.
#pragma once

#include "server/HttpServer.h"
#include "server/ServerSettings.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
    // Thread-safe: requests that read are served side by side, one that writes at a time.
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
    // A refused request's line: a few a second, then a count of those left out.
    void LogRefusal(std::string_view line);
    std::unique_ptr<GameStore> TakeStore();
    void ReturnStore(std::unique_ptr<GameStore> store);

    ServerSettings m_settings;
    class KeyedHmac;
    std::unique_ptr<KeyedHmac> m_publicIds;  // keyed by the database's public id secret
    std::unique_ptr<SeasonCalendar> m_calendar;
    std::unique_ptr<HttpServer> m_http;

    // Database connections not in use; one per request being served, made when needed (a
    // private in-memory database has only the one).
    std::mutex m_storesMutex;
    std::condition_variable m_storeReturned;
    std::vector<std::unique_ptr<GameStore>> m_idleStores;
    bool m_storesShareable = true;
    const GameStore* m_firstStore = nullptr;  // made the tables; lives as long as the server
    // Held by a request while it writes: one writer at a time, readers go on beside it.
    std::mutex m_writer;

    mutable std::mutex m_logMutex;
    std::mutex m_refusalLogMutex;
    std::int64_t m_refusalWindowMs = 0;  // the second the counts below are of
    int m_refusalLines = 0;
    std::int64_t m_refusalsLeftOut = 0;
};

}  // namespace gameserver
