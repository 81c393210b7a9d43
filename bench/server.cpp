// Local game server throughput: the score report, the group and global lists, and one HTTP round trip.
#include "BenchMain.h"
#include "server/GameServer.h"
#include "server/ScoreReport.h"
#include "server/ServerProtocol.h"

#include "engine/crypto/SecureRandom.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t kNowMs = (1704038400 + 9 * 7 * 86400 + 10 * 3600) * std::int64_t{1000};

// A server on a temporary database with `players` accounts, each with a score on every day so far.
struct Populated {
    std::filesystem::path dir;
    std::unique_ptr<gameserver::GameServer> server;
    std::vector<std::string> ids;
    std::atomic<std::int64_t> now{kNowMs + 6 * 86400 * std::int64_t{1000}};

    explicit Populated(int players) {
        dir = std::filesystem::temp_directory_path() / ("zorbits-bench-" + engine::SecureRandom::NewId());
        std::filesystem::create_directories(dir);
        gameserver::ServerSettings s;
        s.dbPath = (dir / "server.sqlite").string();
        s.port = 0;
        s.clockMs = [this] { return now.load(); };
        server = std::make_unique<gameserver::GameServer>(s);
        std::int64_t end = now;
        for (int i = 0; i < players; ++i) {
            ids.push_back(engine::SecureRandom::NewId());
            server->Handle(gameserver::paths::kRegister, {{"char_id", ids.back()}, {"name", "玩家"}, {"photo", "1"}});
        }
        for (int day = 0; day < 7; ++day) {
            now = kNowMs + day * 86400 * std::int64_t{1000};
            for (int i = 0; i < players; ++i) server->Handle(gameserver::paths::kScoreReport, {{"code", Code(i, 1000 + i + day)}});
        }
        now = end;
    }
    ~Populated() {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::string Code(int player, std::int64_t score) const {
        return gameserver::EncodeScoreReport({ids[player], score}, gameserver::kDefaultScoreKey,
                                             gameserver::kDefaultScoreIv);
    }
};

void BM_ScoreReport(benchmark::State& state) {
    Populated p(30);
    std::string code = p.Code(0, 5000);
    for (auto _ : state) {
        auto reply = p.server->Handle(gameserver::paths::kScoreReport, {{"code", code}});
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_ScoreReport);

void BM_GroupRankingList(benchmark::State& state) {
    Populated p(30);
    for (auto _ : state) {
        auto reply = p.server->Handle(gameserver::paths::kGroupRanking, {{"char_id", p.ids[0]}});
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_GroupRankingList);

void BM_GlobalRankingList(benchmark::State& state) {
    Populated p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto reply = p.server->Handle(gameserver::paths::kGlobalRanking, {{"char_id", p.ids[0]}});
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_GlobalRankingList)->Arg(3000);

void BM_HttpTimeSync(benchmark::State& state) {
    Populated p(1);
    int port = p.server->Bind();
    std::thread serving([&] { p.server->Run(); });
    while (!p.server->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    for (auto _ : state) {
        auto result = client.Get("/api/time/sync2");
        benchmark::DoNotOptimize(result);
    }
    client.stop();
    p.server->Stop();
    serving.join();
}
BENCHMARK(BM_HttpTimeSync);

// 200 clients connecting at the same moment, each with one request on its own connection: the
// time until the last has its reply. A listen queue too short for the burst costs a handshake
// resent after a second.
void BM_HttpBurstOf200Connections(benchmark::State& state) {
    Populated p(1);
    int port = p.server->Bind();
    std::thread serving([&] { p.server->Run(); });
    while (!p.server->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto _ : state) {
        std::atomic<int> ready{0}, failed{0};
        std::vector<std::thread> clients;
        for (int i = 0; i < 200; ++i) {
            clients.emplace_back([&] {
                ++ready;
                while (ready < 200) std::this_thread::yield();
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(false);
                if (!client.Get("/api/time/sync2")) ++failed;
            });
        }
        for (auto& c : clients) c.join();
        if (failed > 0) state.SkipWithError("a client had no reply");
    }
    p.server->Stop();
    serving.join();
}
BENCHMARK(BM_HttpBurstOf200Connections)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZB_BENCHMARK_MAIN()
