// The academy page: advancement items with their ten-times buttons, the break page with its
// dialog and success card, the header and the toggles.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/DataManager.h"
#include "data/EncryptedData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/SaveOnDisk.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/progression/BreakScrollItem.h"
#include "panels/progression/JinJieUpTenBtn.h"
#include "panels/progression/JinjieData.h"
#include "panels/progression/xueYuanPanel.h"
#include "quests/AchievementData.h"
#include "tables/CommonMethodTables.h"
#include "tables/OldLvData.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// MakePage puts the page straight on the normal layer, not in the start screen's middle, where a
// tab would open it.
const std::string kAcademy = "Dialog/DialogRoot/NormalUI/xueYuanPanel(Clone)";
// Names the first item of the list. The player here has reached only type 1, so it is also the
// only one.
const std::string kItem = kAcademy + "/JinjiePanel/UpgradePanel/Viewport/Content/jinjieData(Clone)";

// Drives the academy page on its own and compares its labels with costs and gains read from the
// game's tables, so most expectations follow a change of the tables. The helpers fetch the page
// and its items afresh on each call and keep no pointers between steps.
class AcademyTest : public ProgressionFixture {
protected:
    static void Reach(int level) {
        SaveDataManager::SaveString("Endless_towerArray_BestSave",
                                    "[[" + std::to_string(level) + ",0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
    }
    // Upgrade levels as stored (read again by a fresh record).
    static void StoreLevels(const std::map<int, int>& levels) {
        EncryptedData::SaveUnitLevels(levels);
        // Drops the record already in memory, which would otherwise go on answering with the old
        // levels. Call before MakePage, so that the items are built from the new ones.
        TowerData::ResetInstanceForTests();
    }
    // Price of going from `level` to the next one. The table key joins type and level: type 1 at
    // level 3 is row 10003.
    static std::int64_t Cost(int type, int level) {
        return std::stoll(CommonMethod::GetOldLvData(type * 10000 + level).upgradeCost);
    }
    static std::int64_t Gain(int type, int level) { return BattleFormular::GetTowerLevelGain(type, level); }
    xueYuanPanel* Academy() {
        engine::GameObject* o = Find(kAcademy);
        return o ? o->GetComponent<xueYuanPanel>() : nullptr;
    }
    // Items stand in order of type, so type 1 is child 0. Gives null without a page, but the type
    // must be one the page lists.
    JinjieData* ItemOf(int type) {
        engine::GameObject* list = Academy() ? Academy()->Jinjiecom.Get() : nullptr;
        return list ? list->GetChild(static_cast<std::size_t>(type - 1))->GetComponent<JinjieData>() : nullptr;
    }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }
    static std::string TextIn(engine::GameObject* o, std::initializer_list<std::size_t> path) {
        for (std::size_t i : path) o = o ? o->GetChild(i) : nullptr;
        const auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Asks for the object's own switch, not whether its parents are shown too. That lets the tests
    // check items of the break page while the other page is in front.
    static bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return Shown(o.Get()); }
    // For references to components: looks at the object that carries the component. References to
    // game objects take the overload above.
    template <class T>
    static bool Shown(const engine::Ref<T>& c) { return c.Get() && c.Get()->gameObject()->activeSelf(); }
    // The achievement keeps its progress as text; one not running or still empty counts as 0
    // upgrades.
    int ReportedUpgrades() {
        const auto* running = AchievementData::Instance().Get(Achieve::TECH_UPGRADE);
        return running && !running->progress.empty() ? std::stoi(running->progress) : 0;
    }
};

TEST_F(AcademyTest, APlayerOfTypeOneSeesOneItemOnEachPageAndLockedBreaks) {
    int entered = 0;
    // Listens before the page is made, since the event comes while it is being built. `c` holds
    // the connection for the rest of the test.
    auto c = EventManager::Instance().AddListener(EventType::OnEnterXYPanel, [&] { ++entered; });
    MakePage("xueYuanPanel");
    ASSERT_TRUE(Academy());
    EXPECT_EQ(Academy()->Jinjiecom.Get()->childCount(), 1u);
    EXPECT_EQ(Academy()->BreakContent.Get()->childCount(), 1u);
    EXPECT_FALSE(Shown(Academy()->Toggles[1]));
    EXPECT_TRUE(Shown(Academy()->ToggleCover));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(TextOf(kAcademy + "/top/act/actText"), "30/30");
    EXPECT_TRUE(engine::GameObject::FindGlobal(kItem + "/Button")) << "the upgrade button the tutorial points at";
}

TEST_F(AcademyTest, ANeverUpgradedTypeShowsLevelOneWithItsFirstCostAndNextGain) {
    // Exactly the first price, the smallest purse for which the real button must show.
    PlayerData::Instance().AddCoin(Cost(1, 1));
    MakePage("xueYuanPanel");
    JinjieData* item = ItemOf(1);
    EXPECT_EQ(Text(item->levelText), "Lv.1");
    EXPECT_EQ(TextIn(item->upBtn.Get(), {0, 1}), BigNumber::Format(Cost(1, 1)));
    EXPECT_EQ(Text(item->nextDps), "+" + BigNumber::Format(Gain(1, 2)));
    EXPECT_EQ(Text(item->nameText), "初心者佐比特");
    EXPECT_TRUE(Shown(item->upBtn));
    EXPECT_FALSE(Shown(item->offBtn));
}

TEST_F(AcademyTest, ShortCoinsShowTheStandInWithTheSameCostAndGain) {
    MakePage("xueYuanPanel");
    JinjieData* item = ItemOf(1);
    EXPECT_FALSE(Shown(item->upBtn));
    ASSERT_TRUE(Shown(item->offBtn));
    EXPECT_EQ(TextIn(item->offBtn.Get()->gameObject(), {0, 1}), BigNumber::Format(Cost(1, 1)));
    EXPECT_EQ(TextIn(item->offBtn.Get()->gameObject(), {1}), "+" + BigNumber::Format(Gain(1, 2)));
    // The coins arrive: every item switches back.
    PlayerData::Instance().AddCoin(Cost(1, 1));
    // No frame is stepped in between: the items must react to the coin change itself.
    EXPECT_TRUE(Shown(item->upBtn));
    EXPECT_FALSE(Shown(item->offBtn));
    // With mining locked the stand-in does nothing.
    PlayerData::Instance().SubCoin(Cost(1, 1));
    Press(kItem + "/offBtn");
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("getGoldPanel"));
}

TEST_F(AcademyTest, ATapBuysOneLevelAndTellsTheGame) {
    PlayerData& player = PlayerData::Instance();
    // The 5 coins over the price must be left afterwards, which shows that exactly one level was
    // paid for.
    player.AddCoin(Cost(1, 1) + 5);
    int upgraded = 0;
    auto c = EventManager::Instance().AddListener(EventType::UpGradeZorbit, [&] { ++upgraded; });
    MakePage("xueYuanPanel");
    Press(kItem + "/Button");
    EXPECT_EQ(TowerData::Instance().GetUnitLevel(1), 2);
    EXPECT_EQ(player.Coin, 5);
    EXPECT_EQ(Text(ItemOf(1)->levelText), "Lv.2");
    EXPECT_EQ(TextIn(ItemOf(1)->upBtn.Get(), {0, 1}), BigNumber::Format(Cost(1, 2)));
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(ReportedUpgrades(), 1);
    EXPECT_TRUE(SaveDataManager::HasKey("towerUid2Level"));
    // A kill now keeps the level and its price: the file holds both.
    EXPECT_EQ(SaveOnDisk::Text("towerUid2Level"), SaveDataManager::LoadString("towerUid2Level", ""));
    EXPECT_EQ(SaveOnDisk::Text("coin"), "5");
    bool tracked = false;
    // Both marks must stand in the same line; an upgrade record with another count does not pass.
    for (const auto& line : AnalyticsLines())
        tracked = tracked || (line.find("#unitUpgrade") != std::string::npos && line.find("\"#times\":1") != std::string::npos);
    EXPECT_TRUE(tracked);
}

TEST_F(AcademyTest, TheThirdTapShowsTheTenTimesButtonRefusedTapsIncluded) {
    PlayerData::Instance().AddCoin(Cost(1, 1));
    MakePage("xueYuanPanel");
    JinjieData* item = ItemOf(1);
    // Called directly rather than pressed: after the first purchase the coins are gone and the
    // real button is hidden, so a tap on the screen would not reach it.
    item->TouchUpBtn();  // buys
    item->TouchUpBtn();  // refused: no coins left
    EXPECT_FALSE(Shown(item->tenBtn));
    item->TouchUpBtn();
    EXPECT_TRUE(Shown(item->tenBtn));
    // Showing the button starts the count afresh, so it takes three more taps to bring it up
    // again.
    EXPECT_EQ(item->touch_cnt, 0);
    // Just past the two seconds after which an untouched button hides.
    StepSeconds(2.1);
    EXPECT_FALSE(Shown(item->tenBtn)) << "untouched for two seconds";
}

TEST_F(AcademyTest, ALongPressShowsTheTenTimesButtonWithoutBuying) {
    // Coins for many levels, so a level that stays at 1 cannot be explained by an empty purse.
    PlayerData::Instance().AddCoin(Cost(1, 1) * 20);
    MakePage("xueYuanPanel");
    engine::GameObject* up = Find(kItem + "/Button");
    const engine::Vec2 at = ScreenCenterOf(*up);
    // Press and release are sent apart, with half a second between them, because a normal tap
    // would be too short to count as a long press.
    input().Press(at);
    PlayInput();
    StepSeconds(0.5);
    input().Release();
    PlayInput();
    EXPECT_TRUE(Shown(ItemOf(1)->tenBtn));
    EXPECT_EQ(TowerData::Instance().GetUnitLevel(1), 1) << "the release after a long press buys nothing";
}

TEST_F(AcademyTest, TenTimesBuysWhatTheCoinsCoverAndReportsTheCount) {
    const std::int64_t three = Cost(1, 1) + Cost(1, 2) + Cost(1, 3);
    // One coin short of a fourth level: the ten-times button must buy three, from level 1 to 4,
    // and leave Cost(1, 4) - 1.
    PlayerData::Instance().AddCoin(three + Cost(1, 4) - 1);
    MakePage("xueYuanPanel");
    JinJieUpTenBtn* ten = ItemOf(1)->tenBtn.Get();
    // Shown by hand instead of by three taps, which would themselves buy levels. The frame after
    // it lets the button settle before it is pressed.
    ten->Show();
    StepFrame();
    Press(ten->gameObject()->Path());
    EXPECT_EQ(TowerData::Instance().GetUnitLevel(1), 4);
    EXPECT_EQ(ReportedUpgrades(), 3);
    // A kill now keeps the three levels and their price.
    EXPECT_EQ(SaveOnDisk::Text("towerUid2Level"), SaveDataManager::LoadString("towerUid2Level", ""));
    EXPECT_EQ(SaveOnDisk::Text("coin"), std::to_string(Cost(1, 4) - 1));
    bool tracked = false;
    // One record has to carry the whole count of 3.
    for (const auto& line : AnalyticsLines()) tracked = tracked || line.find("\"#times\":3") != std::string::npos;
    EXPECT_TRUE(tracked);
    // The sums now start at level 4; the coins left are short of them.
    std::int64_t costs = 0, gains = 0;
    // Ten levels from the current one, 4 to 13. The full price is shown even though the coins do
    // not cover it.
    for (int l = 4; l < 14; ++l) costs += Cost(1, l), gains += Gain(1, l);
    EXPECT_EQ(Text(ten->goldText), BigNumber::Format(costs));
    EXPECT_EQ(Text(ten->DpsText), "+" + BigNumber::Format(gains));
    EXPECT_EQ(ten->GetComponent<engine::Image>()->sprite()->name(), ten->an);
}

TEST_F(AcademyTest, TenTimesWithNoCoinsOffersTheGoldPanelOnceMiningIsOpen) {
    MakePage("xueYuanPanel");
    JinJieUpTenBtn* ten = ItemOf(1)->tenBtn.Get();
    // Shown by hand, as there are no coins to buy with; the purse stays empty throughout, so both
    // taps below take the no-coins path.
    ten->Show();
    ten->TouchUpBtn();
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("getGoldPanel")) << "mining is locked";
    // Progress goes both into the save and into the live record, which was loaded when the game
    // started. TryUnlock then finds mining's conditions met.
    SaveDataManager::SaveInt("MaxChapter", 2);
    SaveDataManager::SaveInt("NowMaxLevel", 6);
    PlayerData::Instance().MaxChapter = 2;
    PlayerData::Instance().NowMaxLevel = 6;
    DataManager::Instance().TryUnlock(FunctionType::mining);
    ten->TouchUpBtn();
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("getGoldPanel"));
    // Offering the gold panel buys nothing.
    EXPECT_EQ(TowerData::Instance().GetUnitLevel(1), 1);
}

TEST_F(AcademyTest, TenTimesStopsAtTheHighestLevel) {
    // Eight levels below the maximum of 300, so fewer than ten are left to buy. With the purse at
    // its cap it is the maximum, not the coins, that stops the purchase at 8.
    StoreLevels({{1, 292}});
    PlayerData::Instance().AddCoin(PlayerData::kCoinCap);
    MakePage("xueYuanPanel");
    JinJieUpTenBtn* ten = ItemOf(1)->tenBtn.Get();
    ten->Show();
    ten->TouchUpBtn();
    EXPECT_EQ(TowerData::Instance().GetUnitLevel(1), 300);
    EXPECT_EQ(ReportedUpgrades(), 8);
    EXPECT_EQ(Text(ItemOf(1)->levelText), "Lv.Max");
    EXPECT_TRUE(Shown(ItemOf(1)->overUI));
}

TEST_F(AcademyTest, TheLastLevelShowsMaxAndDoesNotCountTowardTheTenTimesButton) {
    StoreLevels({{1, 299}});
    PlayerData::Instance().AddCoin(PlayerData::kCoinCap);
    int upgraded = 0;
    auto c = EventManager::Instance().AddListener(EventType::UpGradeZorbit, [&] { ++upgraded; });
    MakePage("xueYuanPanel");
    JinjieData* item = ItemOf(1);
    // One tap short of the third, which would bring up the ten-times button. The purchase of the
    // last level must leave the count at 2.
    item->touch_cnt = 2;
    Press(kItem + "/Button");
    EXPECT_EQ(Text(item->levelText), "Lv.Max");
    EXPECT_FALSE(Shown(item->upBtn));
    EXPECT_TRUE(Shown(item->overUI));
    EXPECT_EQ(item->touch_cnt, 2);
    EXPECT_FALSE(Shown(item->tenBtn));
    // Reaching the maximum is still an upgrade like any other for the game's listeners and the
    // achievement.
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(ReportedUpgrades(), 1);
    // A later coin change keeps the maximum.
    PlayerData::Instance().SubCoin(1);
    // A coin change makes the item choose its buttons again, and at the maximum that choice must
    // not bring a price back.
    EXPECT_EQ(Text(item->levelText), "Lv.Max");
}

TEST_F(AcademyTest, ChoosingAnotherTabDestroysThePage) {
    MakePage("xueYuanPanel");
    // Sent as the start screen does when another tab is chosen. The page is looked for only after
    // a frame, by which time its removal has taken effect.
    EventManager::Instance().Dispatch(EventType::UI_closeStartMainUI);
    StepFrame();
    EXPECT_FALSE(Find(kAcademy));
    // A listener the page had left behind would be called here on a destroyed object.
    PlayerData::Instance().AddCoin(10);  // nobody left listening
}

// --- breaks -----------------------------------------------------------------------------------

class BreakTest : public AcademyTest {
protected:
    // Must be in the save before the game starts. With it the second toggle shows and its cover is
    // gone, the reverse of what AcademyTest sees.
    void BeforeStart() override { StoreUnlocked({5}); }
    // The first break item, that of type 1. The page must have been made, as nothing here checks
    // for it.
    BreakScrollItem* BreakItem() {
        return Academy()->BreakContent.Get()->GetChild(0)->GetComponent<BreakScrollItem>();
    }
};

TEST_F(BreakTest, TogglesRestyleTheirLabelsAndOnlyTurningOnSounds) {
    MakePage("xueYuanPanel");
    xueYuanPanel* academy = Academy();
    const engine::Color on = academy->toggleOnColor;
    const engine::Color off = academy->toggleOffColor;
    // If both colours were the same, the label checks below would pass without showing anything.
    ASSERT_FALSE(on == off);
    // Forgets the sounds made while the page was opening, so the list below holds only those of
    // the switch.
    sounds.clear();
    // One call changes both toggles, yet only one sound is expected: the toggle that goes off
    // stays silent.
    academy->Toggles[1].Get()->SetIsOn(true);  // the group turns the first one off
    EXPECT_TRUE(academy->ToggleText2.Get()->color() == on);
    EXPECT_TRUE(academy->ToggleText1.Get()->color() == off);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"弹出框开-正常"}));
    EXPECT_TRUE(Shown(academy->BreakPanel));
    EXPECT_FALSE(Shown(academy->JinjiePanel));
}

TEST_F(BreakTest, ALevelBelowTheRequirementLocksTheBreak) {
    MakePage("xueYuanPanel");
    EXPECT_TRUE(Shown(Academy()->Toggles[1]));
    EXPECT_FALSE(Shown(Academy()->ToggleCover));
    BreakScrollItem* item = BreakItem();
    // No levels are stored, so type 1 is at level 1, below the 30 its first star asks for.
    EXPECT_EQ(Text(item->LockedText), "达到\nLv.30\n解锁");
    EXPECT_FALSE(Shown(item->BreakButton));
    EXPECT_FALSE(Shown(item->ButtonCover));
    EXPECT_EQ(Text(item->ConsumeText), "100");
}

TEST_F(BreakTest, ASuccessfulBreakShowsTheCardAndConfirmingTellsTheGameInOrder) {
    // Both conditions are met exactly: level 30 is the requirement and 100 stones the first star's
    // cost, so the stones must end at 0.
    StoreLevels({{1, 30}});
    PlayerData::Instance().AddBreakStone(100);
    MakePage("xueYuanPanel");
    Academy()->Toggles[1].Get()->SetIsOn(true);
    StepFrame();
    BreakScrollItem* item = BreakItem();
    ASSERT_TRUE(Shown(item->BreakButton));
    TapObject(*item->BreakButton.Get()->gameObject());
    StepFrame();
    engine::GameObject* dialog = Find(kAcademy + "/BreakDialog(Clone)");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(dialog->Path() + "/bg/SuccessRate"), "成功率:100%");
    EXPECT_EQ(TextOf(dialog->Path() + "/bg/Addition"), "+10%");
    Press(dialog->Path() + "/bg/ConfirmButton");
    // The break is settled when the clip ends, not at the tap, so the clip has to play out before
    // the card can be there.
    StepSeconds(0.8);  // the "success" clip ends in Success
    EXPECT_FALSE(Find(kAcademy + "/BreakDialog(Clone)"));
    engine::GameObject* card = Find(kAcademy + "/SuccessConfirm(Clone)");
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->Path() + "/CurrentLevel"), "1");
    EXPECT_EQ(TextOf(card->Path() + "/CurrentAddition"), "+10%");
    EXPECT_EQ(PlayerData::Instance().BreakStone, 0);

    // Listening starts only once the card is up, so events from the break itself stay out of the
    // list and what follows belongs to the confirming tap.
    std::vector<std::string> order;
    // Keeps the three connections together and alive until the test ends; a dropped one would stop
    // listening.
    std::vector<Core::Events::ScopedConnection> c;
    c.emplace_back(EventManager::Instance().AddListener(EventType::UI_UpDpsData, [&](BigInteger) { order.push_back("dps"); }));
    c.emplace_back(EventManager::Instance().AddListener(EventType::UpGradeZorbit, [&] { order.push_back("upgrade"); }));
    c.emplace_back(EventManager::Instance().AddListener(EventType::RefreshStarLevel, [&](int t) { order.push_back("star" + std::to_string(t)); }));
    Press(card->Path() + "/ConfirmButton");
    EXPECT_EQ(order, (std::vector<std::string>{"dps", "upgrade", "star1"}));
    StepFrame();
    EXPECT_FALSE(Find(kAcademy + "/SuccessConfirm(Clone)"));
    EXPECT_EQ(Text(item->StarLevel), "1");
    // The item has moved on to the second star, whose cost is 200 stones against 100 for the
    // first.
    EXPECT_EQ(Text(item->ConsumeText), "200");
}

TEST_F(BreakTest, TheHighestStarShowsItsTipAndNoCost) {
    StoreLevels({{1, 300}});
    PlayerData::Instance().AddBreakStone(1'000'000);
    bool success = false;
    // An attempt may fail, so the number needed is not fixed. The loop ends at star 10, or after
    // 200 tries so that it cannot run for ever; the assertion below tells the two apart.
    for (int i = 0; i < 200 && TowerEndlessData::Instance().GetStarLevel(1) < 10; ++i)
        TowerEndlessData::Instance().TryBreakthrough(1, success);
    ASSERT_EQ(TowerEndlessData::Instance().GetStarLevel(1), 10);
    MakePage("xueYuanPanel");
    BreakScrollItem* item = BreakItem();
    EXPECT_TRUE(Shown(item->TipMaxLevel));
    EXPECT_EQ(Text(item->ConsumeText), "0");
    EXPECT_FALSE(Shown(item->BreakButton));
    // The advancement item shows the stars when its page is shown again.
    JinjieData* up = ItemOf(1);
    // Switching the item off and on stands in for leaving its page and coming back, which is when
    // it reads the star level again.
    up->gameObject()->SetActive(false);
    up->gameObject()->SetActive(true);
    EXPECT_EQ(Text(up->StarLevel), "10");
}

}  // namespace
