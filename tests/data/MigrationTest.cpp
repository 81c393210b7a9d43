// The one-time copy of the older version's stored settings into a new save store.
#include <gtest/gtest.h>

#include "SaveStoreFixture.h"
#include "engine/prefs/Prefs.h"
#include "startup/Wiring.h"
#include "support/EngineFixture.h"
#include "tables/ConstUnitLevel.h"
#include "tables/Table_LichenBeiData.h"
#include "tables/Table_icon.h"

namespace {

// Fills a settings store of the older version, opens a new save store and checks which keys
// arrive. The copy happens while the store is opened and only when it has no file yet, so the
// older values and their source must be in place before Open; for this reason SetUp does not open
// the store itself. Restart hands over the same source and opens again, which shows whether a
// second copy takes place. A last test leaves the source at its default, the running application's
// own settings.
class Migration : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        SaveDataManager::SetOlderSettings(&older);
    }
    void Restart() {
        Startup::ResetLayers();
        // Handed over again after the reset and before Open, so that a start which does copy finds
        // the older settings.
        SaveDataManager::SetOlderSettings(&older);
        Open();
    }
    engine::PrefsStore older{std::filesystem::path{}};
};

TEST_F(Migration, AFirstStartWithoutOlderSettingsWritesAnEmptyStoreAtOnce) {
    Open();
    // The file must exist even when there was nothing to copy, because its presence keeps later
    // starts from copying.
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(SaveDataManager::KeyCount(), 0u);
    EXPECT_EQ(PlayerData::Instance().MaxChapter, 1);
}

TEST_F(Migration, EveryListedKeyIsCopiedWithItsKindAndNothingElse) {
    // Kinds are numbered from 0, so the last valid per-kind key ends in the kind count less one.
    // Together with low numbers, the keys built from it test both ends of the range.
    const int lastKind = Const::MaxUnitLevel() - 1;
    const int lastPhoto = Table_icon::Rows()[Table_icon::Rows().Count() - 1].second.photoId;
    struct IntKey {
        std::string key;
        int value;
    };
    const std::vector<IntKey> ints{{"skillSelectable", -1},
                                   {"MiningInit", 1},
                                   {"population_lv1", 6},
                                   {"population_lv" + std::to_string(lastKind), 2},
                                   {"playerPhotoLook_" + std::to_string(lastPhoto), 1},
                                   {"playerPhoto", 12},
                                   {"clear_EndlessBaseTowerCount_lv3", 4},
                                   {"UnlockProgress", 0b111},
                                   {"Timeunit_second", 59},
                                   {"getGoldPanelAd", 1},
                                   {"hechengLock_" + std::to_string(lastKind), 1}};
    for (const auto& [key, value] : ints) older.SetInt(key, value);
    older.SetString("coin", "123456789");
    older.SetString("EndlesssBossNowHp", "5000");
    older.SetString("use_day_reward", "{}");
    older.SetFloat("OutputLeft", 0.75f);
    older.SetInt("notListed", 5);
    older.SetString("population_lv2", "7");  // a listed integer key held as text
    older.SetInt("playerName", 3);           // a listed text key held as an integer
    // One past the last kind, so this key is not on the list; the count of keys below would reveal
    // it.
    older.SetString("population_lv" + std::to_string(Const::MaxUnitLevel()), "x");

    Open();
    // -99 is not among the values set above, so a key that was not copied cannot pass by way of
    // the default.
    for (const auto& [key, value] : ints) EXPECT_EQ(SaveDataManager::LoadInt(key, -99), value) << key;
    EXPECT_EQ(SaveDataManager::LoadString("coin", ""), "123456789");
    EXPECT_EQ(SaveDataManager::LoadString("EndlesssBossNowHp", ""), "5000");
    EXPECT_EQ(SaveDataManager::LoadString("use_day_reward", ""), "{}");
    EXPECT_EQ(SaveDataManager::LoadFloat("OutputLeft", 0), 0.75f);
    for (const char* absent : {"notListed", "population_lv2", "playerName"}) EXPECT_FALSE(SaveDataManager::HasKey(absent)) << absent;
    // The four others are coin, EndlesssBossNowHp, use_day_reward and OutputLeft. An exact count
    // also catches a key that nobody thought to name in the loop above.
    EXPECT_EQ(SaveDataManager::KeyCount(), ints.size() + 4);

    // The copy is in the file: the player's values read it after a restart.
    Restart();
    EXPECT_EQ(PlayerData::Instance().Coin, 123456789);
    EXPECT_EQ(PlayerData::Instance().Population[1], 6);
    // The older playerName was an integer and was left behind, so the player has the default name.
    EXPECT_EQ(PlayerData::Instance().GetPlayerName(), "深潜者后裔");
}

TEST_F(Migration, ASecondStartCopiesNothingAgain) {
    older.SetInt("day", 3);
    Open();
    // A changed value and a new key, both set after the first copy: neither may reach the store on
    // the second start.
    older.SetInt("day", 6);
    older.SetInt("dayLoopCnt", 2);
    Restart();
    EXPECT_EQ(SaveDataManager::LoadInt("day", 0), 3);
    EXPECT_FALSE(SaveDataManager::HasKey("dayLoopCnt"));
}

TEST_F(Migration, MilestoneClaimsOfPassedMilestonesOnlyTheLastOneIncluded) {
    const auto& rows = Table_LichenBeiData::Rows();
    for (const auto& [id, row] : rows) {
        // Claims are set for both kinds on every milestone, passed or not, so the copy alone has
        // to choose among them.
        older.SetInt(PlayerData::MilestoneClaimKey(row.chapterLevel, 1).text(), 1);
        older.SetInt(PlayerData::MilestoneClaimKey(row.chapterLevel, 2).text(), 1);
    }
    // Reached exactly the last milestone's point: every earlier one is passed, the last is not.
    const int lastPoint = rows[rows.Count() - 1].second.chapterLevel;
    // A milestone's point packs chapter and level into one number, which is split here into the
    // two keys that hold the player's progress.
    older.SetInt("MaxChapter", Table_LichenBeiData::ChapterOf(lastPoint));
    older.SetInt("NowMaxLevel", Table_LichenBeiData::LevelOf(lastPoint));
    Open();
    for (const auto& [id, row] : rows) {
        // Strictly below: standing exactly on a milestone's point does not count as having passed
        // it.
        const bool passed = row.chapterLevel < lastPoint;
        EXPECT_EQ(SaveDataManager::HasKey(PlayerData::MilestoneClaimKey(row.chapterLevel, 1)), passed) << id;
        // The second claim is copied only for milestones that have an ad reward; without one, the
        // older key stays behind even when the milestone is passed.
        EXPECT_EQ(SaveDataManager::HasKey(PlayerData::MilestoneClaimKey(row.chapterLevel, 2)),
                  passed && row.adRewardCounts.has_value())
            << id;
    }

    // One level further and the last milestone's claim comes along too.
    std::filesystem::remove(File());
    older.SetInt("NowMaxLevel", Table_LichenBeiData::LevelOf(lastPoint) + 1);
    // This start copies again only because the save file was removed above; with the file in place
    // the raised level would have no effect.
    Restart();
    EXPECT_TRUE(SaveDataManager::HasKey(PlayerData::MilestoneClaimKey(lastPoint, 1)));
}

// The same copy from the running application's own stored settings, the default source.
class MigrationFromTheEngine : public EngineFixture {};

TEST_F(MigrationFromTheEngine, ReadsTheApplicationsStoredSettings) {
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    SaveDataManager::ResetForTests();
    // The values go in before Init, which makes the copy. No SetOlderSettings call is made here,
    // so Init has to find the application's settings by itself.
    app().prefs().SetInt("actCnt", 12);
    app().prefs().SetString("sumGetCoin", "77");
    SaveDataManager::Init();
    EXPECT_EQ(SaveDataManager::LoadInt("actCnt", 0), 12);
    EXPECT_EQ(SaveDataManager::LoadString("sumGetCoin", ""), "77");
    SaveDataManager::DeleteKey("actCnt");
    // After the deletion the key is gone from the application's settings as well as from the save
    // store, so a later copy could not bring it back.
    EXPECT_FALSE(app().prefs().HasKey("actCnt"));
    // These settings are shared by the whole process; clearing them keeps this test's data folder
    // from reaching the next test.
    engine::Settings::Clear();
}

}  // namespace
