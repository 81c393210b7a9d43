// The workshop page as a player meets it on the shipped templates: the mine's taps, the
// factories' workers, upgrades, unlocks and slots, the coins collected, the gold panel and
// the offline income dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WorkshopFixture.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TimeDataCom.h"
#include "economy/Mining.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "panels/progression/getGoldPanel.h"
#include "panels/workshop/WorkshopUi.h"
#include "tables/Table_factory.h"
#include "panels/quests/QuestPanel.h"
#include "panels/workshop/MiningPanel.h"
#include "panels/workshop/WorkshopUi.h"
#include "quests/AchievementData.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Scene path of a dialog in the hint box layer, ready for a part such as "/bg/closeBtn" to be
// added.
std::string Dialog(const char* name) { return std::string("Dialog/UIRoot/HintBoxUI/") + name; }

class Workshop : public WorkshopFixture {
protected:
    // A tip with the message is on screen (a repeated message shows no second tip).
    bool Showing(const std::string& tip) const {
        // Tips() is read afresh at each call, so ask after the press that should have raised the
        // message.
        const std::vector<std::string> shown = Tips();
        return std::find(shown.begin(), shown.end(), tip) != shown.end();
    }
};

// A tap pays one second of the factories' total output. A new game has one open factory making 4
// coins a second, so three taps add 12 coins and the label reads "+4", the gain of a single tap
// and not the sum.
TEST_F(Workshop, MineTapsPayTheFactoriesOutputAndCountForTheTutorialAndTheAchievement) {
    OpenWorkshop();
    ASSERT_TRUE(Find(kPage)) << "tab 3 built no workshop page";
    ASSERT_NE(Mine(), nullptr);
    int taps = 0;
    // The listener writes to `taps`, which is declared first and so is destroyed after the
    // connection.
    Core::Events::ScopedConnection c = EventManager::Instance().AddListener(EventType::TutorialTap, [&] { ++taps; });
    PlayerData& player = PlayerData::Instance();
    const std::int64_t before = player.Coin;
    const std::int64_t perTap = Mine()->GetTotalOutput();
    for (int i = 0; i < 3; ++i) Press(kMine);
    EXPECT_EQ(player.Coin, before + 3 * perTap);
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::TAP_MINE)->progress, "3");
    EXPECT_EQ(TextOf(std::string(kPage) + "/Mining/tapGainText"), "+" + std::to_string(perTap));
    const std::vector<std::string> played = SoundNames();
    EXPECT_EQ(std::count(played.begin(), played.end(), "获取奖励&金币点击"), 3);
}

// The mine answers a tap: pressed in and let back at once, and its gain label stays while
// the taps go on and goes a second after the last one.
TEST_F(Workshop, TheMineAnswersATapWithAPressAndItsGainLabelGoesOnceTheTapsStop) {
    // The waits are in frames of a sixtieth of a second. The second tap comes at least 22 frames
    // after the first, and the label is read 45 frames after that. This is 67 frames from the
    // first tap, past its one second, so the label can still be there only if the second tap
    // started the second again. Another 20 frames make 65 since the last tap, and it is gone.
    OpenWorkshop();
    engine::GameObject* mine = Find(std::string(kPage) + "/Mining/Mine");
    ASSERT_TRUE(mine);
    const std::string label = std::string(kPage) + "/Mining/tapGainText";
    const std::string gain = "+" + std::to_string(Mine()->TapIncome());
    Press(kMine);
    StepFrame(2);
    EXPECT_LT(mine->transform().localScale().x, 0.99f) << "pressed";
    StepFrame(20);
    EXPECT_FLOAT_EQ(mine->transform().localScale().x, 1.0f) << "and let back";
    EXPECT_EQ(TextOf(label), gain);
    Press(kMine);  // a third of a second later: the label stays
    StepFrame(45);
    EXPECT_EQ(TextOf(label), gain) << "0.75 s after the last tap";
    StepFrame(20);
    EXPECT_EQ(TextOf(label), "") << "1.1 s after the last tap";
}

// Six learned levels of "点击收益": six fingers beside the mine, one touching it every 10/6 s,
// each touch earning 15 taps (a tap is the factory's 4 coins a second), with the tap sound;
// the coins join those waiting, and the time away pays them too.
class WorkshopWithFingers : public Workshop {
protected:
    // The levels are saved before the TechniqueData instance is reset, so that the next instance
    // starts from the stored text. The base call comes along to keep mining unlocked; without it
    // there would be no mine for the fingers to tap.
    void BeforeStart() override {
        Workshop::BeforeStart();
        SaveDataManager::SaveString("techType2Level", R"({"kj_th":6})");
        TechniqueData::ResetInstanceForTests();
    }
};

TEST_F(WorkshopWithFingers, EachLearnedLevelIsAFingerThatTapsTheMineAndEarnsItsMultipleInPlayAndAway) {
    OpenWorkshop();
    auto* page = Find(kPage)->GetComponent<MiningPanel>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->FingerCount(), 6u);
    engine::GameObject* fingers = Find(std::string(kPage) + "/Mining/fingers");
    std::size_t shown = 0;
    // Counts the active children, since `fingers` may hold more objects than are shown.
    for (std::size_t i = 0; i < fingers->childCount(); ++i) shown += fingers->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 6u);
    // 15 taps of 4 coins each, the figure that all the sums below rest on.
    ASSERT_EQ(Mine()->FingerTouchCoins(), 60);

    // Collecting first puts the waiting coins at zero, so that Produced() below holds these ten
    // seconds alone. The sounds are cleared after this press, so that nothing it plays is counted
    // as a finger's touch.
    Press(std::string(kPage) + "/head/collectBtn");  // nothing waits yet
    sounds.clear();
    // Twenty steps of half a second make 10 seconds of game clock, one full round of the six
    // fingers. A step is shorter than the 10/6 s between two touches, so no two touches fall into
    // one step. The clock `now` is moved by hand, and the frame after it lets the page take in the
    // time passed.
    for (int i = 0; i < 20; ++i) {
        now = now.AddSeconds(0.5);
        StepFrame();
    }
    const std::vector<std::string> played = SoundNames();
    EXPECT_EQ(std::count(played.begin(), played.end(), "获取奖励&金币点击"), 6) << "one touch each";
    // 40 coins from the factory and 360 from the fingers, 400 in all. The label shows the last
    // touch alone.
    EXPECT_EQ(Mine()->Produced(), 4 * 10 + 6 * 60);
    EXPECT_EQ(TextOf(std::string(kPage) + "/Mining/tapGainText"), "+60");

    // The dialog's expected figure covers the hour away, 14400 + 129600 = 144000 coins; the 400
    // already waiting are not part of it.
    now = now.AddSeconds(3600);
    EventManager::Instance().Dispatch(EventType::OnlineRefreshTime);
    StepFrame();
    // An hour away: the factory's 14400 and 6 fingers x 360 touches x 60 coins.
    EXPECT_EQ(TextOf(Dialog("OfflineIncomeDialog") + "/bg/coinsText"), "+" + WorkshopUi::Coins(14400 + 6 * 360 * 60));
}

// The dispatch quests are reached from the workshop page: locked, the button says where they
// open; open, it shows the quest page.
class WorkshopWithQuests : public Workshop {
protected:
    // The base version is not called here, so mining has to be named again beside Quest, or the
    // workshop tab would have no mine behind it.
    void BeforeStart() override {
        StoreUnlocked({static_cast<int>(FunctionType::mining), static_cast<int>(FunctionType::Quest)});
    }
};

// Both halves matter: the page stays shut and the player is told why. WorkshopWithQuests makes the
// same press with Quest unlocked and expects the page.
TEST_F(Workshop, TheQuestButtonTellsWhereQuestsOpenWhileTheyAreLocked) {
    OpenWorkshop();
    Press(std::string(kPage) + "/Mining/questBtn");
    EXPECT_FALSE(UIManager::Instance().GetOpenUI(QuestPanel::kName));
    EXPECT_TRUE(Showing("通关6-6解锁派遣任务"));
}

TEST_F(WorkshopWithQuests, TheQuestButtonOpensTheQuestPage) {
    OpenWorkshop();
    Press(std::string(kPage) + "/Mining/questBtn");
    StepFrame();
    EXPECT_TRUE(UIManager::Instance().GetOpenUI(QuestPanel::kName));
}

// With a fresh save, factory 1 is open and factories 2 to 6 are locked. The lock object exists in
// an open item too and is merely inactive, which is why its activeSelf is compared instead of its
// presence.
TEST_F(Workshop, FactoriesAreListedInFactoryOrderWithTheFirstOneStaffable) {
    OpenWorkshop();
    for (std::size_t i = 0; i < 6; ++i) {
        engine::GameObject* item = FactoryItemAt(i);
        ASSERT_NE(item, nullptr) << "factory " << i + 1;
        EXPECT_EQ(item->name(), "WorkShopItem(Clone)");
        EXPECT_EQ(item->Find("lock")->activeSelf(), i != 0) << "only the first factory is open at first";
    }
    EXPECT_EQ(TextOf(FactoryPath("nameText")), "佐比矿场");
    // 4 coins a second x 3600 = 14400 an hour, shown as 14.4K.
    EXPECT_EQ(TextOf(FactoryPath("outputText")), "产量 14.4K/h");
    EXPECT_NE(FactoryItemAt(0)->Find("Content/WorkerPrefab(Clone)"), nullptr);
    // Looked up from the second item itself, because a full scene path would find the first
    // factory's slot.
    EXPECT_EQ(FactoryItemAt(1)->Find("Content/WorkerPrefab(Clone)"), nullptr) << "a locked factory has no slot";
}

TEST_F(Workshop, AWorkerChosenInASlotRaisesTheFactorysOutput) {
    // The count comes first and the kind second: two Zorbits of kind 3. This must be set before
    // the dialog opens, as its rows follow from the player's best kind.
    PlayerData::Instance().SetPopulation(2, 3);
    OpenWorkshop();
    std::vector<int> picked;
    int confirmed = 0, opened = 0;
    auto& bus = EventManager::Instance();
    Core::Events::ScopedConnection a = bus.AddListener(EventType::SelectWorker, [&](int type) { picked.push_back(type); });
    Core::Events::ScopedConnection b = bus.AddListener(EventType::ChooseWorker, [&] { ++confirmed; });
    Core::Events::ScopedConnection c = bus.AddListener(EventType::OpenWorkerSelectDialog, [&] { ++opened; });
    // Factories are numbered from 1 in Mining, while the item helpers count from 0:
    // GetFactoryOutput(1) and PressItem(0, ...) mean the same factory.
    const std::int64_t before = Mine()->GetFactoryOutput(1);

    PressItem(0, "Content/WorkerPrefab(Clone)");
    StepFrame();
    const std::string rows = Dialog("SelectWorkerDialog") + "/bg/middle/Scroll View/Viewport/Content";
    ASSERT_TRUE(Find(rows + "/WorkerItem(Clone)")) << "no worker rows";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Find(rows)->childCount(), 3u) << "one row per kind up to the player's best";
    EXPECT_EQ(TextOf(rows + "/WorkerItem(Clone)/countText"), "空闲 2 / 拥有 2") << "the best kind first";

    // The path finds the first row of that name, which is the best kind, 3. SelectWorker reports
    // the pick here; the choice is confirmed by chooseBtn further down.
    Press(rows + "/WorkerItem(Clone)");
    EXPECT_EQ(picked, std::vector<int>{3});
    // The pick adds 8 to the factory's 4, so the hour's output is 12 x 3600 = 43200. Whole-number
    // division by 1000 leaves "43", which is searched for inside the longer text so that its
    // decimals and unit do not matter.
    EXPECT_NE(TextOf(Dialog("SelectWorkerDialog") + "/bg/infoText").find(std::to_string((before + 8) * 3600 / 1000)),
              std::string::npos)
        << "the slot's output with the pick: " << TextOf(Dialog("SelectWorkerDialog") + "/bg/infoText");
    Press(Dialog("SelectWorkerDialog") + "/bg/chooseBtn");
    StepFrame();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(Find(Dialog("SelectWorkerDialog")));
    // The raise is measured against the value taken before the dialog was opened, so it shows the
    // worker's own 8 coins a second whatever the factory's base is.
    EXPECT_EQ(Mine()->GetFactoryOutput(1), before + 8);
    EXPECT_EQ(Mine()->GetWorkingCount(3), 1);
    EXPECT_TRUE(ItemPart(0, "Content/WorkerPrefab(Clone)/icon")) << "the slot shows its worker";

    // A kind whose Zorbits all work cannot be picked twice over.
    PlayerData::Instance().SetPopulation(1, 3);
    // The same slot is opened again while its worker is still in it. One owned less one working
    // would be 0 free, but the slot's own worker is counted as free for it, so the row reads 1 of
    // 1.
    PressItem(0, "Content/WorkerPrefab(Clone)");
    StepFrame();
    EXPECT_EQ(TextOf(rows + "/WorkerItem(Clone)/countText"), "空闲 1 / 拥有 1") << "its own worker may stay";
}

// Each purchase is tried first with an empty purse and then with enough coins. The refusals check
// that the state did not change, and the upgrade and the unlock are paid with the exact price, so
// a balance of 0 proves the sum taken.
TEST_F(Workshop, UpgradeUnlockAndSlotsPayAndRefuseWithoutCoins) {
    OpenWorkshop();
    PlayerData& player = PlayerData::Instance();
    player.Coin = 0;
    PressItem(0, "upgradeBtn");
    StepFrame();
    ASSERT_TRUE(Find(Dialog("FactoryUpgradeDialog")));
    EXPECT_EQ(TextOf(Dialog("FactoryUpgradeDialog") + "/bg/levelText"), "Lv.1  →  Lv.2");
    // The price is 32256; the text cuts it to one decimal, 32.2K, where rounding would give 32.3K.
    EXPECT_EQ(TextOf(Dialog("FactoryUpgradeDialog") + "/bg/costText"), "花费 32.2K");
    Press(Dialog("FactoryUpgradeDialog") + "/bg/upgradeBtn");
    EXPECT_EQ(Mine()->UpgradeSecondsLeft(1), 0) << "refused without coins";
    EXPECT_TRUE(Showing("金币不足"));

    // The refused dialog is still open, so its button can be pressed again without going back to
    // the page.
    player.Coin = 32256;
    Press(Dialog("FactoryUpgradeDialog") + "/bg/upgradeBtn");
    StepFrame();
    EXPECT_EQ(player.Coin, 0);
    // Paying starts the upgrade instead of finishing it. Until the time has run out, the item
    // shows the timer in place of the upgrade button.
    EXPECT_GT(Mine()->UpgradeSecondsLeft(1), 0);
    EXPECT_FALSE(Find(Dialog("FactoryUpgradeDialog")));
    EXPECT_TRUE(ItemPart(0, "timerText")) << "the item shows the upgrade's time";
    EXPECT_FALSE(ItemPart(0, "upgradeBtn"));

    // The purse is at 0 after the upgrade, so this first press must leave factory 2 locked.
    PressItem(1, "lock/unlockBtn");
    EXPECT_FALSE(Mine()->GetFactory(2)->isUnlock);
    player.Coin = 100000;
    PressItem(1, "lock/unlockBtn");
    StepFrame();
    EXPECT_TRUE(Mine()->GetFactory(2)->isUnlock);
    EXPECT_EQ(player.Coin, 0);
    // ItemPart gives nullptr for a hidden object, so this holds although the lock may still exist
    // in the item.
    EXPECT_FALSE(ItemPart(1, "lock"));
    EXPECT_TRUE(ItemPart(1, "Content/WorkerPrefab(Clone)"));

    // The unlock took all 100000 coins, so the purse is empty again and the factory keeps its one
    // slot.
    PressItem(1, "Content/addSlotBtn");
    EXPECT_EQ(Mine()->GetFactory(2)->slots, 1);
    EXPECT_TRUE(Showing("金币不足"));
    player.Coin = 50000;
    PressItem(1, "Content/addSlotBtn");
    StepFrame();
    EXPECT_EQ(Mine()->GetFactory(2)->slots, 2);
    // The add button sits in the same Content as the slots, so the child count is the slots plus
    // one.
    EXPECT_EQ(FactoryItemAt(1)->Find("Content")->childCount(), 3u) << "two slots and the add button";
}

// A worker slot's "+" and figure are a price in coins, not a gain: the coin stands left of it.
TEST_F(Workshop, TheAddSlotButtonsFigureIsAPriceInCoins) {
    OpenWorkshop();
    engine::GameObject* coin = ItemPart(0, "Content/addSlotBtn/coin");
    engine::GameObject* price = ItemPart(0, "Content/addSlotBtn/addSlotPriceText");
    ASSERT_TRUE(coin && price);
    const auto* picture = coin->GetComponent<engine::Image>();
    ASSERT_TRUE(picture && picture->sprite());
    EXPECT_EQ(picture->sprite()->name(), "image/金币高清");
    EXPECT_FALSE(price->GetComponent<engine::Text>()->text().empty());
    // Brings the interface up to date before the two rectangles are measured.
    engine::UiSystem::UpdateNow();
    const engine::Rect c = engine::RectLayout::ScreenRect(*coin->rectTransform(), nullptr);
    const engine::Rect p = engine::RectLayout::ScreenRect(*price->rectTransform(), nullptr);
    // The coin's right edge may pass the figure's left edge by one unit at most, and their centres
    // must lie within two units in height, so the two read as one price.
    EXPECT_LE(c.x + c.width, p.x + 1.0f);
    EXPECT_LT(std::abs(c.center().y - p.center().y), 2.0f);
}

TEST_F(Workshop, CoinsProducedOnlineAreCollected) {
    OpenWorkshop();
    const std::int64_t rate = Mine()->GetTotalOutput();
    // Ten steps of half a second are 5 seconds, or 20 coins at 4 a second. The check below asks
    // for 4 seconds' worth, 16 coins, which leaves a second's slack for where the count began.
    for (int i = 0; i < 10; ++i) {
        now = now.AddSeconds(0.5);
        StepFrame();
    }
    const std::int64_t waiting = Mine()->Produced();
    EXPECT_GE(waiting, rate * 4);
    EXPECT_EQ(TextOf(std::string(kPage) + "/head/producedText"), "已产出 " + std::to_string(waiting));
    // The clock is not moved after the loop, so the amount read in `waiting` is still the amount
    // collected. The press must both pay it and set the waiting coins to 0, or the same coins
    // could be collected again.
    const std::int64_t before = PlayerData::Instance().Coin;
    Press(std::string(kPage) + "/head/collectBtn");
    EXPECT_EQ(PlayerData::Instance().Coin, before + waiting);
    EXPECT_EQ(Mine()->Produced(), 0);
}

// This dialog gives rates per second where the list gives them per hour: 4/s here is the list's
// 14.4K/h. The second figure is the base output at level 2, not the gain.
TEST_F(Workshop, TheInfoDialogTellsTheFactorysOutputPartByPart) {
    OpenWorkshop();
    PressItem(0, "infoBtn");
    StepFrame();
    const std::string bg = Dialog("FactoryInfoDialog") + "/bg";
    ASSERT_TRUE(Find(bg));
    EXPECT_EQ(TextOf(bg + "/titleText"), "佐比矿场");
    EXPECT_EQ(TextOf(bg + "/baseText"), "基础收益：4/s");
    EXPECT_EQ(TextOf(bg + "/nextText"), "达到lv.2基础收益：8/s");
    Press(bg + "/closeBtn");
    StepFrame();
    EXPECT_FALSE(Find(bg));
}

// ------------------------------------------------------------------ gold by advert

TEST_F(Workshop, TheGoldPlusSellsAnHourOfOutputForAnAdvertTenTimesADay) {
    Open("StartPanel");
    Press(std::string(kStart) + "/top/gold/goldAddBtn");
    StepFrame();
    const std::string bg = Dialog("getGoldPanel") + "/bg";
    ASSERT_TRUE(Find(bg)) << "the gold \"+\" opened no gold panel";
    // 4 coins a second x 3600 = 14400 coins for one advert, with no workers placed. The amount is
    // taken before the press because it follows the mine's output.
    const std::int64_t coins = getGoldPanel::CoinsPerAdvert();
    EXPECT_EQ(coins, Mine()->GetTotalOutput() * 3600);
    const std::int64_t before = PlayerData::Instance().Coin;
    Press(bg + "/adBtn");
    // The reward may come some frames after the press, so the test waits for the purse to grow and
    // then checks the exact sum.
    ASSERT_TRUE(StepUntil([&] { return PlayerData::Instance().Coin > before; }));
    EXPECT_EQ(PlayerData::Instance().Coin, before + coins);
    // A paid advert leaves two marks: the day's counter goes up by one and the panel's timer
    // starts to run.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::getGoldPanelAd, 0), 1);
    EXPECT_GT(TimeDataCom::Instance().GetRemainingSeconds(getGoldPanel::kTimerName), 0);
    StepFrame();
    EXPECT_FALSE(Find(bg));

    // Writing the counter straight to 10 stands for ten adverts watched. At that number isok()
    // refuses, and the panel opened anew shows overUI in place of the advert button.
    SaveDataManager::SaveInt(SaveKeys::getGoldPanelAd, 10);
    EXPECT_FALSE(getGoldPanel::isok());
    Open("getGoldPanel");
    EXPECT_FALSE(Find(bg + "/adBtn"));
    EXPECT_TRUE(Find(bg + "/overUI"));
    EXPECT_EQ(TextOf(bg + "/tipsText"), "本日剩余次数 0 /10");
}

// ------------------------------------------------------------------ offline income

class OfflineIncome : public WorkshopFixture {
protected:
    // Records each Battle_GameLoopStop value in order. The vector is declared before the
    // connection, so the connection is destroyed first and the listener has no chance to write
    // into a destroyed vector.
    std::vector<bool> loopStops;
    Core::Events::ScopedConnection stops;
    void SetUp() override {
        WorkshopFixture::SetUp();
        // Connected after the base SetUp, so stops sent while the fixture starts are not recorded
        // and the tests see just their own.
        stops = EventManager::Instance().AddListener(EventType::Battle_GameLoopStop, [this](bool s) { loopStops.push_back(s); });
    }
    static std::string Bg() { return Dialog("OfflineIncomeDialog") + "/bg"; }
    // Acts out a return to the game: the clock jumps first, then OnlineRefreshTime makes the time
    // away count, and one frame lets the dialog appear. With the event sent before the jump, there
    // would be no time to pay.
    void Away(double seconds) {
        now = now.AddSeconds(seconds);
        EventManager::Instance().Dispatch(EventType::OnlineRefreshTime);
        StepFrame();
    }
};

// 600 seconds is the last length without a dialog. The coins, at least 4 x 600 = 2400, are not
// lost but join those waiting to be collected.
TEST_F(OfflineIncome, SixHundredSecondsAwayJoinTheCoinsWaitingWithoutADialog) {
    const std::int64_t rate = Mine()->GetTotalOutput();
    Away(600);
    EXPECT_FALSE(Find(Bg()));
    EXPECT_GE(Mine()->AwayCoins(), rate * 600);
}

// One second over the limit opens the dialog, and it pays for the whole absence, 4 x 601 = 2404
// coins, not for the one second above 600.
TEST_F(OfflineIncome, SixHundredAndOneSecondsOpenTheDialogOnceAndPayOnce) {
    const std::int64_t rate = Mine()->GetTotalOutput();
    Away(601);
    ASSERT_TRUE(Find(Bg()));
    EXPECT_EQ(loopStops, std::vector<bool>{true}) << "the game loop waits while the dialog is open";
    EXPECT_EQ(TextOf(Bg() + "/timeText"), "离线时长 00:10:01");
    EXPECT_EQ(TextOf(Bg() + "/coinsText"), "+" + std::to_string(rate * 601));
    EXPECT_EQ(UIManager::Instance().hintBoxRoot()->childCount(), 1u);

    const std::int64_t before = PlayerData::Instance().Coin;
    Press(Bg() + "/collectBtn");
    StepFrame();
    EXPECT_EQ(PlayerData::Instance().Coin, before + rate * 601);
    EXPECT_FALSE(Find(Bg()));
    // Closing the dialog sends the matching false; without it the game loop would stay stopped.
    EXPECT_EQ(loopStops, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Mine()->PendingOffline());
    // One more second away is far below the limit and nothing is pending any more, so a dialog
    // here would mean the old sum was being offered again.
    Away(1);
    EXPECT_FALSE(Find(Bg())) << "paid once";
}

TEST_F(OfflineIncome, TheAdvertPaysTwice) {
    const std::int64_t rate = Mine()->GetTotalOutput();
    Away(3600);
    ASSERT_TRUE(Find(Bg()));
    const std::int64_t before = PlayerData::Instance().Coin;
    // The advert pays twice the hour's 14400 coins, 28800 in one sum, instead of the plain amount
    // and not on top of it. The rate x 7200 below is that doubled hour.
    Press(Bg() + "/doubleBtn");
    ASSERT_TRUE(StepUntil([&] { return PlayerData::Instance().Coin > before; }));
    EXPECT_EQ(PlayerData::Instance().Coin, before + rate * 7200);
    StepFrame();
    EXPECT_FALSE(Find(Bg()));
}

// The first sum is not collected before the second return, so it must be carried over: 700 + 700
// seconds at 4 coins make 5600. Counting the children of the hint box root shows that the old
// dialog is gone and not just covered by the new one.
TEST_F(OfflineIncome, ASecondReturnReplacesTheOpenDialogWithTheWholeSum) {
    const std::int64_t rate = Mine()->GetTotalOutput();
    Away(700);
    ASSERT_TRUE(Find(Bg()));
    Away(700);
    ASSERT_TRUE(Find(Bg()));
    EXPECT_EQ(UIManager::Instance().hintBoxRoot()->childCount(), 1u) << "CloseExistDialog closed the first";
    EXPECT_EQ(TextOf(Bg() + "/coinsText"), "+" + std::to_string(rate * 1400));
}

// ------------------------------------------------------------------ screenshots

class WorkshopScreens : public WorkshopShots {};

class WorkshopScreensWithFingers : public WorkshopShots {
protected:
    // The same steps as for the six fingers, on the fixture that draws offscreen: the base first,
    // then the stored levels, then the reset that makes them take effect.
    void BeforeStart() override {
        WorkshopShots::BeforeStart();
        SaveDataManager::SaveString("techType2Level", R"({"kj_th":20})");
        TechniqueData::ResetInstanceForTests();
    }
};

TEST_F(WorkshopScreensWithFingers, TwentyFingersStandBesideTheMineClearOfItsButtonsAndTexts) {
    OpenWorkshop();
    ExpectDrawn("workshop-twenty-fingers", kPage);
    // The page is checked a second time because the tap brings up the gain label, one more text
    // that must not run into the fingers.
    Press(kMine);
    StepFrame();
    ExpectDrawn("workshop-fingers-tapped", kPage);
}

// Walks through the screens in an order where each leaves what the next one needs: the worker
// picked in the dialog staffs the page drawn after it, and each dialog is closed before another is
// opened. ExpectDrawn steps a frame itself, so a press straight before it needs no StepFrame.
TEST_F(WorkshopScreens, EveryNewScreenIsDrawn) {
    PlayerData::Instance().SetPopulation(2, 3);
    OpenWorkshop();
    ExpectDrawn("workshop-page", kPage);
    PressItem(0, "Content/WorkerPrefab(Clone)");
    StepFrame();
    // Picks a row before the drawing, so that the dialog is checked with a worker chosen.
    Press(Dialog("SelectWorkerDialog") + "/bg/middle/Scroll View/Viewport/Content/WorkerItem(Clone)");
    ExpectDrawn("select-worker", Dialog("SelectWorkerDialog"));
    Press(Dialog("SelectWorkerDialog") + "/bg/chooseBtn");
    StepFrame();
    ExpectDrawn("workshop-page-staffed", kPage);
    PressItem(0, "upgradeBtn");
    ExpectDrawn("factory-upgrade", Dialog("FactoryUpgradeDialog"));
    Press(Dialog("FactoryUpgradeDialog") + "/bg/closeBtn");
    PressItem(0, "infoBtn");
    ExpectDrawn("factory-info", Dialog("FactoryInfoDialog"));
    Press(Dialog("FactoryInfoDialog") + "/bg/closeBtn");
    Open("getGoldPanel");
    ExpectDrawn("gold-panel", Dialog("getGoldPanel"));
    Press(Dialog("getGoldPanel") + "/bg/closeBtn");
    // 3 h 25 min 7 s are 12307 seconds, well over the 600 that open the dialog, and each part of
    // the time shown has a value of its own.
    now = now.AddSeconds(3 * 3600 + 25 * 60 + 7);
    EventManager::Instance().Dispatch(EventType::OnlineRefreshTime);
    StepFrame();
    ExpectDrawn("offline-income", Dialog("OfflineIncomeDialog"));
}

}  // namespace

// A level-1 factory with a level-9 worker makes 1.8M/h; its next level adds a few thousand an
// hour, which one-decimal formatting hides: the dialog read "1.8M/h → 1.8M/h".
TEST_F(Workshop, TheUpgradeDialogSaysWhatTheNextLevelAdds) {
    PlayerData::Instance().SetPopulation(1, 9);
    OpenWorkshop();
    // Puts a Zorbit of kind 9 into slot 0 of factory 1 directly, without the dialog. Factories
    // count from 1 here and slots from 0.
    ASSERT_TRUE(Mine()->SetWorker(1, 0, 9));
    // This local `now` is an output per second and hides the fixture's clock of the same name for
    // the rest of the test.
    const std::int64_t now = Mine()->GetFactoryOutput(1);
    const auto* row = WorkshopUi::LevelRow(1, 1);
    const auto* next = WorkshopUi::LevelRow(1, 2);
    ASSERT_TRUE(row && next);
    // Makes sure the case is the one meant. Taking the level 1 output away and adding that of
    // level 2 keeps the worker's share, and both totals must come out as the same text. If the
    // numbers changed so that they differed, the gain would show without help and the checks below
    // would prove little.
    ASSERT_EQ(WorkshopUi::PerHour(now), WorkshopUi::PerHour(now - row->output + next->output)) << "the gain shows anyway";
    PressItem(0, "upgradeBtn");
    StepFrame();
    ASSERT_TRUE(Find(Dialog("FactoryUpgradeDialog")));
    const std::string output = TextOf(Dialog("FactoryUpgradeDialog") + "/bg/outputText");
    // The gain is formatted by itself, where its size is not lost beside the worker's much larger
    // output.
    EXPECT_NE(output.find("+" + WorkshopUi::PerHour(next->output - row->output)), std::string::npos) << output;
    EXPECT_NE(output.find(WorkshopUi::PerHour(now)), std::string::npos) << output;
}
