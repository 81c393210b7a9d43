// Speed of the save file: a flush of a store of 2,000 keys (sealing, writing, keeping the
// backup and renaming; the disk syncs left out) and its load at start-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchMain.h"
#include "data/SaveDataManager.h"
#include "data/SaveFile.h"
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

// Goal: at most 10 ms.
void BM_Flush2000Keys(benchmark::State& state) {
    Folder folder;
    engine::Settings::Set(engine::Settings::kDataDir, folder.path.string());
    SaveDataManager::ResetForTests();
    SaveDataManager::Init();
    FillStore(2000);
    for (auto _ : state) {
        SaveDataManager::SaveInt("key_3", static_cast<int>(state.iterations()));
        if (!SaveDataManager::FlushWithoutSync()) state.SkipWithError("flush failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(SaveDataManager::FilePath()));
    SaveDataManager::ResetForTests();
    engine::Settings::Clear();
}
BENCHMARK(BM_Flush2000Keys)->Unit(benchmark::kMillisecond);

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
