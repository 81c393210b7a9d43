// Test harness: the local game server running inside the test process on a free loopback port,
// over a database in a fresh temporary folder, with a clock the test can set.
// Warning: a test binary that uses it must link zb_server.
#pragma once

#include "server/ServerSettings.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {
class GameServer;
}

class LocalServer {
public:
    // Host, port and database path of `settings` are replaced; everything else is kept (key, iv,
    // minimum version, season calendar...). Starts at once unless `start` is false.
    explicit LocalServer(gameserver::ServerSettings settings = {}, bool start = true);
    // Stops the server and removes its temporary folder.
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // The first start takes a free port; a start after Stop takes the same port again and keeps
    // the database, so a test can bring a "dead" server back up. False when it cannot listen.
    bool Start();
    void Stop();
    bool IsRunning() const;

    // 0 before the first start.
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>", no trailing slash.
    std::string BaseUrl() const;
    const std::filesystem::path& DbPath() const { return m_dbPath; }
    const gameserver::ServerSettings& Settings() const { return m_settings; }

    // The server's clock in milliseconds since 1970-01-01 UTC: the system clock until set.
    void SetNowMs(std::int64_t ms);
    void AdvanceMs(std::int64_t ms);
    void UseSystemClock();
    std::int64_t NowMs() const;

    // The running server, for requests without HTTP; null while stopped.
    gameserver::GameServer* Server() const { return m_server.get(); }
    // Every line the server has logged (refused requests and failures), oldest first.
    std::vector<std::string> LogLines() const;

private:
    struct Shared {
        std::atomic<std::int64_t> fakeNowMs{-1};
        mutable std::mutex logMutex;
        std::vector<std::string> log;
    };

    gameserver::ServerSettings m_settings;
    std::filesystem::path m_dir;
    std::filesystem::path m_dbPath;
    int m_port = 0;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    std::unique_ptr<gameserver::GameServer> m_server;
    std::thread m_thread;
};
