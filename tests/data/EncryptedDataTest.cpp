// The stored collection forms, compared as parsed JSON, and what damaged stored forms give.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveStoreFixture.h"
#include "data/EncryptedData.h"
#include "tables/ConstUnitLevel.h"

using nlohmann::json;

namespace {

// Saves collections through EncryptedData and checks both halves of each round trip: the JSON text
// left in the save store, and the value the matching load gives back. Damaged or outdated forms
// are planted with SaveDataManager::SaveString, which bypasses the encoders, and then loaded the
// normal way. SetUp opens the store once the base fixture is ready, so a test can save from its
// first line. Stored reads the raw text under a key, and an absent key becomes JSON null, which
// shows as a failed comparison instead of a parse error.
class EncryptedDataTest : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        Open();
    }
    static json Stored(const SaveKeys::StringName& key) { return json::parse(SaveDataManager::LoadString(key, "null")); }
};

TEST_F(EncryptedDataTest, IntArraysHoldOneSlotPerKindIncludingSlotZero) {
    const auto n = static_cast<std::size_t>(Const::MaxUnitLevel());
    std::vector<int> values(n);
    // Slot i holds i * 3, so slots 0, 1 and 2 hold 0, 3 and 6. Different values reveal an array
    // that was shifted by one or reordered; equal ones would hide it.
    for (std::size_t i = 0; i < n; ++i) values[i] = static_cast<int>(i * 3);
    EncryptedData::SaveIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr, values);
    EXPECT_EQ(Stored(SaveKeys::Endless_BaseTowerCount_BestSave_arr), json(values));
    EXPECT_EQ(EncryptedData::LoadIntArray(SaveKeys::Endless_BaseTowerCount_BestSave_arr), values);

    EncryptedData::SaveIntArray(SaveKeys::buffArray, {4, 5});
    EXPECT_EQ(Stored(SaveKeys::buffArray).size(), n) << "padded with zeros to every kind";
    // This test never saves artifactArray: an absent key loads as n zeros, not as an empty vector,
    // so callers can index it by kind.
    EXPECT_EQ(EncryptedData::LoadIntArray(SaveKeys::artifactArray), std::vector<int>(n, 0));
}

TEST_F(EncryptedDataTest, ShorterLongerAndDamagedStoredArrays) {
    const auto n = static_cast<std::size_t>(Const::MaxUnitLevel());
    SaveDataManager::SaveString(SaveKeys::towerArray, "[7,8]");
    std::vector<int> expected(n, 0);
    // The stored values fill the first slots and the remaining ones stay 0, so "[7,8]" loads as 7,
    // 8, 0, 0 and so on up to n.
    expected[0] = 7;
    expected[1] = 8;
    EXPECT_EQ(EncryptedData::LoadIntArray(SaveKeys::towerArray), expected);

    // Written when the unit table had more kinds: cut to the kinds that exist, never past them.
    json longer = json::array();
    for (std::size_t i = 0; i < n + 5; ++i) longer.push_back(1);
    SaveDataManager::SaveString(SaveKeys::atkLevelArray, longer.dump());
    EXPECT_EQ(EncryptedData::LoadIntArray(SaveKeys::atkLevelArray), std::vector<int>(n, 1));
    // The five surplus entries produce one warning together, not one each.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "dropped"), 1u);

    // One text breaks off in the middle; the other two are valid JSON but an object and a string
    // where an array belongs. Each loads as n zeros, the same as an absent key, and no parse error
    // reaches the caller.
    for (const char* bad : {"[1,", "{\"x\":1}", "\"text\""}) {
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray, bad);
        EXPECT_EQ(EncryptedData::LoadIntArray(SaveKeys::Endless_towerArray), std::vector<int>(n, 0)) << bad;
    }
}

TEST_F(EncryptedDataTest, UnitAndTechLevelMapsUseDecimalAndValueNames) {
    // An empty map is written as {}, so the key exists afterwards; it is not skipped.
    EncryptedData::SaveUnitLevels({});
    EXPECT_EQ(Stored(SaveKeys::towerUid2Level), json::object());
    EncryptedData::SaveUnitLevels({{1, 2}, {5, 1}});
    EXPECT_EQ(Stored(SaveKeys::towerUid2Level), json::parse(R"({"1":2,"5":1})"));
    EXPECT_EQ(EncryptedData::LoadUnitLevels(), (std::map<int, int>{{1, 2}, {5, 1}}));

    // The value 4 goes under its decimal text while Atk goes under its name, so the loader has to
    // understand both kinds of key within one object.
    EncryptedData::SaveTechLevels(SaveKeys::techType2Level, {{TechniqueType::Atk, 2}, {static_cast<TechniqueType>(4), 1}});
    EXPECT_EQ(Stored(SaveKeys::techType2Level), json::parse(R"({"Atk":2,"4":1})"));
    const auto tech = EncryptedData::LoadTechLevels(SaveKeys::techType2Level);
    EXPECT_EQ(tech.at(TechniqueType::Atk), 2);
    EXPECT_EQ(tech.at(static_cast<TechniqueType>(4)), 1);

    EncryptedData::SaveRankTechLevels(SaveKeys::rankEndless_techType2Level, {{RankEndlessTechniqueType::doubleShoot, 3}});
    EXPECT_EQ(Stored(SaveKeys::rankEndless_techType2Level), json::parse(R"({"doubleShoot":3})"));
    EXPECT_EQ(EncryptedData::LoadRankTechLevels(SaveKeys::rankEndless_techType2Level).at(RankEndlessTechniqueType::doubleShoot), 3);

    // Entries that are not understood are left out; the rest are kept.
    SaveDataManager::SaveString(SaveKeys::techType2Level, R"({"Crit":4,"Laser":2,"Speed":"x"})");
    // Laser has a usable level, so it is its name that is not recognised; Speed holds text where a
    // number belongs. Neither costs Crit its entry.
    EXPECT_EQ(EncryptedData::LoadTechLevels(SaveKeys::techType2Level), (std::map<TechniqueType, int>{{TechniqueType::Crit, 4}}));
    EXPECT_TRUE(EncryptedData::LoadTechLevels(SaveKeys::tmep_techType2Level).empty());
}

TEST_F(EncryptedDataTest, DamageBonusGrid) {
    EXPECT_FALSE(SaveDataManager::HasKey("RankEndless_addDpsArray"));
    EncryptedData::SaveDpsAddGrid(nullptr);
    EXPECT_FALSE(SaveDataManager::HasKey("RankEndless_addDpsArray")) << "none stores nothing";

    const DpsAddGrid empty{};
    EncryptedData::SaveDpsAddGrid(&empty);
    // The cells of this grid hold no list, yet they are written as empty arrays. The difference
    // between "no list" and "empty list" is therefore lost on saving, and the load below gives
    // empty lists.
    EXPECT_EQ(Stored(SaveKeys::RankEndless_addDpsArray), json::parse("[[[],[],[],[]],[[],[],[],[]],[[],[],[],[]],[[],[],[],[]]]"));
    for (const auto& row : EncryptedData::LoadDpsAddGrid())
        for (const auto& cell : row) EXPECT_EQ(cell, std::vector<Encrypted_RankDpsAddData>{});

    DpsAddGrid grid{};
    // 5000000000 does not fit into 32 bits, so narrowing the value on the way out or back would
    // show up in the comparisons below.
    grid[1][2] = std::vector<Encrypted_RankDpsAddData>{{5000000000, 2}, {7, 1}};
    EncryptedData::SaveDpsAddGrid(&grid);
    const json stored = Stored(SaveKeys::RankEndless_addDpsArray);
    EXPECT_EQ(stored[1][2], json::parse(R"([{"value":5000000000,"count":2},{"value":7,"count":1}])"));
    const DpsAddGrid back = EncryptedData::LoadDpsAddGrid();
    EXPECT_EQ(back[1][2], grid[1][2]);
    EXPECT_TRUE(logs.Contains("load = "));

    // A null cell loads as an empty list; a stored null (or no key) as cells without lists.
    SaveDataManager::SaveString("RankEndless_addDpsArray", "[[null,[],[],[]],[[],[],[],[]],[[],[],[],[]],[[],[],[],[]]]");
    EXPECT_EQ(EncryptedData::LoadDpsAddGrid()[0][0], std::vector<Encrypted_RankDpsAddData>{});
    SaveDataManager::SaveString("RankEndless_addDpsArray", "null");
    EXPECT_FALSE(EncryptedData::LoadDpsAddGrid()[0][0].has_value());
    SaveDataManager::SaveString("RankEndless_addDpsArray", "[[1]]");
    // The text parses, but a number stands where a cell's list belongs and most rows are absent.
    // The load does not throw, and the far corner comes back without a list.
    EXPECT_FALSE(EncryptedData::LoadDpsAddGrid()[3][3].has_value());
}

}  // namespace
