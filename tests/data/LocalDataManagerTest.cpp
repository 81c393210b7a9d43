// The local data file: first start, round trip, a damaged file; and the path records.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ProgressFixture.h"
#include "data/LocalData.h"
#include "support/OddFiles.h"

namespace {

// Takes LocalDataManager through whole starts and shutdowns against a real file and checks the map
// in memory and the bytes on disk. Start builds a new manager and runs its two start-up passes, so
// calling it again in a test plays the next start of the program. BeforeAllManagerDestroy writes
// the file and Destroy then drops the map, so they are called in that order. The last test needs
// no file: it compares PathData records by their index sums and shared indices.
class LocalDataManagerTest : public ProgressFixture {
protected:
    // A run of the manager's start-up passes.
    static LocalDataManager& Start() {
        LocalDataManager::ResetInstanceForTests();
        LocalDataManager& manager = LocalDataManager::Instance();
        manager.Init();
        manager.OnAllManagerInit();
        return manager;
    }
    static std::string ReadFile(const std::filesystem::path& file) {
        // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
        // string, which differs from the "{}" of an empty map.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(LocalDataManagerTest, AFirstStartHasAnEmptyMapAndShutdownCreatesTheFile) {
    LocalDataManager& manager = Start();
    EXPECT_EQ(manager.FilePath(), Dir() / "LocalData.cfg");
    // Map() itself can be empty-handed, as it is after Destroy; here it must be present and merely
    // hold no entries.
    ASSERT_TRUE(manager.Map());
    EXPECT_TRUE(manager.Map()->empty());
    EXPECT_FALSE(std::filesystem::exists(manager.FilePath()));
    manager.BeforeAllManagerDestroy();
    manager.Destroy();
    EXPECT_FALSE(manager.Map());
    EXPECT_EQ(ReadFile(Dir() / "LocalData.cfg"), "{}");
}

TEST_F(LocalDataManagerTest, EntriesRoundTripThroughTheFile) {
    LocalDataManager& manager = Start();
    manager.Set("count", 5, false);
    manager.Set("name", std::string("深潜者"), false);
    manager.Set("nothing", nullptr, false);
    EXPECT_FALSE(std::filesystem::exists(manager.FilePath()));
    manager.Set("path", std::vector<int>{3, 1, 2}, true);  // written at once
    EXPECT_TRUE(std::filesystem::exists(manager.FilePath()));

    // The first three entries are found too, although they were set with false: the write
    // requested with "path" carries the whole map.
    LocalDataManager& next = Start();
    EXPECT_EQ(next.Get<int>("count", 0), 5);
    EXPECT_EQ(next.Get<std::string>("name", ""), "深潜者");
    EXPECT_EQ(next.Get<std::vector<int>>("path", {}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(next.Get<int>("absent", 7), 7);
    // A stored null is not the same as an absent key: it gives nullopt and leaves the default of 7
    // unused. A value of the wrong type throws, as the next check shows.
    EXPECT_EQ(next.Get<int>("nothing", 7), std::nullopt);
    EXPECT_THROW(next.Get<int>("name", 0), nlohmann::json::type_error);
}

TEST_F(LocalDataManagerTest, ADamagedFileIsKeptAsideAndANewOneWrittenAtShutdown) {
    // Two damaged starts: each damaged file is kept under its own name.
    for (const std::string damaged : {"{\"count\": 5,", "[1, 2"}) {
        {
            // The inner block closes the stream, so the damaged text is fully on disk before the
            // manager starts.
            std::ofstream out(Dir() / "LocalData.cfg", std::ios::binary);
            out << damaged;
        }
        LocalDataManager& manager = Start();
        ASSERT_TRUE(manager.Map());
        EXPECT_TRUE(manager.Map()->empty());
        EXPECT_TRUE(logs.Contains("LocalData.cfg"));
        manager.BeforeAllManagerDestroy();
        EXPECT_EQ(ReadFile(Dir() / "LocalData.cfg"), "{}");
    }
    // The second damaged start takes the next number, so the file kept from the first one is not
    // overwritten.
    EXPECT_EQ(ReadFile(Dir() / "LocalData.cfg.damaged-1"), "{\"count\": 5,");
    EXPECT_EQ(ReadFile(Dir() / "LocalData.cfg.damaged-2"), "[1, 2");
}

// Opened as the save is: a FIFO, a folder, a gigabyte or an endless device at the name is
// logged and set aside at once, and the map starts empty.
TEST_F(LocalDataManagerTest, AFifoAFolderAHugeFileOrADeviceIsKeptAsideUnread) {
    for (const OddFile& kind : kOddFiles) {
        SCOPED_TRACE(kind.name);
        std::filesystem::remove_all(Dir() / "LocalData.cfg");
        // The kept names are freed as well, so that each kind is set aside under number 1 again,
        // where the check below looks for it.
        for (int n = 1; n <= 2; ++n) std::filesystem::remove_all(Dir() / ("LocalData.cfg.damaged-" + std::to_string(n)));
        kind.make(Dir() / "LocalData.cfg");
        logs.Clear();
        LocalDataManager& manager = Start();
        ASSERT_TRUE(manager.Map());
        EXPECT_TRUE(manager.Map()->empty());
        EXPECT_TRUE(logs.Contains("LocalData.cfg cannot be read, starting with an empty map: it " + std::string(kind.logged)))
            << logs.Dump();
        // symlink_status looks at the entry itself and does not follow a link, so whatever was
        // moved aside is found without touching its target.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Dir() / "LocalData.cfg.damaged-1")));
        manager.BeforeAllManagerDestroy();
        EXPECT_EQ(ReadFile(Dir() / "LocalData.cfg"), "{}");
    }
}

TEST_F(LocalDataManagerTest, AFileThatCannotBeWrittenIsLoggedAndIgnored) {
    LocalDataManager& manager = Start();
    // Placed after the start, so only the write meets it. A folder that is not empty can neither
    // be opened as a file nor replaced by renaming one over it.
    std::filesystem::create_directories(Dir() / "LocalData.cfg" / "occupied");
    logs.Clear();
    manager.BeforeAllManagerDestroy();
    EXPECT_TRUE(logs.Contains("cannot be written"));
}

TEST_F(LocalDataManagerTest, PathsAreSimilarWithEqualSumsAndMoreThanFiveSharedIndices) {
    const PathData mine({1, 2, 3, 4, 5, 6, 9});
    // 1 + 2 + 3 + 4 + 5 + 6 + 9 is 30, and the next three paths also add up to 30, so only the
    // shared indices decide between them.
    EXPECT_EQ(mine.IndexSum(), 30);
    EXPECT_FALSE(mine.IsSimilar(PathData({1, 2, 3, 4, 5, 15}))) << "5 shared";
    EXPECT_TRUE(mine.IsSimilar(PathData({1, 2, 3, 4, 5, 6, 9}))) << "7 shared";
    // The index 1 appears six times and each one counts as shared, which makes six, just over the
    // limit of five.
    EXPECT_TRUE(mine.IsSimilar(PathData({1, 1, 1, 1, 1, 1, 24}))) << "repeated indices count each time";
    // Six indices are shared, enough by themselves, but the sum is 31 instead of 30.
    EXPECT_FALSE(mine.IsSimilar(PathData({1, 2, 3, 4, 5, 6, 10}))) << "sums differ";
    EXPECT_EQ(PathData().IndexSum(), 0);
    EXPECT_TRUE(AllPathData().pathList.empty());
}

}  // namespace
