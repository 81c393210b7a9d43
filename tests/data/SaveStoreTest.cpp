// The save store: values survive a flush and a restart, the file is written only at flushes,
// it is sealed, and damaged files or a kill during a flush never cost the last good progress.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SaveStoreFixture.h"
#include "core/LockUtility.h"
#include "core/SaveStoreHooks.h"
#include "data/SaveFile.h"
#include "engine/prefs/Prefs.h"

namespace {

class SaveStore : public SaveStoreFixture {};

TEST_F(SaveStore, ValuesAndKindsSurviveFlushAndRestart) {
    Open();
    SaveDataManager::SaveInt("day", 4);
    SaveDataManager::SaveString("playerName", "深潜者后裔");
    SaveDataManager::SaveFloat("OutputLeft", 0.25f);
    SaveDataManager::SaveString("gone", "x");
    SaveDataManager::DeleteKey("gone");
    SaveDataManager::DeleteKey("never-there");
    ASSERT_TRUE(SaveDataManager::Flush());

    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("day", 1), 4);
    EXPECT_EQ(SaveDataManager::LoadString("playerName", ""), "深潜者后裔");
    EXPECT_EQ(SaveDataManager::LoadFloat("OutputLeft", 0), 0.25f);
    EXPECT_FALSE(SaveDataManager::HasKey("gone"));
    // A key read as another kind gives the caller's default and is left as it is.
    EXPECT_EQ(SaveDataManager::LoadString("day", "none"), "none");
    EXPECT_EQ(SaveDataManager::LoadInt("absent", 7), 7);
    EXPECT_FALSE(SaveDataManager::HasKey("absent"));
    EXPECT_FALSE(SaveDataManager::HasLoadProblem());
}

TEST_F(SaveStore, NothingReachesTheFileBetweenFlushPoints) {
    Open();  // a first start writes the file at once
    ASSERT_TRUE(std::filesystem::exists(File()));
    const std::string before = ReadBytes(File());
    SaveDataManager::SaveInt("coinCount", 99);
    EXPECT_EQ(ReadBytes(File()), before);

    Restart();  // killed before any flush point
    EXPECT_FALSE(SaveDataManager::HasKey("coinCount"));
}

TEST_F(SaveStore, TheRootObjectsAutosaveAndTheLocksGoThroughTheStore) {
    Open();
    SaveStoreHooks::SaveInt("adDayIsOk_IsShow", 0);
    EXPECT_TRUE(LockUtility::PerformOnceEver("tutorial", [] {}));
    ASSERT_TRUE(SaveStoreHooks::Flush);
    SaveStoreHooks::Flush();

    Restart();
    EXPECT_TRUE(SaveDataManager::HasKey("adDayIsOk_IsShow"));
    EXPECT_FALSE(LockUtility::PerformOnceEver("tutorial", [] {}));
}

TEST_F(SaveStore, TheFileHoldsNoPlainTextOfKeysOrValues) {
    Open();
    SaveDataManager::SaveString("playerName", "深潜者后裔");
    SaveDataManager::SaveString("sumGetCoin", "123456789012345");
    SaveDataManager::SaveInt("population_lv1", 1);
    ASSERT_TRUE(SaveDataManager::Flush());
    const std::string bytes = ReadBytes(File());
    for (const char* text : {"playerName", "深潜者后裔", "sumGetCoin", "123456789012345", "population_lv",
                             "entries", SaveDataManager::kDefaultPassPhrase})
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;
}

TEST_F(SaveStore, FlushBeforeInitWritesNothing) {
    SaveDataManager::SaveInt("early", 1);
    EXPECT_FALSE(SaveDataManager::Flush());
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_GE(logs.Count(engine::LogLevel::Error, "before Init"), 1u);
}

TEST_F(SaveStore, DeleteKeyAlsoClearsTheOlderStoredSetting) {
    engine::PrefsStore older{std::filesystem::path{}};
    older.SetInt("chapter", 3);
    SaveDataManager::SetOlderSettings(&older);
    Open();
    EXPECT_EQ(SaveDataManager::LoadInt("chapter", 0), 3);  // migrated on the first start
    SaveDataManager::DeleteKey("chapter");
    EXPECT_FALSE(older.HasKey("chapter"));
    EXPECT_FALSE(SaveDataManager::HasKey("chapter"));
}

// --- damaged files ---

// Two flushes: the main file holds coin 7, its backup coin 5.
class DamagedSave : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        Open();
        SaveDataManager::SaveInt("coin", 5);
        ASSERT_TRUE(SaveDataManager::Flush());
        SaveDataManager::SaveInt("coin", 7);
        ASSERT_TRUE(SaveDataManager::Flush());
        ASSERT_TRUE(std::filesystem::exists(Backup()));
    }

    void ExpectRecoveredFromBackup(const std::string& damagedBytes) {
        logs.Clear();
        Restart();
        EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 5) << "the last good file's progress";
        EXPECT_TRUE(SaveDataManager::HasLoadProblem());
        EXPECT_TRUE(SaveDataManager::GetLoadProblem().restoredFromBackup);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, "could not be read"), 1u) << logs.Dump();
        // The bad file is kept aside, byte for byte, never overwritten.
        const auto aside = Dir() / (std::string(SaveDataManager::kFileName) + ".damaged-1");
        ASSERT_EQ(SaveDataManager::GetLoadProblem().setAside.size(), 1u);
        EXPECT_EQ(SaveDataManager::GetLoadProblem().setAside[0], aside);
        EXPECT_EQ(ReadBytes(aside), damagedBytes);

        // The next flush makes a good main file again.
        ASSERT_TRUE(SaveDataManager::Flush());
        Restart();
        EXPECT_FALSE(SaveDataManager::HasLoadProblem());
        EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 5);
        EXPECT_TRUE(std::filesystem::exists(aside));
    }
};

TEST_F(DamagedSave, WrittenUnderAnotherPassPhraseKeepsTheLastGoodProgress) {
    SaveFile other(File(), "another-pass-phrase-22");
    const engine::Bytes sealed = other.Seal({{"coin", 1000000}});
    const std::string bytes(sealed.begin(), sealed.end());
    WriteBytes(File(), bytes);
    ExpectRecoveredFromBackup(bytes);
    // Nothing was lost: under its own pass phrase the set-aside file still opens.
    SaveFile reopened(Dir() / (std::string(SaveDataManager::kFileName) + ".damaged-1"), "another-pass-phrase-22");
    const auto result = reopened.Load();
    ASSERT_EQ(result.status, SaveFile::LoadStatus::Loaded);
    EXPECT_EQ(std::get<int>(result.entries.at("coin")), 1000000);
}

TEST_F(DamagedSave, TruncatedOrAlteredFilesKeepTheLastGoodProgress) {
    const std::string good = ReadBytes(File());
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;
    std::string header = good;
    header[9] ^= 0x01;  // the iteration count, covered by the tag
    for (const std::string& bad : {good.substr(0, good.size() / 2), std::string(), flipped, header,
                                   std::string("{\"entries\":{}}"), good.substr(0, 30)}) {
        SCOPED_TRACE(bad.size());
        // Put the two-flush state back for each case.
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Dir());
        Restart();
        SaveDataManager::SaveInt("coin", 5);
        ASSERT_TRUE(SaveDataManager::Flush());
        SaveDataManager::SaveInt("coin", 7);
        ASSERT_TRUE(SaveDataManager::Flush());
        WriteBytes(File(), bad);
        ExpectRecoveredFromBackup(bad);
    }
}

TEST_F(DamagedSave, WithNoReadableCopyLeftTheDamagedFilesAreKeptAndANewStoreStarts) {
    engine::Settings::Set(engine::Settings::kSavePassPhrase, "a-different-phrase-000");
    engine::PrefsStore older{std::filesystem::path{}};
    older.SetInt("coin", 42);
    SaveDataManager::SetOlderSettings(&older);
    Restart();
    EXPECT_TRUE(SaveDataManager::HasLoadProblem());
    EXPECT_FALSE(SaveDataManager::GetLoadProblem().restoredFromBackup);
    EXPECT_EQ(SaveDataManager::GetLoadProblem().setAside.size(), 2u);
    EXPECT_FALSE(SaveDataManager::HasKey("coin")) << "no migration over a damaged store";
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing written before the next flush point";

    // Under the right phrase, both set-aside files still hold the progress.
    for (const auto& aside : SaveDataManager::GetLoadProblem().setAside) {
        SaveFile file(aside, SaveDataManager::kDefaultPassPhrase);
        EXPECT_EQ(file.Load().status, SaveFile::LoadStatus::Loaded) << aside;
    }
}

// --- a kill in the middle of flushes ---

TEST_F(SaveStore, KillDuringFlushesNeverLeavesAnUnreadableSave) {
    Open();
    std::mt19937 draw(7);
    int lastSeen = 0;
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(ready[0]);
            // The child is a game that flushes over and over, with two keys that must agree.
            ForgetRun();
            SaveDataManager::Init();
            int n = SaveDataManager::LoadInt("n", 0);
            for (int i = 0; i < 200; ++i) SaveDataManager::SaveString("pad" + std::to_string(i), std::string(64, 'p'));
            for (bool told = false;; told = true) {
                ++n;
                SaveDataManager::SaveInt("n", n);
                SaveDataManager::SaveInt("n_copy", n);
                SaveDataManager::Flush();
                // After the first flush the parent starts its clock, so that every kill lands
                // among flushes whatever the start-up costs.
                if (!told && ::write(ready[1], "r", 1) != 1) _exit(1);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(draw() % 15000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        Restart();
        ASSERT_FALSE(SaveDataManager::HasLoadProblem()) << "round " << round << ": "
                                                       << SaveDataManager::GetLoadProblem().message;
        const int n = SaveDataManager::LoadInt("n", 0);
        EXPECT_EQ(SaveDataManager::LoadInt("n_copy", -1), n == 0 ? -1 : n);
        EXPECT_GE(n, lastSeen) << "round " << round;
        lastSeen = n;
    }
    EXPECT_GT(lastSeen, 0) << "the children flushed at least once";
}

}  // namespace
