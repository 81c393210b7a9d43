// The save store: values survive a flush and a restart, the file is written only at flushes,
// it is sealed, and damaged files or a kill during a flush never cost the last good progress.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "SaveStoreFixture.h"
#include "core/LockUtility.h"
#include "data/SaveFile.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/prefs/Prefs.h"
#include "startup/Wiring.h"
#include "ui/dialogs/SaveProblemNotice.h"

namespace {

class SaveStore : public SaveStoreFixture {};

// The sealed text is, byte for byte, what the JSON library's tree of the store dumps (the
// form every saved file has), and reads back as the same store.
TEST(SaveText, IsTheJsonLibrarysDumpOfTheStoresTree) {
    SaveFile::Entries entries;
    const std::string texts[] = {"", "plain", "引号\"与反斜杠\\", "\b\f\n\r\t", std::string("\x01\x1f\x7f", 3),
                                 "emoji 🐙 and é", R"({"1":0,"2":3})", std::string(300, 'x')};
    int n = 0;
    for (const std::string& text : texts) {
        entries["text" + std::to_string(n++)] = text;
        entries[text + "#key"] = n;
    }
    const float floats[] = {0.0f, -0.0f, 0.25f, 0.1f, -3.0f, 1e20f, 1.17549435e-38f, 123456.789f};
    for (const float f : floats) entries["float" + std::to_string(n++)] = f;
    const int ints[] = {0, -1, 2147483647, -2147483647 - 1};
    for (const int i : ints) entries["int" + std::to_string(n++)] = i;

    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) all[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) all[key] = {{"float", *f}};
        else all[key] = {{"text", std::get<std::string>(value)}};
    }
    EXPECT_EQ(SaveFile::Text(entries), (nlohmann::json{{"entries", std::move(all)}}.dump()));
    // The flat copy a flush off the frame writes says the same, byte for byte.
    EXPECT_EQ(SaveFile::Text(SaveFile::Snapshot(entries)), SaveFile::Text(entries));
    EXPECT_EQ(SaveFile::Text(SaveFile::Snapshot(SaveFile::Entries{})), SaveFile::Text(SaveFile::Entries{}));

    SaveFile file("unused.sav", "phrase");
    std::string problem;
    const auto back = file.Open(file.Seal(entries), &problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, entries);

    for (const std::string& bad : {std::string("\xff"), std::string("\xc3"), std::string("\xed\xa0\x80")}) {
        EXPECT_THROW(SaveFile::Text({{"key", bad}}), std::exception) << "a text that is not UTF-8";
        EXPECT_THROW(SaveFile::Text({{bad, 1}}), std::exception) << "a key that is not UTF-8";
        EXPECT_THROW(SaveFile::Text(SaveFile::Snapshot(SaveFile::Entries{{"key", bad}})), std::exception) << "a copied text that is not UTF-8";
        EXPECT_THROW(SaveFile::Text(SaveFile::Snapshot(SaveFile::Entries{{bad, 1}})), std::exception) << "a copied key that is not UTF-8";
    }
}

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

TEST_F(SaveStore, TheLocksGoThroughTheStoreOnceItIsOpen) {
    EXPECT_TRUE(LockUtility::PerformOnceEver("before-open", [] {}));  // the run's memory only
    Open();
    EXPECT_FALSE(SaveDataManager::HasKey("LockPermanentbefore-open"));
    EXPECT_TRUE(LockUtility::PerformOnceEver("tutorial", [] {}));
    ASSERT_TRUE(SaveDataManager::Flush());

    Restart();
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

// A store sealed correctly but under a round count this program never writes: its header was
// changed, and trusting it would let one flipped bit cost seconds of key derivation.
std::string SealedWithRounds(std::uint32_t rounds) {
    engine::Bytes header(SaveFile::kHeaderSize, 0);
    std::memcpy(header.data(), "ZSAV", 4);
    header[4] = 1;
    for (int i = 0; i < 4; ++i) header[8 + i] = static_cast<std::uint8_t>(rounds >> (8 * i));
    const engine::Bytes salt = engine::SecureRandom::Draw(SaveFile::kSaltSize);
    const engine::Bytes nonce = engine::SecureRandom::Draw(engine::Aes::kGcmNonceSize);
    std::copy(salt.begin(), salt.end(), header.begin() + 12);
    std::copy(nonce.begin(), nonce.end(), header.begin() + 28);
    const engine::Bytes key = engine::Pbkdf2::HmacSha256(SaveDataManager::kDefaultPassPhrase, salt,
                                                        static_cast<int>(rounds), engine::Aes::kKeySize);
    const engine::Bytes sealed =
        engine::Aes::SealGcm(key, nonce, engine::BytesOf(R"({"entries":{"coin":{"int":99}}})"), header);
    std::string bytes(header.begin(), header.end());
    bytes.append(sealed.begin(), sealed.end());
    return bytes;
}

TEST_F(DamagedSave, TruncatedOrAlteredFilesKeepTheLastGoodProgress) {
    const std::string good = ReadBytes(File());
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;
    std::string header = good;
    header[9] ^= 0x01;  // the iteration count, covered by the tag
    for (const std::string& bad : {good.substr(0, good.size() / 2), std::string(), flipped, header,
                                   std::string("{\"entries\":{}}"), good.substr(0, 30),
                                   SealedWithRounds(SaveFile::kIterations + 1), SealedWithRounds(1)}) {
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

TEST_F(DamagedSave, AFolderAtTheMainNameIsADamagedFileAndTheBackupIsLoaded) {
    std::filesystem::remove(File());
    std::filesystem::create_directories(File() / "inside");
    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 5);
    ASSERT_TRUE(SaveDataManager::HasLoadProblem());
    EXPECT_TRUE(SaveDataManager::GetLoadProblem().restoredFromBackup);
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".damaged-1/inside"));
    ASSERT_TRUE(SaveDataManager::Flush());
    Restart();
    EXPECT_FALSE(SaveDataManager::HasLoadProblem());
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 5);
}

// --- what the player is told ---

TEST_F(DamagedSave, TheRestoredOlderCopyIsOneNoticeNamingTheKeptFile) {
    WriteBytes(File(), "garbage");
    Restart();
    const SaveDataManager::Notice* notice = SaveDataManager::PendingNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind, SaveDataManager::NoticeKind::RestoredFromOlderCopy);
    ASSERT_EQ(notice->setAside.size(), 1u);
    EXPECT_EQ(notice->setAside[0].filename(), std::string(SaveDataManager::kFileName) + ".damaged-1");
    SaveDataManager::NoticeShown();
    EXPECT_EQ(SaveDataManager::PendingNotice(), nullptr);
    ASSERT_TRUE(SaveDataManager::Flush());
    EXPECT_EQ(SaveDataManager::PendingNotice(), nullptr);
    Restart();
    EXPECT_EQ(SaveDataManager::PendingNotice(), nullptr) << "told once: the next start is clean";
}

// The main file damaged beside the complete copy of a write cut off before its rename: that
// copy is the newest progress, and the player is told so, not that an older one came back.
TEST_F(DamagedSave, TheNewestCopyUnderTheTemporaryNameIsToldAsTheLatestProgress) {
    SaveFile writer(Dir() / "elsewhere.sav", SaveDataManager::kDefaultPassPhrase);
    ASSERT_TRUE(writer.Write({{"coin", 9}}));
    std::filesystem::rename(Dir() / "elsewhere.sav", File().string() + ".tmp");
    WriteBytes(File(), "garbage");
    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 9);
    const SaveDataManager::Notice* notice = SaveDataManager::PendingNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind, SaveDataManager::NoticeKind::RestoredFromNewestCopy);
    EXPECT_EQ(SaveProblemNotice::MessageFor(*notice),
              "存档文件无法读取。\n已恢复为最近一次保存的进度。\n损坏的文件已另存为：SaveFile.sav.damaged-1");
}

// Only the backup is left (the main file deleted, or lost with its folder entry): the older
// copy loads, and the player is told so, as after any other restore.
TEST_F(DamagedSave, OnlyTheBackupLeftIsToldAsARestore) {
    std::filesystem::remove(File());
    logs.Clear();
    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 5);
    ASSERT_TRUE(SaveDataManager::HasLoadProblem());
    EXPECT_TRUE(SaveDataManager::GetLoadProblem().restoredFromBackup);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "is missing"), 1u) << logs.Dump();
    const SaveDataManager::Notice* notice = SaveDataManager::PendingNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind, SaveDataManager::NoticeKind::RestoredFromOlderCopy);
    EXPECT_TRUE(notice->setAside.empty());
}

// A main file far larger than any store is set aside before a byte of it is read (a sparse
// file costs no disk), and the backup is loaded.
TEST_F(DamagedSave, AHugeMainFileIsSetAsideUnreadAndTheBackupLoaded) {
    std::filesystem::resize_file(File(), std::uintmax_t{4} << 30);
    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 5);
    ASSERT_TRUE(SaveDataManager::HasLoadProblem());
    EXPECT_NE(SaveDataManager::GetLoadProblem().message.find("is larger than"), std::string::npos)
        << SaveDataManager::GetLoadProblem().message;
    ASSERT_EQ(SaveDataManager::GetLoadProblem().setAside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(SaveDataManager::GetLoadProblem().setAside[0]), std::uintmax_t{4} << 30);
    std::filesystem::remove(SaveDataManager::GetLoadProblem().setAside[0]);
}

TEST_F(DamagedSave, ANewStoreBesideDamagedFilesIsANotice) {
    WriteBytes(File(), "garbage");
    WriteBytes(Backup(), "garbage too");
    Restart();
    const SaveDataManager::Notice* notice = SaveDataManager::PendingNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind, SaveDataManager::NoticeKind::NewStoreBesideDamaged);
    EXPECT_EQ(notice->setAside.size(), 2u);
}

TEST_F(SaveStore, AFailingFlushIsOneNoticeUntilAFlushSucceedsAgain) {
    Open();
    SaveDataManager::SaveInt("coin", 1);
    ASSERT_TRUE(SaveDataManager::Flush());
    // A folder at the file's name cannot be replaced by a file (works for root too).
    std::filesystem::path moved = Dir() / "good.sav";
    std::filesystem::rename(File(), moved);
    std::filesystem::create_directories(File() / "in-the-way");
    EXPECT_FALSE(SaveDataManager::Flush());
    EXPECT_FALSE(SaveDataManager::Flush());
    ASSERT_NE(SaveDataManager::PendingNotice(), nullptr);
    EXPECT_EQ(SaveDataManager::PendingNotice()->kind, SaveDataManager::NoticeKind::FlushFailed);
    SaveDataManager::NoticeShown();
    EXPECT_FALSE(SaveDataManager::Flush());
    EXPECT_EQ(SaveDataManager::PendingNotice(), nullptr) << "the same failure is not told twice";

    std::filesystem::remove_all(File());
    ASSERT_TRUE(SaveDataManager::Flush());
    std::filesystem::remove(File());
    std::filesystem::create_directories(File() / "in-the-way");
    EXPECT_FALSE(SaveDataManager::Flush());
    ASSERT_NE(SaveDataManager::PendingNotice(), nullptr) << "a new failure after a good flush";
}

TEST_F(SaveStore, AFirstFlushIntoAnUnwritableFolderIsANotice) {
    WriteBytes(Dir() / "not-a-folder", "x");
    engine::Settings::Set(engine::Settings::kDataDir, (Dir() / "not-a-folder" / "data").string());
    Open();
    ASSERT_NE(SaveDataManager::PendingNotice(), nullptr);
    EXPECT_EQ(SaveDataManager::PendingNotice()->kind, SaveDataManager::NoticeKind::FlushFailed);
}

// --- the flush that leaves the frame ---

// The autosave's copy is written by another thread: the caller goes on while the disk works,
// and what it changes after the call waits for the next flush.
TEST_F(SaveStore, AnOffFrameFlushReturnsBeforeTheDiskAndWritesTheStoreAsItStoodAtTheCall) {
    Open();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex gate;
    std::condition_variable opened;
    bool released = false;
    std::atomic<bool> onMainThread{false}, reachedDisk{false};
    SaveFile::s_stepForTests = [&](std::string_view step) {
        if (step != "written") return;
        if (std::this_thread::get_id() == mainThread) {
            onMainThread = true;
            return;
        }
        reachedDisk = true;
        std::unique_lock lock(gate);
        opened.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
    };
    SaveDataManager::SaveInt("coin", 1);
    SaveDataManager::FlushOffFrame();
    SaveDataManager::SaveInt("coin", 2);
    EXPECT_TRUE(SaveDataManager::WritesInFlight());
    {
        std::lock_guard lock(gate);
        released = true;
    }
    opened.notify_all();
    EXPECT_TRUE(SaveDataManager::WaitForWrites());
    SaveFile::s_stepForTests = nullptr;
    EXPECT_FALSE(onMainThread) << "the write ran on the caller's thread";
    EXPECT_TRUE(reachedDisk);
    EXPECT_FALSE(SaveDataManager::WritesInFlight());

    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 1);
}

// A flush made while an older copy waits for the writer leaves the newer state on disk.
TEST_F(SaveStore, AFlushAfterAnOffFrameFlushLeavesTheNewerStoreOnDisk) {
    Open();
    for (int coin = 1; coin <= 20; ++coin) {
        SaveDataManager::SaveInt("coin", coin);
        SaveDataManager::FlushOffFrame();
    }
    SaveDataManager::SaveInt("coin", 21);
    ASSERT_TRUE(SaveDataManager::Flush());
    EXPECT_FALSE(SaveDataManager::WritesInFlight()) << "no writer outlives a flush";
    SaveDataManager::WaitForWrites();

    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 21);
}

TEST_F(SaveStore, AFailingOffFrameFlushIsTheSameNoticeOnTheMainThread) {
    Open();
    ASSERT_EQ(SaveDataManager::PendingNotice(), nullptr);
    std::filesystem::remove(File());
    std::filesystem::create_directories(File() / "in-the-way");
    SaveDataManager::FlushOffFrame();
    EXPECT_FALSE(SaveDataManager::WaitForWrites());
    ASSERT_NE(SaveDataManager::PendingNotice(), nullptr);
    EXPECT_EQ(SaveDataManager::PendingNotice()->kind, SaveDataManager::NoticeKind::FlushFailed);
    SaveDataManager::NoticeShown();
    SaveDataManager::FlushOffFrame();
    SaveDataManager::WaitForWrites();
    EXPECT_EQ(SaveDataManager::PendingNotice(), nullptr) << "the same failure is not told twice";

    std::filesystem::remove_all(File());
    SaveDataManager::FlushOffFrame();
    EXPECT_TRUE(SaveDataManager::WaitForWrites());
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
}

// --- a kill in the middle of flushes ---

// Both flushes: the one made on the caller's thread and the one handed to the writer thread.
class KilledFlushes : public SaveStoreFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledFlushes, NeverLeaveAnUnreadableSave) {
    const bool offFrame = GetParam();
    Open();
    std::mt19937 draw(7);
    int lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        // Every fifth round is a first start in an empty folder, and its child is killed from
        // the moment it opens the store: the kill can land in the very first flush, the next
        // round's child then starts from what that left and is killed again.
        const bool firstStart = round % 5 == 0;
        if (firstStart) {
            Startup::ResetLayers();
            std::filesystem::remove_all(Dir());
            std::filesystem::create_directories(Dir());
            lastSeen = 0;
        }
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(ready[0]);
            // The child is a game that flushes over and over, with two keys that must agree.
            Startup::ResetLayers();
            if (firstStart && ::write(ready[1], "r", 1) != 1) _exit(1);
            SaveDataManager::Init();
            int n = SaveDataManager::LoadInt("n", 0);
            for (int i = 0; i < 200; ++i) SaveDataManager::SaveString("pad" + std::to_string(i), std::string(64, 'p'));
            for (bool told = firstStart;; told = true) {
                ++n;
                SaveDataManager::SaveInt("n", n);
                SaveDataManager::SaveInt("n_copy", n);
                if (offFrame) {
                    SaveDataManager::FlushOffFrame();
                    // Copies are handed over faster than they are written; a short wait lets
                    // many of them reach the disk, so kills land in every step of a write.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                } else {
                    SaveDataManager::Flush();
                }
                // After the first flush the parent starts its clock, so that every kill lands
                // among flushes whatever the start-up costs. That first one is waited for: a
                // writer thread on a loaded machine may not have finished any write yet.
                if (!told) SaveDataManager::WaitForWrites();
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

INSTANTIATE_TEST_SUITE_P(SaveStore, KilledFlushes, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OffTheFrame" : "OnTheCallersThread";
                         });

// Runs `game` in a child process that ends as by `kill -9` at the `killAt` step of its first
// write of the save file (never, when empty). What the child read at its start comes back.
int RunKilledAt(const std::string& killAt, const std::function<void(int)>& game,
                const std::function<int()>& readAtStart) {
    int report[2];
    if (::pipe(report) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        ::close(report[0]);
        SaveFile::s_stepForTests = [killAt](std::string_view step) {
            if (step == killAt) ::raise(SIGKILL);
        };
        const int seen = readAtStart();
        if (::write(report[1], &seen, sizeof seen) != sizeof seen) _exit(1);
        game(seen);
        _exit(0);
    }
    ::close(report[1]);
    int seen = -1;
    if (::read(report[0], &seen, sizeof seen) != sizeof seen) seen = -1;
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return seen;
}

// The first start's flush (made by the migration) is killed at each of its steps, then the
// second start's first flush at each of its steps: whatever complete copy the first left is
// never lost by the second.
TEST_F(SaveStore, KillDuringTheFirstFlushAndAgainDuringTheNextLosesNoProgress) {
    const std::vector<std::string> steps = {"created", "written", "synced", "backed-up", "renamed", ""};
    for (const std::string& first : steps) {
        for (const std::string& second : steps) {
            SCOPED_TRACE("first killed at \"" + first + "\", second at \"" + second + "\"");
            Startup::ResetLayers();
            std::filesystem::remove_all(Dir());
            std::filesystem::create_directories(Dir());

            // The first start: the older settings hold 42 diamonds, copied by its first flush.
            RunKilledAt(
                first, [](int) {},
                [this] {
                    Startup::ResetLayers();
                    static engine::PrefsStore older{std::filesystem::path{}};
                    older.SetInt("diamond", 42);
                    SaveDataManager::SetOlderSettings(&older);
                    SaveDataManager::Init();
                    return SaveDataManager::LoadInt("diamond", 0);
                });
            // The second start reads what is there and adds one.
            const int reported = RunKilledAt(
                second,
                [](int diamonds) {
                    SaveDataManager::SaveInt("diamond", diamonds + 1);
                    SaveDataManager::Flush();
                },
                [this] {
                    Startup::ResetLayers();
                    SaveDataManager::Init();
                    return SaveDataManager::LoadInt("diamond", 0);
                });
            // Nothing came back when the second start died in its own first flush: only a start
            // that found no store writes during Init.
            const int seen = std::max(reported, 0);
            if (first == "backed-up" || first == "renamed" || first.empty()) {
                EXPECT_EQ(seen, 42) << "the first start's complete copy";
            }

            Restart();
            EXPECT_FALSE(SaveDataManager::HasLoadProblem()) << SaveDataManager::GetLoadProblem().message;
            const int now = SaveDataManager::LoadInt("diamond", 0);
            EXPECT_GE(now, seen) << "progress the second start had read was lost";
            if (reported >= 0 && (second == "renamed" || second.empty())) {
                EXPECT_EQ(now, seen + 1);
            }
            EXPECT_TRUE(std::filesystem::exists(File()) || seen == 0);
            EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp")) << "a loaded copy is the main file";
        }
    }
}

TEST_F(SaveStore, ACopyLeftOnlyUnderTheTemporaryNameBecomesTheMainFileAtOnce) {
    SaveFile writer(Dir() / "elsewhere.sav", SaveDataManager::kDefaultPassPhrase);
    ASSERT_TRUE(writer.Write({{"coin", 9}}));
    std::filesystem::rename(Dir() / "elsewhere.sav", File().string() + ".tmp");
    Open();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 9);
    EXPECT_FALSE(SaveDataManager::HasLoadProblem());
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(SaveStore, ALinkAtTheTemporaryNameIsNeverFollowed) {
    Open();
    const auto victim = Dir() / "victim.txt";
    WriteBytes(victim, "not the game's");
    std::filesystem::create_symlink(victim, File().string() + ".tmp");
    SaveDataManager::SaveInt("coin", 3);
    ASSERT_TRUE(SaveDataManager::Flush());
    EXPECT_EQ(ReadBytes(victim), "not the game's");
    SaveDataManager::SaveInt("coin", 4);
    ASSERT_TRUE(SaveDataManager::Flush());
    EXPECT_EQ(ReadBytes(victim), "not the game's");
    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("coin", 0), 4);
    EXPECT_EQ(ReadBytes(victim), "not the game's");
}

TEST_F(SaveStore, AFolderAtTheBackupsNameIsKeptAsideAndBackupsGoOn) {
    Open();
    std::filesystem::create_directories(Backup() / "inside");
    SaveDataManager::SaveInt("coin", 1);
    ASSERT_TRUE(SaveDataManager::Flush());
    SaveDataManager::SaveInt("coin", 2);
    ASSERT_TRUE(SaveDataManager::Flush());
    ASSERT_TRUE(std::filesystem::is_regular_file(Backup()));
    EXPECT_TRUE(std::filesystem::exists(Backup().string() + ".damaged-1/inside")) << "what was there is kept";
    SaveFile backup(Backup(), SaveDataManager::kDefaultPassPhrase);
    const auto result = backup.Load();
    ASSERT_EQ(result.status, SaveFile::LoadStatus::Loaded);
    EXPECT_EQ(std::get<int>(result.entries.at("coin")), 1);
}

}  // namespace
