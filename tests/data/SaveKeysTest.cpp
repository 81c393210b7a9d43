// The one list of save keys against files the game wrote before the list existed: every key
// stored there is a key of the list (or of one of its families) with the kind stored, and the
// values read back through the list's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>

#include "SaveStoreFixture.h"
#include "core/SaveKeys.h"
#include "data/SaveDataManager.h"
#include "data/SaveFile.h"

namespace {

const std::filesystem::path kStored = ZORBITS_STORED_SAVES;

SaveKeys::Kind KindOf(const SaveFile::Value& value) {
    if (std::holds_alternative<int>(value)) return SaveKeys::Kind::Int;
    if (std::holds_alternative<float>(value)) return SaveKeys::Kind::Float;
    return SaveKeys::Kind::String;
}

// The entry of the list a stored key belongs to: its own, else the family whose prefix it
// extends; none when the list does not know it.
const SaveKeys::Entry* EntryOf(std::string_view stored) {
    for (const SaveKeys::Entry& entry : SaveKeys::kAll)
        if (!entry.family && entry.text == stored) return &entry;
    for (const SaveKeys::Entry& entry : SaveKeys::kAll)
        if (entry.family && stored.size() > entry.text.size() && stored.starts_with(entry.text)) return &entry;
    return nullptr;
}

SaveFile::Entries Stored(const std::string& name, const TempDir& dir) {
    std::filesystem::copy_file(kStored / name, dir.path() / SaveDataManager::kFileName);
    SaveFile file(dir.path() / SaveDataManager::kFileName, SaveDataManager::kDefaultPassPhrase);
    SaveFile::LoadResult loaded = file.Load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Loaded) << name;
    return loaded.entries;
}

}  // namespace

TEST(SaveKeys, EveryKeyOfAStoredFileIsInTheListWithTheKindStored) {
    for (const char* name : {"start.sav", "heavy.sav"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const SaveFile::Entries entries = Stored(name, dir);
        ASSERT_GT(entries.size(), 20u) << "the stored file holds a played game";
        for (const auto& [key, value] : entries) {
            const SaveKeys::Entry* entry = EntryOf(key);
            ASSERT_NE(entry, nullptr) << "\"" << key << "\" is stored but not in the list";
            EXPECT_EQ(entry->kind, KindOf(value)) << "\"" << key << "\" is stored with another kind";
        }
    }
}

TEST(SaveKeys, EachTextOnceAndNoFamilyTakesInAnotherKey) {
    std::set<std::string_view> texts;
    for (const SaveKeys::Entry& entry : SaveKeys::kAll) {
        EXPECT_FALSE(entry.text.empty());
        EXPECT_TRUE(texts.insert(entry.text).second) << "\"" << entry.text << "\" is in the list twice";
    }
    // A key that began with a family's prefix would be read as a member of that family.
    for (const SaveKeys::Entry& family : SaveKeys::kAll) {
        if (!family.family) continue;
        for (const SaveKeys::Entry& entry : SaveKeys::kAll) {
            if (&entry == &family) continue;
            EXPECT_FALSE(entry.text.size() > family.text.size() && entry.text.starts_with(family.text) &&
                         entry.text.substr(family.text.size()).find_first_not_of("0123456789_") == std::string_view::npos)
                << "\"" << entry.text << "\" reads as a member of \"" << family.text << "\"";
        }
    }
}

class StoredSave : public SaveStoreFixture {};

TEST_F(StoredSave, AFileOfAnEarlierBuildReadsBackThroughTheList) {
    std::filesystem::copy_file(kStored / "heavy.sav", File());
    Open();
    // The seeded player: in chapter 8 with a full board of 16, past the first play and the
    // tutorial, last on the battle screen.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::chapter, 0), 8);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::level, 0), 1);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::HavebaseTowerCount, 0), 15);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::FirstGame, 1), 0);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::TutorialStep, 0), 99001);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::Nowpanle, 0), 1);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::population_lv(1), 0), 1);
    EXPECT_EQ(SaveDataManager::LoadString(SaveKeys::towerArray, ""), "[[1,2,1,2],[2,1,2,1],[1,2,1,2],[2,1,2,1]]");
}
