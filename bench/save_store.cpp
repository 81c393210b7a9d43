// Speed of the save file: a flush of a store of 2,000 keys (sealing, writing, keeping the
// backup and renaming), without and with the disk syncs the game's flush makes, against
// sealing and writing (and syncing) the same number of bytes; the copy a flush off the frame
// makes on the calling frame at 10,000 and 100,000 keys; and the load at start-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "BenchMain.h"
#include "data/SaveDataManager.h"
#include "data/SaveFile.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/runtime/Settings.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "zorbits-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// About what a long-played save holds: counters, per-kind and per-milestone flags, JSON texts.
void FillStore(int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "key_" + std::to_string(i);
        switch (i % 4) {
            case 0: SaveDataManager::SaveString(key, R"({"1":0,"2":3,"3":1,"4":0,"5":2,"6":0,"7":1})"); break;
            case 1: SaveDataManager::SaveString(key, "123456789012345678901234567890"); break;
            case 2: SaveDataManager::SaveFloat(key, 0.25f * static_cast<float>(i)); break;
            default: SaveDataManager::SaveInt(key, i); break;
        }
    }
}

// Mean milliseconds of the flushes and of their anchors, by name, for the ratios at the end.
std::map<std::string, double>& Means() {
    static std::map<std::string, double> means;
    return means;
}

// Goal: at most 10 ms (without the syncs).
void Flush2000Keys(benchmark::State& state, bool sync) {
    Folder folder;
    engine::Settings::Set(engine::Settings::kDataDir, folder.path.string());
    SaveDataManager::ResetForTests();
    SaveDataManager::Init();
    FillStore(2000);
    const bench::Stopwatch watch;
    for (auto _ : state) {
        SaveDataManager::SaveInt("key_3", static_cast<int>(state.iterations()));
        if (!(sync ? SaveDataManager::Flush() : SaveDataManager::FlushWithoutSync())) state.SkipWithError("flush failed");
    }
    const double bytes = static_cast<double>(fs::file_size(SaveDataManager::FilePath()));
    Means()[sync ? "flush" : "flush without syncs"] = 1000.0 * watch.WallSeconds() / static_cast<double>(state.iterations());
    Means()["bytes"] = bytes;
    state.counters["bytes"] = bytes;
    SaveDataManager::ResetForTests();
    engine::Settings::Clear();
}
void BM_Flush2000Keys(benchmark::State& state) { Flush2000Keys(state, false); }
void BM_Flush2000KeysSynced(benchmark::State& state) { Flush2000Keys(state, true); }
BENCHMARK(BM_Flush2000Keys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flush2000KeysSynced)->Unit(benchmark::kMillisecond);

// The anchor: as many bytes as the flushes wrote, sealed (AES-GCM) and written to a fresh file
// each time, without and with its disk sync.
void SealAndWriteTheSameBytes(benchmark::State& state, bool sync) {
    const auto size = static_cast<std::size_t>(Means()["bytes"]);
    if (size == 0) {
        state.SkipWithError("the flushes were not measured first");
        return;
    }
    Folder folder;
    const engine::Bytes key = engine::SecureRandom::Draw(engine::Aes::kKeySize);
    const engine::Bytes plain(size - 44, 0x5A);  // less the header and the tag the file adds
    const std::string file = (folder.path / "same-bytes").string();
    const bench::Stopwatch watch;
    for (auto _ : state) {
        const engine::Bytes sealed = engine::Aes::SealGcm(key, engine::SecureRandom::Draw(engine::Aes::kGcmNonceSize), plain);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, sealed.data(), sealed.size()) != static_cast<ssize_t>(sealed.size()) || (sync && ::fsync(fd) != 0))
            state.SkipWithError("cannot write the anchor's file");
        if (fd >= 0) ::close(fd);
    }
    Means()[sync ? "anchor" : "anchor without syncs"] = 1000.0 * watch.WallSeconds() / static_cast<double>(state.iterations());
}
void BM_SealAndWriteTheSameBytes(benchmark::State& state) { SealAndWriteTheSameBytes(state, false); }
void BM_SealAndWriteTheSameBytesSynced(benchmark::State& state) { SealAndWriteTheSameBytes(state, true); }
BENCHMARK(BM_SealAndWriteTheSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SealAndWriteTheSameBytesSynced)->Unit(benchmark::kMillisecond);

// The part of a flush off the frame the calling frame pays: the store's copy handed to the
// writer (which then seals and writes it on its own thread, waited for outside the timing).
void CopyForTheWriter(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    Folder folder;
    engine::Settings::Set(engine::Settings::kDataDir, folder.path.string());
    SaveDataManager::ResetForTests();
    SaveDataManager::Init();
    FillStore(keys);
    double calling = 0;
    for (auto _ : state) {
        SaveDataManager::SaveInt("key_3", static_cast<int>(state.iterations()));
        const bench::Stopwatch watch;
        SaveDataManager::FlushOffFrame();
        calling += watch.WallSeconds();
        state.PauseTiming();
        if (!SaveDataManager::WaitForWrites()) state.SkipWithError("a write failed");
        state.ResumeTiming();
    }
    Means()["copy " + std::to_string(keys)] = 1000.0 * calling / static_cast<double>(state.iterations());
    SaveDataManager::ResetForTests();
    engine::Settings::Clear();
}
BENCHMARK(CopyForTheWriter)->Name("BM_FlushOffFrameCallingFrame")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Goals: a flush costs at most three times sealing and writing its bytes (syncs on both
// sides), and the calling frame's part of a flush off the frame at most 1 ms at 10,000 keys.
void BM_FlushGoals(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Means().size());
    auto& m = Means();
    for (const char* name : {"flush", "flush without syncs", "anchor", "anchor without syncs", "copy 10000", "copy 100000"})
        if (!m.count(name)) {
            state.SkipWithError("a flush or its anchor was not measured");
            return;
        }
    std::printf("flush of 2,000 keys (%.0f bytes): %.3f ms with its syncs, %.3f ms without; sealing and writing the "
                "same bytes: %.3f ms with a sync, %.3f ms without\n",
                m["bytes"], m["flush"], m["flush without syncs"], m["anchor"], m["anchor without syncs"]);
    std::printf("calling frame of a flush off the frame: %.3f ms at 10,000 keys, %.3f ms at 100,000\n", m["copy 10000"],
                m["copy 100000"]);
    const double synced = m["flush"] / m["anchor"], unsynced = m["flush without syncs"] / m["anchor without syncs"];
    std::printf("goal: flush <= 3 x its bytes sealed and written (%.2f with syncs, %.2f without): %s\n", synced, unsynced,
                synced <= 3.0 && unsynced <= 3.0 ? "holds" : "MISSED");
    std::printf("goal: calling frame <= 1 ms at 10,000 keys (%.3f ms): %s\n", m["copy 10000"],
                m["copy 10000"] <= 1.0 ? "holds" : "MISSED");
}
BENCHMARK(BM_FlushGoals)->Iterations(1);

fs::path WrittenStore(const Folder& folder) {
    engine::Settings::Set(engine::Settings::kDataDir, folder.path.string());
    SaveDataManager::ResetForTests();
    SaveDataManager::Init();
    FillStore(2000);
    SaveDataManager::Flush();
    const fs::path file = SaveDataManager::FilePath();
    SaveDataManager::ResetForTests();
    engine::Settings::Clear();
    return file;
}

// Goal: at most 10 ms. A start-up load: the key is derived from the pass phrase first.
void BM_Load2000Keys(benchmark::State& state) {
    Folder folder;
    const fs::path file = WrittenStore(folder);
    for (auto _ : state) {
        SaveFile save(file, SaveDataManager::kDefaultPassPhrase);
        auto result = save.Load();
        if (result.entries.size() != 2000) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Load2000Keys)->Unit(benchmark::kMillisecond);

// The same load with the key already derived: reading, opening and parsing alone.
void BM_Load2000KeysKeyKnown(benchmark::State& state) {
    Folder folder;
    const fs::path file = WrittenStore(folder);
    SaveFile save(file, SaveDataManager::kDefaultPassPhrase);
    for (auto _ : state) {
        auto result = save.Load();
        if (result.entries.size() != 2000) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Load2000KeysKeyKnown)->Unit(benchmark::kMillisecond);

}  // namespace

ZB_BENCHMARK_MAIN()
