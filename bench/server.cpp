// Local game server throughput: the score report, the group and global lists, and one HTTP round
// trip; the two lists at 1,000 to 1,000,000 players in a season, against the same at 1,000.
#include "BenchMain.h"
#include "server/GameServer.h"
#include "server/GameStore.h"
#include "server/ScoreReport.h"
#include "server/ServerProtocol.h"

#include "engine/crypto/SecureRandom.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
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


// A store of `players` members in the ended season 9 (rewards not yet taken) and the running
// season 10, written through the store in one batch, then a server on it. Scores spread over
// a wide range with ties; the asker is in the middle of the season's order, with half the
// season ahead to count.
struct Season {
    std::filesystem::path dir;
    std::unique_ptr<gameserver::GameServer> server;
    std::string asker;
    double seedSeconds = 0;
    int askerGlobalRank = 0;

    explicit Season(int players) {
        const auto start = std::chrono::steady_clock::now();
        dir = std::filesystem::temp_directory_path() / ("zorbits-bench-" + engine::SecureRandom::NewId());
        std::filesystem::create_directories(dir);
        gameserver::ServerSettings s;
        s.dbPath = (dir / "server.sqlite").string();
        s.port = 0;
        const std::int64_t now = kNowMs + 6 * 86400 * std::int64_t{1000};
        s.clockMs = [now] { return now; };
        {
            gameserver::GameStore store(s.dbPath);
            auto batch = store.Batch();
            for (int i = 0; i < players; ++i) {
                // Ids in key order: a million random ones would make the seeding, not the
                // lists, the cost of the run.
                char id[40];
                std::snprintf(id, sizeof id, "%032x", static_cast<unsigned>(i));
                store.CreateAccount({id, "玩家", 1}, 0);
                for (std::int64_t season : {9, 10}) {
                    const gameserver::Member m = store.Join(season, id, s.groupSize, i);
                    // Every tenth player never scores; the rest from best to worst in join
                    // order, three to a total.
                    if (i % 10 != 9) store.RecordScore(m, 0, 1 + (players - i) / 3, 1000 + i % 97);
                }
                if (i == players / 2) asker = id;
            }
            batch->Commit();
            askerGlobalRank = store.GlobalRank(*store.FindMember(9, asker));
        }
        server = std::make_unique<gameserver::GameServer>(s);
        seedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ~Season() {
        server.reset();
        std::filesystem::remove_all(dir);
    }
};

Season& SeasonOf(int players) {
    static std::map<int, std::unique_ptr<Season>> seasons;
    auto& season = seasons[players];
    if (!season) season = std::make_unique<Season>(players);
    return *season;
}

// Mean seconds of each list at each size, for the ratios at the end.
std::map<std::pair<std::string, int>, double>& Means() {
    static std::map<std::pair<std::string, int>, double> means;
    return means;
}

void ListAtScale(benchmark::State& state, std::string_view path, const char* name) {
    const int players = static_cast<int>(state.range(0));
    Season& season = SeasonOf(players);
    // The set-up this measures: the asker has a place due in the ended season.
    auto first = season.server->Handle(path, {{"char_id", season.asker}});
    const auto body = nlohmann::json::parse(first.body, nullptr, false);
    const bool due = body.is_object() && body.contains("Data") && body["Data"].value("RewardRanking", 0) > 0 &&
                     body["Data"].value("GroupRewardRanking", 0) > 0;
    if (first.status != 200 || season.askerGlobalRank <= 0 || (std::string(name) == "group" && !due)) {
        state.SkipWithError("the asker has no reward due, or the list failed");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    std::int64_t n = 0;
    for (auto _ : state) {
        auto reply = season.server->Handle(path, {{"char_id", season.asker}});
        benchmark::DoNotOptimize(reply);
        ++n;
    }
    const double mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(n);
    Means()[{name, players}] = mean;
    state.counters["seed_s"] = season.seedSeconds;
    state.counters["asker_rank"] = season.askerGlobalRank;
}

void BM_GroupListRewardDue(benchmark::State& state) {
    ListAtScale(state, gameserver::paths::kGroupRanking, "group");
}
void BM_GlobalListAtScale(benchmark::State& state) {
    ListAtScale(state, gameserver::paths::kGlobalRanking, "global");
}
BENCHMARK(BM_GroupListRewardDue)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlobalListAtScale)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Goal: each list at 1,000,000 players costs at most 5 times the same list at 1,000.
void BM_ListScaleRatios(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Means().size());
    for (const char* name : {"group", "global"}) {
        auto small = Means().find({name, 1000});
        auto large = Means().find({name, 1000000});
        if (small == Means().end() || large == Means().end()) {
            state.SkipWithError("a list at 1,000 or 1,000,000 players was not measured");
            return;
        }
        const double ratio = large->second / small->second;
        state.counters[std::string(name) + "_1M_over_1K"] = ratio;
        std::printf("%s list: %.1f us at 1,000 players, %.1f us at 1,000,000: ratio %.2f (goal <= 5) %s\n", name,
                    small->second * 1e6, large->second * 1e6, ratio, ratio <= 5 ? "holds" : "MISSED");
    }
}
BENCHMARK(BM_ListScaleRatios)->Iterations(1);

}  // namespace

ZB_BENCHMARK_MAIN()
