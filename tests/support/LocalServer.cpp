/*
 * Runs a game server on a thread of the test process, over its own temporary folder. The
 * constructor rewrites the settings so that the server's clock and log go through a shared block,
 * which the test reads and sets from its own thread. Start builds a new server from those settings
 * each time, and Stop takes it down while the folder and port number stay for the next Start.
 */
#include "support/LocalServer.h"

#include "server/GameServer.h"

#include <chrono>
#include <cstdlib>

namespace {

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorbits-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("LocalServer: cannot make a temporary folder");
    return pattern;
}

std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// m_dir must be declared before m_dbPath, because members are initialised in declaration order and
// the path is built from the folder.
LocalServer::LocalServer(gameserver::ServerSettings settings, bool start)
    : m_settings(std::move(settings)), m_dir(MakeTempDir()), m_dbPath(m_dir / "server.sqlite") {
    m_settings.host = "127.0.0.1";
    m_settings.dbPath = m_dbPath.string();
    // The lambdas hold the shared state, not `this`: they live inside the server object.
    auto shared = m_shared;
    m_settings.clockMs = [shared] {
        std::int64_t fake = shared->fakeNowMs.load();
        // Any negative value means the system clock, so a time before 1970 cannot be set.
        return fake >= 0 ? fake : SystemNowMs();
    };
    auto userLog = m_settings.log;
    m_settings.log = [shared, userLog](std::string_view line) {
        {
            std::lock_guard lock(shared->logMutex);
            shared->log.emplace_back(line);
        }
        // Called after the lock is released, so the caller's log function may itself call
        // LogLines() without deadlock.
        if (userLog) userLog(line);
    };
    try {
        if (start && !Start()) throw std::runtime_error("LocalServer: cannot listen on loopback");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the folder is removed here.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        throw;
    }
}

LocalServer::~LocalServer() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

bool LocalServer::Start() {
    if (IsRunning()) return true;
    gameserver::ServerSettings settings = m_settings;
    // 0 on the first start, which lets the system pick; later the port Bind() gave before.
    settings.port = m_port;
    auto server = std::make_unique<gameserver::GameServer>(settings);
    int port = server->Bind();
    if (port <= 0) return false;
    m_port = port;
    m_server = std::move(server);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([server = m_server.get(), finished] {
        server->Run();
        *finished = true;
    });
    // Stop() is only heard once the server loop runs, so wait for it before handing back.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->IsRunning() && !*finished && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (m_server->IsRunning()) return true;
    Stop();
    return false;
}

void LocalServer::Stop() {
    if (!m_server) return;
    // The thread uses a raw pointer to the server, so it must be joined before the server is
    // destroyed.
    m_server->Stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

bool LocalServer::IsRunning() const {
    return m_server && m_server->IsRunning();
}

std::string LocalServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void LocalServer::SetNowMs(std::int64_t ms) {
    m_shared->fakeNowMs = ms;
}

void LocalServer::AdvanceMs(std::int64_t ms) {
    // This also freezes the clock: after SetNowMs(1000), AdvanceMs(500) leaves it at 1500, and
    // from the system clock it stays at that moment plus `ms`.
    m_shared->fakeNowMs = NowMs() + ms;
}

void LocalServer::UseSystemClock() {
    m_shared->fakeNowMs = -1;
}

std::int64_t LocalServer::NowMs() const {
    std::int64_t fake = m_shared->fakeNowMs.load();
    return fake >= 0 ? fake : SystemNowMs();
}

std::vector<std::string> LocalServer::LogLines() const {
    std::lock_guard lock(m_shared->logMutex);
    return m_shared->log;
}
