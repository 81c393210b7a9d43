// The player's values: defaults of a new player, caps and floors, sign-in days, chapter
// progress with its feature unlocks, red dots and avatars, and damaged stored values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

#include "SaveStoreFixture.h"
#include "economy/EconomyManager.h"
#include "quests/QuestFeatureManager.h"
#include "tables/ConstUnitLevel.h"
#include "tables/Table_LichenBeiData.h"
#include "tables/Table_chapterData.h"
#include "tables/Table_everyday.h"
#include "tables/Table_icon.h"

using Core::Events::EventType;
using nlohmann::json;

namespace {

// Opens the store after the base set-up, so each test starts from a player not yet loaded. Tests
// then either act through P(), or write keys with SaveDataManager, reset the instance and let the
// next P() load them.
class PlayerDataTest : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        Open();
    }

    // Looked up on each call, because a reset or Restart() replaces the state behind it; a
    // reference kept from before must not be used afterwards.
    PlayerData& P() { return PlayerData::Instance(); }

    // Counts the raises of an event without arguments while the recorder lives.
    int Count(EventType type) {
        // A lookup with find adds no entry, and an event never raised or never passed to
        // CountEvents reads as 0.
        auto it = m_counts.find(type);
        return it == m_counts.end() ? 0 : it->second;
    }
    void CountEvents(std::initializer_list<EventType> types) {
        // Each listener captures its own copy of t. A type passed twice would have two listeners
        // and count double.
        for (EventType t : types) m_connections.emplace_back(Bus().AddListener(t, [this, t] { ++m_counts[t]; }));
    }
    // The pairs land in the member redDots in the order raised, so tests can check order as well
    // as values. Raises before this call are not recorded.
    std::vector<std::pair<std::string, int>> RecordRedDots() {
        m_connections.emplace_back(
            Bus().AddListener(EventType::UI_redPotShow, [this](const std::string& n, int c) { redDots.emplace_back(n, c); }));
        return {};
    }

    std::vector<std::pair<std::string, int>> redDots;

private:
    std::map<EventType, int> m_counts;
    // Declared last and so destroyed first: the connections go before the map and the vector their
    // listeners write to.
    std::vector<Core::Events::ScopedConnection> m_connections;
};

TEST_F(PlayerDataTest, ANewPlayerStartsWithTheDefaultsAndTheirKeysWritten) {
    PlayerData& p = P();
    EXPECT_EQ(p.Coin, 0);
    EXPECT_EQ(p.TechCoin, 0);
    // The kind is used directly as the index, so the highest one is MaxUnitLevel() - 1.
    EXPECT_EQ(p.Population.size(), static_cast<std::size_t>(Const::MaxUnitLevel()));
    EXPECT_EQ(p.Population[1], 1);
    EXPECT_EQ(p.GetTotalPopulation(), 1);
    EXPECT_EQ(p.MaxChapter, 1);
    EXPECT_EQ(p.NowMaxLevel, 0);
    EXPECT_EQ(p.ActCnt, 30);
    EXPECT_EQ(p.MaxAct, 30);
    EXPECT_EQ(p.Day, 1);
    EXPECT_EQ(p.DayLoopCnt, 1);
    EXPECT_EQ(p.GetRedDot("everydayRedPotGet"), 1);
    EXPECT_EQ(p.GetRedDot("everydayRedPotGetAd"), 1);
    // Read with 0 as the fallback, so the 1 can only come from a stored key and not from the
    // default in memory.
    EXPECT_EQ(SaveDataManager::LoadInt("population_lv1", 0), 1);
    // Parsed before comparing, so key order and spacing in the stored text do not matter.
    EXPECT_EQ(json::parse(SaveDataManager::LoadString("redPot", "")),
              json::parse(R"({"everydayRedPotGet":1,"everydayRedPotGetAd":1})"));
    EXPECT_EQ(json::parse(SaveDataManager::LoadString("player_dayGetCnt", "")),
              json::parse(R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0})"));
    EXPECT_EQ(p.GetPlayerName(), "深潜者后裔");
    EXPECT_EQ(p.GetPhotoId(), 1);
}

TEST_F(PlayerDataTest, CoinsStopAtTheCapCountEarningsAndNeverGoNegative) {
    // Registered ahead of the first AddCoin, since the count checked further down covers every
    // coin call up to that point.
    CountEvents({EventType::UI_OnCoinUpdate});
    PlayerData& p = P();
    p.AddCoin(PlayerData::kCoinCap);
    p.AddCoin(1);
    EXPECT_EQ(p.Coin, PlayerData::kCoinCap);
    // The running total takes the full amount offered, not what fitted: the cap of
    // 2000000000000000000 plus the 1 that Coin had no room for.
    EXPECT_EQ(p.SumGetCoin, BigInteger::Parse("2000000000000000001"));
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::COIN_EARN)->progress, "2000000000000000001");

    p.AddCoin(std::numeric_limits<std::int64_t>::max());  // would wrap
    EXPECT_EQ(p.Coin, PlayerData::kCoinCap);

    p.AddCoin(0);
    // The total is now 11223372036854775808, past the signed 64-bit range, which is why it is a
    // BigInteger while Coin is not. Adding 0 left it unchanged.
    EXPECT_EQ(p.SumGetCoin, BigInteger::Parse("9223372036854775807") + BigInteger::Parse("2000000000000000001"));
    p.SubCoin(PlayerData::kCoinCap - 3);
    // Three coins are left at this point, so adding -5 would give -2 and is floored to 0.
    p.AddCoin(-5);
    EXPECT_EQ(p.Coin, 0);
    // The smallest 64-bit value has no positive counterpart, so negating it overflows. Only the
    // sign of the result is checked.
    p.SubCoin(std::numeric_limits<std::int64_t>::min());  // a negative cost must not wrap either
    EXPECT_GE(p.Coin, 0);
    // Five AddCoin and two SubCoin calls so far; each raises the event once, even the one that
    // adds 0.
    EXPECT_EQ(Count(EventType::UI_OnCoinUpdate), 7);

    p.AddCoin(BigInteger::Pow(10, 30));  // a big amount counts as the 64-bit limit
    EXPECT_EQ(p.Coin, PlayerData::kCoinCap);
    // Spends all but 12, so that the text stored under the key is a short known number.
    p.SubCoin(p.Coin - 12);
    EXPECT_EQ(SaveDataManager::LoadString("coin", ""), "12");
    Restart();
    EXPECT_FALSE(SaveDataManager::HasKey("coin")) << "stored but never flushed: gone with the process";
}

TEST_F(PlayerDataTest, StoredAmountsSurviveAFlushAndARestart) {
    P().AddCoin(1234);
    P().AddTechCoin(BigInteger::Parse("98765432109876543210"));
    P().AddBreakStone(3);
    // The count comes first, then the kind: four Zorbits of kind 5.
    P().AddPopulation(4, 5, true);
    // Restart() keeps only what was flushed, so a failed flush ends the test here instead of
    // failing every comparison below.
    ASSERT_TRUE(SaveDataManager::Flush());
    Restart();
    EXPECT_EQ(P().Coin, 1234);
    EXPECT_EQ(P().SumGetCoin, 1234);
    EXPECT_EQ(P().TechCoin, BigInteger::Parse("98765432109876543210"));
    EXPECT_EQ(P().BreakStone, 3);
    EXPECT_EQ(P().Population[5], 4);
    EXPECT_EQ(P().GetRedDot("hechenData5"), 1);
}

TEST_F(PlayerDataTest, TechCoinsFloorAtZeroAndStonesDoNot) {
    CountEvents({EventType::UI_On_KJ_CoinUpdate, EventType::RefreshStone});
    P().AddTechCoin(10);
    P().SubTechCoin(25);
    EXPECT_EQ(P().TechCoin, 0);
    EXPECT_EQ(SaveDataManager::LoadString("PlayerData_kj_coin", ""), "0");
    // Stones have no floor: 0 - 2 is kept as -2, whereas 10 - 25 tech coins became 0.
    P().SubBreakStone(2);
    EXPECT_EQ(P().BreakStone, -2);
    EXPECT_EQ(Count(EventType::UI_On_KJ_CoinUpdate), 2);
    EXPECT_EQ(Count(EventType::RefreshStone), 1);
}

TEST_F(PlayerDataTest, StaminaIsCappedAtThirtyAndSpendingIsReported) {
    CountEvents({EventType::UI_actCntUpData});
    struct Case {
        int start, add, expected;
    };
    // 28 + 5 = 33 is cut to 30, while 2 - 5 stays at -3 because there is no floor. In the last
    // case a stored 40 is pulled down to 30 even though nothing is added.
    for (const Case c : {Case{28, 5, 30}, Case{30, 1, 30}, Case{10, -3, 7}, Case{2, -5, -3}, Case{40, 0, 30}}) {
        SaveDataManager::SaveInt("actCnt", c.start);
        // Drops the loaded player so that the next P() reads the start value just saved; without
        // it the case would continue from the previous result.
        PlayerData::ResetInstanceForTests();
        P().AddStamina(c.add);
        EXPECT_EQ(P().ActCnt, c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(SaveDataManager::LoadInt("actCnt", 0), c.expected);
    }
    // One raise per case, also where the value stayed at 30.
    EXPECT_EQ(Count(EventType::UI_actCntUpData), 5);
    // Spending 3 then 5 counts 8 towards the stamina achievement.
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::USE_POWER)->progress, "8");
}

TEST_F(PlayerDataTest, TicketsAreSpentOnlyWhenHeld) {
    CountEvents({EventType::UI_AdCardUpData});
    EXPECT_FALSE(P().UseAdCard());
    EXPECT_FALSE(P().UseMopUpCard());
    EXPECT_EQ(Count(EventType::UI_AdCardUpData), 0);
    P().AddAdCard(1);
    P().AddMopUpCard(2);
    EXPECT_TRUE(P().UseAdCard());
    EXPECT_FALSE(P().UseAdCard());
    EXPECT_TRUE(P().UseMopUpCard());
    EXPECT_EQ(P().AdCard, 0);
    EXPECT_EQ(P().MopUpCard, 1);
    EXPECT_EQ(SaveDataManager::LoadInt("playerMopUpCard", -1), 1);
    // Two additions and two successful uses; a refused use raises nothing.
    EXPECT_EQ(Count(EventType::UI_AdCardUpData), 4);
}

TEST_F(PlayerDataTest, TheDayAdvancesAcrossWeeksAndTheLastWeekRepeats) {
    // The table holds one row per day, so whole weeks are its row count divided by 7.
    const int loops = static_cast<int>(Table_everyday::Rows().Count()) / 7;
    // With a single week the first would also be the last, and the step to DayLoopCnt 2 below
    // could not happen.
    ASSERT_GE(loops, 2);
    // Claims are counted under the current day, here day 1, so the zero checked after the week
    // turns shows a real reset.
    P().AddDayGetCount(2);
    for (int step = 0; step < 6; ++step) P().AdvanceDay();
    EXPECT_EQ(P().Day, 7);
    P().AddDayGetCount(1);
    EXPECT_EQ(P().DayGetCnt.at(7), 1);
    P().AdvanceDay();
    EXPECT_EQ(P().Day, 1);
    EXPECT_EQ(P().DayLoopCnt, 2);
    EXPECT_EQ(P().DayGetCnt.at(1), 0) << "a new week counts afresh";
    EXPECT_EQ(P().DayGetCnt.at(7), 0);

    // Day 7 of the last week: the week repeats, its claims zeroed.
    SaveDataManager::SaveInt("day", 7);
    SaveDataManager::SaveInt("dayLoopCnt", loops);
    PlayerData::ResetInstanceForTests();
    P().AddDayGetCount(3);
    P().AdvanceDay();
    EXPECT_EQ(P().Day, 1);
    EXPECT_EQ(P().DayLoopCnt, loops);
    EXPECT_EQ(SaveDataManager::LoadInt("dayLoopCnt", 0), loops);
    // The stored copy must be zeroed too, including the 3 claims just made on day 7; otherwise
    // they would return at the next load.
    EXPECT_EQ(json::parse(SaveDataManager::LoadString("player_dayGetCnt", "")),
              json::parse(R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0})"));
}

TEST_F(PlayerDataTest, ChapterProgressMovesOnlyForTheHighestChapter) {
    const int firstCount = Table_chapterData::Rows().At(1).levelCount;
    P().RecordChapterProgress(1, 4);
    EXPECT_EQ(P().NowMaxLevel, 4);
    P().RecordChapterProgress(1, 2);
    EXPECT_EQ(P().NowMaxLevel, 4) << "never lowered";
    P().RecordChapterProgress(2, 9);
    EXPECT_EQ(P().MaxChapter, 1) << "another chapter changes nothing";
    // A level past the chapter's count finishes it: the next chapter becomes the highest and the
    // level starts again at 0.
    P().RecordChapterProgress(1, firstCount + 1);
    EXPECT_EQ(P().MaxChapter, 2);
    EXPECT_EQ(P().NowMaxLevel, 0);
    EXPECT_EQ(SaveDataManager::LoadInt("MaxChapter", 0), 2);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(SaveDataManager::LoadInt("NowMaxLevel", -1), 0);
    P().RecordChapterProgress(1, 3);
    EXPECT_EQ(P().MaxChapter, 2);
}

TEST_F(PlayerDataTest, ChapterProgressOpensTheFeaturesReachedInOrder) {
    DataManager& features = DataManager::Instance();
    features.Init();
    QuestFeatureManager& quests = QuestFeatureManager::Instance();
    quests.Init();
    EconomyManager::Instance().Init();
    // Makes the given chapter the stored highest first, because RecordChapterProgress ignores any
    // other. The unlock mask is not reset between calls, so features add up.
    auto reach = [&](int chapter, int level) {
        SaveDataManager::SaveInt("MaxChapter", chapter);
        SaveDataManager::SaveInt("NowMaxLevel", 0);
        PlayerData::ResetInstanceForTests();
        P().RecordChapterProgress(chapter, level);
    };
    reach(3, 5);
    EXPECT_EQ(features.UnlockMask(), 0);
    reach(3, 6);
    EXPECT_EQ(features.UnlockMask(), 1 << 1) << "Technology";
    // Jumps from chapter 3 straight to 5, and one call opens both features passed on the way, bits
    // 2 and 3.
    reach(5, 6);
    EXPECT_EQ(features.UnlockMask(), (1 << 1) | (1 << 2) | (1 << 3));
    EXPECT_FALSE(Shop::Goods().empty()) << "the shop data came with MineShop";
    EXPECT_EQ(quests.questManager(), nullptr);
    // Adds bits 4 and 5 to the earlier three. Bit 0 stays clear, and the quest manager exists only
    // from here on.
    reach(6, 6);
    EXPECT_EQ(features.UnlockMask(), 0b111110) << "Quest and Break open together; mining is the tutorial's";
    EXPECT_NE(quests.questManager(), nullptr);
    EXPECT_FALSE(features.IsUnlocked(FunctionType::mining));
    EXPECT_EQ(SaveDataManager::LoadInt("UnlockProgress", 0), 0b111110);
}

TEST_F(PlayerDataTest, AddingZorbitsSetsTheirRedDots) {
    RecordRedDots();
    // Starts at 5 so that the 1 expected below proves the dot is set, not incremented.
    P().RedPot["hechenData3"] = 5;
    // A negative count is neither floored nor skipped: 0 - 1 is kept as -1, and the dots are
    // raised all the same.
    P().AddPopulation(-1, 3, false);
    EXPECT_EQ(P().Population[3], -1);
    EXPECT_EQ(P().GetRedDot("hechenData3"), 1);
    EXPECT_EQ(P().GetRedDot("zhengRunRedPot"), 1);
    EXPECT_EQ(P().GetRedDot("shilianRedPot"), 1);
    const std::vector<std::pair<std::string, int>> expected{{"hechenData3", 1}, {"zhengRunRedPot", 1}, {"shilianRedPot", 1}};
    EXPECT_EQ(redDots, expected);

    redDots.clear();
    P().AddPopulation(2, 3, true);  // the flag leaves "zhengRunRedPot" alone
    EXPECT_EQ(redDots.size(), 2u);
}

TEST_F(PlayerDataTest, AKindOutsideTheArrayIsRefused) {
    // A copy, not a reference, or the comparison at the end would hold whatever changed.
    const std::vector<int> before = P().Population;
    P().AddPopulation(1, 0, false);
    // MaxUnitLevel() equals the array size, so it is the first index past the end.
    P().AddPopulation(1, Const::MaxUnitLevel(), false);
    P().SetPopulation(9, -4);
    EXPECT_EQ(P().Population, before);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no Zorbit kind"), 3u);
}

TEST_F(PlayerDataTest, RedDotOperations) {
    RecordRedDots();
    P().DecRedDot("nothing");
    EXPECT_TRUE(redDots.empty()) << "an absent dot raises nothing";
    EXPECT_FALSE(P().RedPot.count("nothing"));
    P().IncRedDot("MineRedPot");
    P().IncRedDot("MineRedPot");
    P().DecRedDot("MineRedPot");
    P().DecRedDot("MineRedPot");
    P().DecRedDot("MineRedPot");  // at 0: raised with 0 and saved
    P().SetRedDot("tuJianRedPot");
    // Two increments and three decrements: the count stops at 0, yet the third decrement still
    // raises the event.
    const std::vector<std::pair<std::string, int>> expected{{"MineRedPot", 1}, {"MineRedPot", 2}, {"MineRedPot", 1},
                                                            {"MineRedPot", 0}, {"MineRedPot", 0}, {"tuJianRedPot", 1}};
    EXPECT_EQ(redDots, expected);
    EXPECT_EQ(json::parse(SaveDataManager::LoadString("redPot", ""))["MineRedPot"], 0);
}

TEST_F(PlayerDataTest, MilestoneRedDotsCountEveryPassedMilestoneTheLastOneToo) {
    const auto& rows = Table_LichenBeiData::Rows();
    ASSERT_GT(rows.Count(), 0u);
    const auto& last = rows[rows.Count() - 1].second;
    SaveDataManager::SaveInt("MaxChapter", Table_LichenBeiData::ChapterOf(last.chapterLevel));
    // One level past the last milestone, because reaching its exact level does not yet count as
    // passed.
    SaveDataManager::SaveInt("NowMaxLevel", Table_LichenBeiData::LevelOf(last.chapterLevel) + 1);
    PlayerData::ResetInstanceForTests();
    // Every milestone claimed but the last one's free reward.
    for (const auto& [id, row] : rows) {
        // Rows are told apart by address, so both references must point into the table itself.
        // Reward 1 is the free one, shown by "lichengbeiRedPot"; reward 2 belongs to
        // "LiChenNeiAd_RedPot".
        if (&row != &last) SaveDataManager::SaveInt(PlayerData::MilestoneClaimKey(row.chapterLevel, 1), 1);
        SaveDataManager::SaveInt(PlayerData::MilestoneClaimKey(row.chapterLevel, 2), 1);
    }
    P().RefreshMilestoneRedDots();
    EXPECT_EQ(P().GetRedDot("lichengbeiRedPot"), 1);
    EXPECT_EQ(P().GetRedDot("LiChenNeiAd_RedPot"), 0);

    SaveDataManager::SaveInt(PlayerData::MilestoneClaimKey(last.chapterLevel, 1), 1);
    // No reset is needed after saving the claim: the refresh reads the claims from the store each
    // time.
    P().RefreshMilestoneRedDots();
    EXPECT_EQ(P().GetRedDot("lichengbeiRedPot"), 0);
    // 205 splits into chapter 2 and level 5, that is chapter times 100 plus level; the final 1 is
    // the reward.
    EXPECT_EQ(PlayerData::MilestoneClaimKey(205, 1).text(), "Lichenbei_GetLipi2_5_1");
}

TEST_F(PlayerDataTest, AMilestoneAtTheReachedPointIsNotPassedYet) {
    const auto& first = Table_LichenBeiData::Rows()[0].second;
    SaveDataManager::SaveInt("MaxChapter", Table_LichenBeiData::ChapterOf(first.chapterLevel));
    SaveDataManager::SaveInt("NowMaxLevel", Table_LichenBeiData::LevelOf(first.chapterLevel));
    PlayerData::ResetInstanceForTests();
    P().RefreshMilestoneRedDots();
    EXPECT_EQ(P().GetRedDot("lichengbeiRedPot"), 0);
}

TEST_F(PlayerDataTest, AnAvatarUnlocksOnceAndAgainTurnsIntoTenZorbits) {
    std::vector<std::string> tips;
    // Declared after tips and so destroyed before it, since the listener holds a reference to that
    // vector.
    Core::Events::ScopedConnection shown =
        Bus().AddListener(Core::Events::EventType::ShowTip, [&](const std::string& m) { tips.push_back(m); });
    RecordRedDots();

    P().UnlockPhoto(7, true, true);  // tip only
    EXPECT_FALSE(P().IsPhotoUnlocked(7));
    P().UnlockPhoto(7, true, false);
    EXPECT_TRUE(P().IsPhotoUnlocked(7));
    EXPECT_EQ(SaveDataManager::LoadInt("playerPhotoLook_7", 0), 1);
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::UNLOCK_PICTURE)->progress, "1");
    EXPECT_TRUE(redDots.empty());

    // For an owned avatar the tip-only call announces the conversion but grants nothing; the next
    // call grants without a tip. Hence 1 + 10 = 11 Zorbits and three tips in all.
    P().UnlockPhoto(7, true, true);
    P().UnlockPhoto(7, false, false);  // owned: ten kind-1 Zorbits, no tip
    EXPECT_EQ(P().Population[1], 11);
    EXPECT_EQ(P().GetRedDot("hechenData1"), 1);
    EXPECT_EQ(P().GetRedDot("zhengRunRedPot"), 1);
    EXPECT_EQ(P().GetRedDot("shilianRedPot"), 1);
    EXPECT_EQ(redDots.size(), 3u);
    const std::vector<std::string> expectedTips{"获得新头像", "获得新头像", "重复获得头像，转换为10个佐比特"};
    EXPECT_EQ(tips, expectedTips);

    P().UnlockPhoto(3, false, false);
    // Ascending by id, not in the order unlocked, which was 7 and then 3.
    EXPECT_EQ(P().GetUnlockedPhotoIds(), (std::vector<int>{3, 7}));
}

TEST_F(PlayerDataTest, PicturePathsAndNames) {
    EXPECT_EQ(PlayerData::GetTowerSpritePath(3), "image/tower/03");
    EXPECT_EQ(PlayerData::GetTowerSpritePath(12), "image/tower/12");
    EXPECT_TRUE(PlayerData::GetZorbitName(1).has_value());
    EXPECT_FALSE(PlayerData::GetZorbitName(99).has_value());
    EXPECT_EQ(P().getPlayerPhotoPath(1), "image/tx/" + Table_icon::Rows().At(1).name);
    EXPECT_EQ(P().getPlayerPhotoPath(5000), "image/tx/TX-Z01");
    EXPECT_EQ(PlayerData::ToUtf8("深潜者"), "深潜者");
    // The byte FF can't occur in UTF-8 and becomes U+FFFD, encoded as EF BF BD. The literals are
    // split because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(PlayerData::ToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

TEST_F(PlayerDataTest, StoredValuesThatDoNotParseFallBackToTheirDefaults) {
    // Digits followed by other text are refused as a whole, not read as 12.
    SaveDataManager::SaveString("coin", "12abc");
    SaveDataManager::SaveString("PlayerData_kj_coin", "");
    SaveDataManager::SaveString("redPot", "{not json");
    // Valid JSON but an array instead of an object, so the shape is checked as well as the syntax.
    SaveDataManager::SaveString("player_dayGetCnt", "[1,2]");
    SaveDataManager::SaveInt("day", 3);
    PlayerData::ResetInstanceForTests();
    EXPECT_EQ(P().Coin, 0);
    EXPECT_EQ(P().TechCoin, 0);
    EXPECT_EQ(P().GetRedDot("everydayRedPotGet"), 1);
    EXPECT_EQ(P().DayGetCnt.size(), 7u);
    EXPECT_EQ(P().Day, 3) << "the readable values are kept";
    EXPECT_GE(logs.Count(engine::LogLevel::Warning), 3u);

    // A well-formed number that is too large is limited, not replaced by the default. Loading does
    // not apply kCoinCap, which is lower than the value expected here.
    SaveDataManager::SaveString("coin", "99999999999999999999999");
    PlayerData::ResetInstanceForTests();
    EXPECT_EQ(P().Coin, std::numeric_limits<std::int64_t>::max()) << "beyond 64 bits: the 64-bit limit";
}

}  // namespace
