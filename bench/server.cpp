// Local game server throughput: the score report, the group and global lists, and one HTTP round
// trip; the two lists at 1,000 to 1,000,000 players in a season, against the same at 1,000; the
// group list to 50 keep-alive clients at once, against one thread running its queries in a
// loop; and a season of 100,000 players on one total, against the same on distinct totals.
#include "BenchMain.h"
#include "server/GameServer.h"
#include "server/GameStore.h"
#include "server/ScoreReport.h"
#include "server/ServerProtocol.h"

#include "engine/crypto/SecureRandom.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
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

    // `oneTotal`: every scoring player on the same total, reached at one of 97 moments.
    explicit Season(int players, bool oneTotal = false) {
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
                    if (i % 10 != 9) store.RecordScore(m, 0, oneTotal ? 1000 : 1 + (players - i) / 3, 1000 + i % 97);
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

Season& SeasonOf(int players, bool oneTotal = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Season>> seasons;
    auto& season = seasons[{players, oneTotal}];
    if (!season) season = std::make_unique<Season>(players, oneTotal);
    return *season;
}

// Mean seconds of each list at each size, for the ratios at the end.
std::map<std::pair<std::string, int>, double>& Means() {
    static std::map<std::pair<std::string, int>, double> means;
    return means;
}

void ListAtScale(benchmark::State& state, std::string_view path, const char* name, bool oneTotal = false) {
    const int players = static_cast<int>(state.range(0));
    Season& season = SeasonOf(players, oneTotal);
    // The set-up this measures: the asker has a place due in the ended season.
    auto first = season.server->Handle(path, {{"char_id", season.asker}});
    const auto body = nlohmann::json::parse(first.body, nullptr, false);
    const bool due = body.is_object() && body.contains("Data") && body["Data"].value("RewardRanking", 0) > 0 &&
                     body["Data"].value("GroupRewardRanking", 0) > 0;
    if (first.status != 200 || season.askerGlobalRank <= 0 || (std::string(name).starts_with("group") && !due)) {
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
// The asker's global place in the ended season counts the players on its total who got there
// first: half of 100,000.
void BM_GroupListRewardDueOnOneTotal(benchmark::State& state) {
    ListAtScale(state, gameserver::paths::kGroupRanking, "group-one-total", true);
}
BENCHMARK(BM_GroupListRewardDue)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupListRewardDueOnOneTotal)->Arg(100000)->Unit(benchmark::kMicrosecond);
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

// Goal: counting the players on one total ahead of the asker costs at most twice the list
// on distinct totals (both at 100,000 players).
void BM_TieCountRatio(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Means().size());
    auto spread = Means().find({"group", 100000});
    auto tied = Means().find({"group-one-total", 100000});
    if (spread == Means().end() || tied == Means().end()) {
        state.SkipWithError("the group list at 100,000 players on one and on distinct totals was not measured");
        return;
    }
    const double ratio = tied->second / spread->second;
    state.counters["one_total_over_distinct"] = ratio;
    std::printf("group list at 100,000 players: %.1f us on distinct totals, %.1f us on one total: ratio %.2f "
                "(goal <= 2) %s\n",
                spread->second * 1e6, tied->second * 1e6, ratio, ratio <= 2 ? "holds" : "MISSED");
}
BENCHMARK(BM_TieCountRatio)->Iterations(1);

// ---------------------------------------------------------------------------------------------
// Serving many clients at once

// The group list's queries, run on one thread on a connection of its own, its statements
// prepared once: what serving a group list cannot do faster than on one core.
// What the benchmarks below measured, for the ratios at the end.
struct ConcurrencyFigures {
    double floorWall = 0;       // seconds of the list's queries, each
    double floorCpu = 0;
    double servedWall = 0;      // seconds of a list served on one thread, each
    double crowdPerSecond = 0;  // lists a second to 50 clients
    double crowdCpu = 0;        // CPU seconds a list, the clients' threads included
};
ConcurrencyFigures& Figures() {
    static ConcurrencyFigures figures;
    return figures;
}

constexpr int kCrowdPlayers = 1000;

void BM_GroupListQueriesFloor(benchmark::State& state) {
    Season& season = SeasonOf(kCrowdPlayers);
    gameserver::GameStore store((season.dir / "server.sqlite").string());
    const std::int64_t running = 10, ended = 9;
    bench::Stopwatch watch;
    std::int64_t n = 0, rows = 0;
    for (auto _ : state) {
        auto account = store.FindAccount(season.asker);
        auto member = store.FindMember(running, season.asker);
        if (!account || !member) {
            state.SkipWithError("the asker is not in the running season");
            return;
        }
        auto standings = store.GroupStandings(member->groupId);
        auto past = store.FindMember(ended, season.asker);
        std::int64_t total = store.GroupTotal(past->groupId);
        int ranks = store.GroupRank(*past) + store.GlobalRank(*past);
        rows += static_cast<std::int64_t>(standings.size());
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(ranks);
        ++n;
    }
    if (rows != n * 30) {
        state.SkipWithError("the asker's group is not full");
        return;
    }
    Figures().floorWall = watch.WallSeconds() / double(n);
    Figures().floorCpu = watch.CpuSeconds() / double(n);
    state.counters["cpu_us"] = Figures().floorCpu * 1e6;
}
BENCHMARK(BM_GroupListQueriesFloor)->Unit(benchmark::kMicrosecond);

void BM_GroupListServedOnOneThread(benchmark::State& state) {
    Season& season = SeasonOf(kCrowdPlayers);
    bench::Stopwatch watch;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto reply = season.server->Handle(gameserver::paths::kGroupRanking, {{"char_id", season.asker}});
        if (reply.status != 200) {
            state.SkipWithError("the group list failed");
            return;
        }
        benchmark::DoNotOptimize(reply);
        ++n;
    }
    Figures().servedWall = watch.WallSeconds() / double(n);
}
BENCHMARK(BM_GroupListServedOnOneThread)->Unit(benchmark::kMicrosecond);

// A keep-alive client on a plain socket: one request, then its whole reply, again and again.
class KeptAliveClient {
public:
    explicit KeptAliveClient(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
        int yes = 1;
        if (m_fd >= 0) ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    ~KeptAliveClient() { Close(); }
    // The reply's body, or nothing when the server did not answer 200 in full.
    std::optional<std::string> Get(const std::string& request) {
        if (m_fd < 0 || ::send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return std::nullopt;
        std::string in;
        std::size_t headEnd = std::string::npos, length = 0;
        char buffer[65536];
        for (;;) {
            if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
                const std::size_t at = in.find("Content-Length: ");
                if (at == std::string::npos || at > headEnd || in.rfind("HTTP/1.1 200 ", 0) != 0) return std::nullopt;
                length = std::strtoul(in.c_str() + at + 16, nullptr, 10);
            }
            if (headEnd != std::string::npos && in.size() >= headEnd + 4 + length) return in.substr(headEnd + 4, length);
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) return std::nullopt;
            in.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
};

// 50 keep-alive clients, each asking for its group list again as soon as it has the last one
// (a connection serves up to 100 requests, so each client asks 99 times on one connection).
void BM_GroupListTo50Clients(benchmark::State& state) {
    constexpr int kClients = 50, kRounds = 4, kPerConnection = 99;
    Season& season = SeasonOf(kCrowdPlayers);
    const int port = season.server->Bind();
    if (port <= 0) {
        state.SkipWithError("the server cannot listen");
        return;
    }
    std::thread serving([&] { season.server->Run(); });
    while (!season.server->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string request = "GET " + std::string(gameserver::paths::kGroupRanking) + "?char_id=" + season.asker +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::atomic<std::int64_t> served{0}, failed{0};
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        std::atomic<int> ready{0};
        std::vector<std::thread> clients;
        bench::Stopwatch watch;
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&] {
                ++ready;
                while (ready < kClients) std::this_thread::yield();
                for (int round = 0; round < kRounds; ++round) {
                    KeptAliveClient client(port);
                    for (int r = 0; r < kPerConnection; ++r) {
                        auto body = client.Get(request);
                        if (!body || body->find("\"ErrCode\":0,") == std::string::npos ||
                            body->find("\"RewardRanking\":0,") != std::string::npos) {
                            ++failed;
                            return;
                        }
                        ++served;
                    }
                }
            });
        }
        for (auto& c : clients) c.join();
        wall += watch.WallSeconds();
        cpu += watch.CpuSeconds();
    }
    season.server->Stop();
    serving.join();
    if (failed > 0 || served == 0) {
        state.SkipWithError("a client had no full list");
        return;
    }
    // The clients' own threads are counted in the CPU time too: an upper bound of the server's.
    Figures().crowdPerSecond = double(served) / wall;
    Figures().crowdCpu = cpu / double(served);
    state.counters["lists_per_s"] = Figures().crowdPerSecond;
    state.counters["cpu_us_per_list"] = Figures().crowdCpu * 1e6;
}
BENCHMARK(BM_GroupListTo50Clients)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goals: 50 clients get at least 0.8 times the group lists a second that one thread running the
// list's queries does; a group list served costs at most twice those queries.
void BM_ConcurrencyRatios(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Figures().floorWall > 0);
    const ConcurrencyFigures f = Figures();
    if (f.floorWall <= 0 || f.servedWall <= 0 || f.crowdPerSecond <= 0) {
        state.SkipWithError("the floor, the list on one thread or the 50 clients were not measured");
        return;
    }
    const double floorPerSecond = 1 / f.floorWall;
    const double crowd = f.crowdPerSecond / floorPerSecond;
    const double served = f.servedWall / f.floorWall;
    state.counters["crowd_over_floor"] = crowd;
    state.counters["served_over_floor"] = served;
    std::printf("group list queries on one thread: %.0f a second (%.1f us CPU each); 50 clients: %.0f a second "
                "(%.1f us CPU each, clients included): ratio %.2f (goal >= 0.8) %s\n",
                floorPerSecond, f.floorCpu * 1e6, f.crowdPerSecond, f.crowdCpu * 1e6, crowd,
                crowd >= 0.8 ? "holds" : "MISSED");
    std::printf("group list served on one thread: %.1f us, its queries %.1f us: ratio %.2f (goal <= 2) %s\n",
                f.servedWall * 1e6, f.floorWall * 1e6, served, served <= 2 ? "holds" : "MISSED");
}
BENCHMARK(BM_ConcurrencyRatios)->Iterations(1);

}  // namespace

ZB_BENCHMARK_MAIN()
