// The synthesis dialog and the synthesis page with the endless trial's best line-up.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ProgressionFixture.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/assets/Preloader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "panels/progression/hechengPanel.h"
#include "panels/progression/openHechengPanel.h"
#include "panels/progression/redPotMono.h"
#include "quests/AchievementData.h"
#include "tables/ConstUnitLevel.h"
#include "ui/UIManager.h"
#include "ui/dialogs/DamageText.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

const std::string kDialog = "Dialog/DialogRoot/NormalUI/openHechengPanel/bg";
// The page's place when a test makes it alone with MakePage. Opened by way of the start screen it
// hangs under that screen's middle node, so those tests spell out the longer path.
const std::string kPage = "Dialog/DialogRoot/NormalUI/hechengPanel(Clone)";

class SynthesisTest : public ProgressionFixture {
protected:
    // Prepares two factories with two and three slots. The worker lists [1,1] and [1,1,2] put four
    // level 1 Zorbits and one level 2 Zorbit to work. Without the flag nothing is stored.
    void BeforeStart() override {
        if (workers) {
            StoreUnlocked({0});
            SaveDataManager::SaveString("FactoryData",
                                        "[{\"id\":1,\"level\":1,\"isUnlock\":true,\"slots\":2},"
                                        "{\"id\":2,\"level\":1,\"isUnlock\":true,\"slots\":3}]");
            SaveDataManager::SaveString("WorkingZorbit", "{\"1\":[1,1],\"2\":[1,1,2]}");
        }
    }
    // Takes the level first, while SetPopulation takes the count first. It sets the number owned
    // and does not add to it.
    static void Own(int level, int count) { PlayerData::Instance().SetPopulation(count, level); }
    // Despite the key's name, a stored 1 means that the synthesis of this level is open and 0 that
    // it is locked.
    static void Unlock(int level) { SaveDataManager::SaveInt("hechengLock_" + std::to_string(level), 1); }
    // Gives null once the dialog is gone, so each use looks it up again.
    openHechengPanel* Dialog() {
        engine::GameObject* o = engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/openHechengPanel");
        return o ? o->GetComponent<openHechengPanel>() : nullptr;
    }
    // Reads the price on the ok button. When offBtn stands in for it, the price has to be read
    // from that button instead.
    std::string Price() { return TextOf(kDialog + "/okBtn/price/priceText"); }
    // Writes the cells as a 4 by 4 JSON array, row by row. Missing cells become 0, an empty place:
    // {3,3,1} gives [[3,3,1,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]. More than 16 cells would be cut
    // off.
    static std::string LineUp(std::initializer_list<int> cells) {
        std::string rows = "[";
        int k = 0;
        std::vector<int> all(cells);
        all.resize(16, 0);
        for (int i = 0; i < 4; ++i) {
            rows += i ? ",[" : "[";
            for (int j = 0; j < 4; ++j) rows += (j ? "," : "") + std::to_string(all[k++]);
            rows += "]";
        }
        return rows + "]";
    }
    // The line-up as the endless mode stores it, with the Zorbits it uses.
    static void StoreLineUp(std::initializer_list<int> cells) {
        SaveDataManager::SaveString("Endless_towerArray_BestSave", LineUp(cells));
        // Counts the Zorbits by level, with the level as index, so a cell's value must be below
        // MaxUnitLevel. {9,6,0,17} counts one each at 6, 9 and 17 and skips the 0.
        std::vector<int> used(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
        for (int c : cells) if (c > 0) ++used[static_cast<std::size_t>(c)];
        std::string arr = "[";
        for (std::size_t i = 0; i < used.size(); ++i) arr += (i ? "," : "") + std::to_string(used[i]);
        SaveDataManager::SaveString("Endless_BaseTowerCount_BestSave_arr", arr + "]");
        // Drops the data object that may already hold an earlier line-up, so that its next use
        // starts from the strings just saved. Call StoreLineUp before the page is made.
        TowerEndlessData::ResetInstanceForTests();
    }
    // Finds the page made by MakePage; inside the start screen it sits at another path and this
    // gives null.
    hechengPanel* Page() {
        engine::GameObject* o = Find(kPage);
        return o ? o->GetComponent<hechengPanel>() : nullptr;
    }
    // Read by BeforeStart, so it has to be set by a derived fixture's constructor; changing it in
    // a test body comes too late.
    bool workers = false;
};

// --- the dialog -------------------------------------------------------------------------------

TEST_F(SynthesisTest, SevenOfTypeOneWithTwoThousandCoinsMakeThree) {
    // Two Zorbits make one of the next level, so 7 make 3, use up 6 and leave 1. At 200 coins each
    // the price is 600, which leaves 1400 of the 2000.
    Own(1, 7);
    Own(2, 0);
    // Without the unlock the dialog would show its lock cover in place of the slider and the
    // count.
    Unlock(1);
    PlayerData::Instance().AddCoin(2000);
    Open("openHechengPanel", {1});
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->maxCnt, 3);
    EXPECT_TRUE(Dialog()->isGoldEnough);
    EXPECT_EQ(Price(), "600");
    EXPECT_EQ(TextOf(kDialog + "/lowIamge/lowClearNum"), "-6");
    EXPECT_EQ(TextOf(kDialog + "/highIamge/highUpNum"), "+3");
    EXPECT_EQ(TextOf(kDialog + "/cnt/CntText"), "3");
    Press(kDialog + "/okBtn");
    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.Population[1], 1);
    EXPECT_EQ(player.Population[2], 3);
    EXPECT_EQ(player.Coin, 1400);
    // A synthesis also writes the endless trial's continue mark to the save.
    EXPECT_EQ(SaveDataManager::LoadInt("TowerEndlessData_isContinue", 0), 1);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"获得冒险家佐比特形态X3"}));
    // The achievement counts the Zorbits made, 3, not the number of syntheses, and keeps its
    // progress as text.
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::ZORBIT_COMBINE)->progress, "3");
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("openHechengPanel"));
    bool tracked = false;
    // Both parts have to be in the same line: the event's name, and the object 2, the level that
    // was made and not the one used up.
    for (const auto& line : AnalyticsLines())
        tracked = tracked || (line.find("#combine") != std::string::npos && line.find("\"#obj_name\":\"2\"") != std::string::npos);
    EXPECT_TRUE(tracked);
}

TEST_F(SynthesisTest, CoinsShortOfTheWholeCountBoundTheSlider) {
    // Ten would make 5, but at 800 coins each that costs 4000. The 2000 coins pay for 2, so the
    // dialog starts at 2 with a price of 1600 and reports the gold as short of the whole.
    Own(3, 10);
    Unlock(3);
    PlayerData::Instance().AddCoin(2000);
    Open("openHechengPanel", {3});
    EXPECT_FALSE(Dialog()->isGoldEnough);
    EXPECT_EQ(Dialog()->highCnt, 2);
    EXPECT_EQ(Price(), "1600");
    // A value whose count truncates to none offers nothing.
    Dialog()->slider.Get()->SetValue(0.3f);
    EXPECT_EQ(Dialog()->highCnt, 0);
    // With a count of 0 the ok button gives way to offBtn, and both change labels go blank instead
    // of showing a -0 or +0.
    EXPECT_FALSE(Find(kDialog + "/okBtn"));
    EXPECT_TRUE(Find(kDialog + "/offBtn"));
    EXPECT_EQ(TextOf(kDialog + "/lowIamge/lowClearNum"), "");
    EXPECT_EQ(TextOf(kDialog + "/highIamge/highUpNum"), "");
}

TEST_F(SynthesisTest, OneOwnedZorbitLocksTheSliderAtNothing) {
    // One Zorbit is half of what a synthesis needs, so the count is 0. The many coins rule out the
    // price as the reason for the locked slider.
    Own(2, 1);
    Unlock(2);
    PlayerData::Instance().AddCoin(100000);
    Open("openHechengPanel", {2});
    EXPECT_FALSE(Dialog()->slider.Get()->interactable());
    EXPECT_EQ(Dialog()->maxCnt, 0);
    EXPECT_TRUE(Find(kDialog + "/offBtn"));
    EXPECT_EQ(TextOf(kDialog + "/offBtn/price/priceText"), "0");
    Press(kDialog + "/offBtn");
    EXPECT_TRUE(Tips().empty()) << "the stand-in waits for mining";
}

TEST_F(SynthesisTest, ALockedTypeNamesItsThreshold) {
    // The count stays below the threshold of 140 and no unlock is stored, so the dialog explains
    // the condition. The slider and the count are hidden.
    Own(4, 50);
    Open("openHechengPanel", {4});
    EXPECT_TRUE(Find(kDialog + "/lockUI"));
    EXPECT_EQ(TextOf(kDialog + "/lockUI/expanleText"), "赤原雄主佐比特数量>140时解锁进阶");
    EXPECT_FALSE(Find(kDialog + "/slider"));
    EXPECT_FALSE(Find(kDialog + "/cnt"));
    EXPECT_EQ(TextOf(kDialog + "/lowIamge/lowText"), "0");
}

TEST(SynthesisThresholdTest, ByType) {
    // The threshold falls by 20 a level, from 200 at level 1 to 100 at level 6, and stays at 100
    // from there on. Up to level 6 it is 220 less 20 times the level: level 3 gives 160. Levels 7
    // and 19 check the flat part.
    const int expected[][2] = {{1, 200}, {2, 180}, {3, 160}, {4, 140}, {5, 120}, {6, 100}, {7, 100}, {19, 100}};
    for (const auto& e : expected) EXPECT_EQ(openHechengPanel::UnlockThreshold(e[0]), e[1]) << e[0];
}

class WorkerSynthesisTest : public SynthesisTest {
protected:
    // Set in the constructor because BeforeStart reads the flag before the test body runs.
    WorkerSynthesisTest() { workers = true; }
};

TEST_F(WorkerSynthesisTest, TooFewZorbitsLeftAskFirstAndTakeTheSurplusWorkersOut) {
    Mining* mining = EconomyManager::Instance().mining();
    ASSERT_TRUE(mining);
    // Two level 1 workers in each factory. This also proves that the saved lists were loaded
    // before the test relies on them.
    ASSERT_EQ(mining->GetWorkingCount(1), 4);
    Own(1, 10);
    Unlock(1);
    PlayerData::Instance().AddCoin(100000);
    Open("openHechengPanel", {1});
    // Ten owned and 8 consumed leaves 2, fewer than the 4 at work. That shortfall is what brings
    // up the question.
    Dialog()->slider.Get()->SetValue(0.8f);  // 4 of the 5 possible: 8 consumed
    ASSERT_EQ(Dialog()->lowCnt, 8);
    Press(kDialog + "/okBtn");
    ASSERT_TRUE(UIManager::Instance().GetOpenUI("HintBox"));
    EXPECT_EQ(TextOf("Dialog/UIRoot/HintBoxUI/HintBox/bg/titleText"), "本次进阶后人口数量不足\n将会停止部分工坊驻排");
    EXPECT_EQ(PlayerData::Instance().Population[1], 10) << "nothing happens before the answer";
    Press("Dialog/UIRoot/HintBoxUI/HintBox/bg/okBtn");
    // Agreeing does both steps: the population falls to 2, and the level 1 workers are cut from 4
    // to the same 2.
    EXPECT_EQ(PlayerData::Instance().Population[1], 2);
    EXPECT_EQ(mining->GetWorkingCount(1), 2);
    EXPECT_EQ(mining->GetWorkingCount(2), 1) << "other levels keep their slots";
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("openHechengPanel"));
    // The change reaches the save as well, where a slot whose worker was taken out holds -1.
    EXPECT_NE(SaveDataManager::LoadString("WorkingZorbit", "").find("-1"), std::string::npos);
}

TEST_F(WorkerSynthesisTest, WorkersInTheFirstFactoryAreTakenOutToo) {
    Mining* mining = EconomyManager::Instance().mining();
    // Takes the level and then the number. The second factory has just two level 1 workers, so
    // removing 3 has to reach into the first one too.
    mining->RemoveWorkers(1, 3);
    EXPECT_EQ(mining->GetWorkingCount(1), 1);
    mining->RemoveWorkers(1, 5);  // more than work: all go, nothing below zero
    EXPECT_EQ(mining->GetWorkingCount(1), 0);
}

// --- the page ---------------------------------------------------------------------------------

TEST_F(SynthesisTest, CountsAtTheirThresholdsUnlockTheSynthesis) {
    // Counts on both sides of the thresholds: 181 passes 180, 159 misses 160 by one, and 100 at
    // level 7 shows that reaching the threshold exactly is enough.
    const struct {
        int level;
        int count;
        bool unlocked;
    } cases[] = {{2, 181, true}, {3, 159, false}, {7, 100, true}, {1, 199, false}, {5, 300, true}};
    // The counts are set before the page is made, since making the page is what compares them and
    // stores the unlocks.
    for (const auto& c : cases) Own(c.level, c.count);
    MakePage("hechengPanel");
    for (const auto& c : cases)
        EXPECT_EQ(SaveDataManager::LoadInt("hechengLock_" + std::to_string(c.level), 0), c.unlocked ? 1 : 0) << c.level;
    // The header shows the sum over all levels, locked ones included: 939 here.
    EXPECT_EQ(TextOf(kPage + "/sv/towerCnt"), std::to_string(181 + 159 + 100 + 199 + 300));
}

TEST_F(SynthesisTest, ALevelLeavesTheListAtZeroAndComesBackInOrder) {
    Own(1, 5);
    Own(2, 3);
    Own(3, 2);
    MakePage("hechengPanel");
    hechengPanel* page = Page();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->FindItem(2)->gameObject()->activeSelf());
    // The open page follows the player data at once; no frame is stepped between the change and
    // the check.
    Own(2, 0);
    // The item is hidden and not destroyed: FindItem still returns it, and the same lookup shows
    // it again below.
    EXPECT_FALSE(page->FindItem(2)->gameObject()->activeSelf());
    Own(2, 4);
    EXPECT_TRUE(page->FindItem(2)->gameObject()->activeSelf());
    EXPECT_EQ(page->FindItem(2)->popNumText.Get()->text(), "4");
    engine::GameObject* list = page->HechengCom.Get();
    // Compares each child with the next, hidden items included. Writing the bound as i + 1 keeps
    // it right for an empty list, where childCount() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < list->childCount(); ++i)
        EXPECT_LT(list->GetChild(i)->GetComponent<hechenData>()->zorbitId, list->GetChild(i + 1)->GetComponent<hechenData>()->zorbitId);
    EXPECT_EQ(PlayerData::Instance().GetRedDot("zhengRunRedPot"), 0);
}

TEST_F(SynthesisTest, EachShownItemShowsItsOwnLevelsPictureAndNoOtherIsRead) {
    Own(1, 5);
    Own(12, 2);
    MakePage("hechengPanel");
    hechengPanel* page = Page();
    ASSERT_TRUE(page);
    // Names the picture of a level's item, or says in words why there is none, so that a failed
    // comparison tells a hidden item from one without a picture.
    auto picture = [&](int level) -> std::string {
        const hechenData* item = page->FindItem(level);
        const engine::Image* image = item ? item->tu.Get() : nullptr;
        if (!image || !item->gameObject()->activeInHierarchy()) return "(not shown)";
        if (!image->sprite() || !image->sprite()->texture()) return "(no picture)";
        return image->sprite()->name();
    };
    EXPECT_EQ(picture(1), "image/tower/01");
    EXPECT_EQ(picture(12), "image/tower/12");
    // Neither level is owned. Their items must be hidden and their sprites not loaded, which has
    // to be checked before level 7 is gained below.
    for (int level : {7, 19}) {
        EXPECT_EQ(picture(level), "(not shown)");
        EXPECT_FALSE(engine::Resources::IsCached<engine::Sprite>(PlayerData::GetTowerSpritePath(level))) << level;
    }
    // A level reached while the page is open joins the list with its own picture, not the
    // item template's.
    Own(7, 3);
    EXPECT_EQ(picture(7), "image/tower/07");
    // Dropping to zero and coming back must not leave the item with another level's picture.
    Own(12, 0);
    Own(12, 1);
    EXPECT_EQ(picture(12), "image/tower/12");
}

TEST_F(SynthesisTest, EveryZorbitPictureTheMergePageShowsIsReadWhileTheStartScreenShowsTheFightPage) {
    // Levels 6 and 13 are owned, while 9 and 17 appear only in the stored line-up. The page shows
    // both groups, so both have to be loaded ahead.
    Own(6, 2);
    Own(13, 1);
    StoreLineUp({9, 6, 0, 17});
    ASSERT_TRUE(Open("StartPanel"));
    const auto* preloader = app().FindSystem<engine::Preloader>();
    ASSERT_TRUE(preloader);
    // Waits until the preloader has nothing pending. Looking earlier could miss pictures that are
    // still on their way.
    ASSERT_TRUE(StepUntil([&] { return preloader->pending() == 0; }));
    // Recorded before the page opens, because opening it may load sprites itself and would hide a
    // picture that had not been prepared.
    std::set<std::string> ready;
    for (int level = 1; level < Const::MaxUnitLevel(); ++level)
        if (engine::Resources::IsCached<engine::Sprite>(PlayerData::GetTowerSpritePath(level)))
            ready.insert(PlayerData::GetTowerSpritePath(level));

    // The first tab, which holds the synthesis page.
    Press("Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle");
    StepFrame(2);
    engine::GameObject* page = Find("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)");
    ASSERT_TRUE(page);
    std::set<std::string> shown;
    // Collects the Zorbit pictures by their path; rfind with position 0 tests whether the name
    // begins with the prefix, which leaves out frames and buttons.
    for (const engine::Image* image : page->GetComponentsInChildren<engine::Image>(false))
        if (image->sprite() && image->sprite()->name().rfind("image/tower/", 0) == 0) shown.insert(image->sprite()->name());
    for (const char* path : {"image/tower/06", "image/tower/09", "image/tower/13", "image/tower/17"})
        EXPECT_TRUE(shown.count(path)) << path << " is not on the page";
    // Each picture on the page must have been loaded before it opened.
    for (const std::string& path : shown) EXPECT_TRUE(ready.count(path)) << path << " was read only when the page opened";
}

TEST_F(SynthesisTest, TheMergePageIsFilledInTheFrameThatMakesAndDrawsIt) {
    Own(3, 40);
    StoreLineUp({3, 3, 1});
    // Opened directly, so that just one frame is stepped. The page exists by then but has not had
    // a first frame of its own, and what it shows must already be filled in.
    ASSERT_TRUE(UIManager::Instance().OpenUI("StartPanel", nullptr, {std::string("hechengPanel")}));
    StepFrame();  // the screen's first frame makes the page; the page's own first frame is the next
    engine::GameObject* o = Find("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)");
    ASSERT_TRUE(o);
    hechengPanel* page = o->GetComponent<hechengPanel>();
    engine::GameObject* cells = page->Com.Get();
    // Counts the active cells: {3,3,1} fills three places, and the empty ones have to be switched
    // off.
    int shown = 0;
    for (std::size_t k = 0; k < cells->childCount(); ++k) shown += cells->GetChild(k)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3) << "the template's line-up is drawn";
    EXPECT_EQ(cells->GetChild(1)->GetComponent<engine::Image>()->sprite()->name(), "image/tower/03");
    EXPECT_EQ(TextOf("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/Image/towerTouchText"), "9");
    // Asserted because the next lines use the item without a null check.
    ASSERT_TRUE(page->FindItem(3)) << "the list is empty";
    EXPECT_TRUE(page->FindItem(3)->gameObject()->activeInHierarchy());
    EXPECT_EQ(page->FindItem(3)->tu.Get()->sprite()->name(), "image/tower/03");
}

TEST_F(SynthesisTest, TheStoredLineUpShowsItsZorbitsAndWorth) {
    StoreLineUp({3, 3, 1});
    MakePage("hechengPanel");
    hechengPanel* page = Page();
    engine::GameObject* cells = page->Com.Get();
    engine::GameObject* backs = page->ComD.Get();
    int shown = 0;
    // Goes over all 16 places. Each cell and its counterpart in ComD have to be on or off
    // together, so no empty place keeps a backing.
    for (std::size_t k = 0; k < 16; ++k) {
        shown += cells->GetChild(k)->activeSelf() ? 1 : 0;
        EXPECT_EQ(cells->GetChild(k)->activeSelf(), backs->GetChild(k)->activeSelf()) << k;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(cells->GetChild(0)->GetComponent<engine::Image>()->sprite()->name(), "image/tower/03");
    // The number held by the page and the text drawn from it have to agree.
    EXPECT_EQ(page->touchSum, 9);
    EXPECT_EQ(TextOf(kPage + "/Image/towerTouchText"), "9");
}

TEST_F(SynthesisTest, ARebuildableSingleZorbitContinuesFromTheBestRecordAtOnce) {
    // The line-up needs one level 1 Zorbit and the player owns three, so it can be rebuilt. With a
    // single Zorbit the button starts at once, without the question a larger line-up brings.
    StoreLineUp({1});
    Own(1, 3);
    // Opened by way of the start screen, so the test can also see that starting the trial closes
    // that screen.
    Open("StartPanel", {std::string("hechengPanel")});
    // Keeps the flag of each start event: true goes on from the best record, false starts afresh.
    // Comparing the whole list also catches a second event.
    std::vector<bool> starts;
    auto c = EventManager::Instance().AddListener(EventType::StartEndless, [&](bool best) { starts.push_back(best); });
    Press("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/Image/stratBtn");
    EXPECT_EQ(starts, (std::vector<bool>{true}));
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("HintBox"));
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("StartPanel"));
}

TEST_F(SynthesisTest, ALargerLineUpAsksWhetherToContinue) {
    // Two Zorbits, both owned. The line-up could be rebuilt, but with more than one the page asks
    // first and raises no event until it is answered.
    StoreLineUp({2, 1});
    Own(1, 5);
    Own(2, 1);
    MakePage("hechengPanel");
    std::vector<bool> starts;
    auto c = EventManager::Instance().AddListener(EventType::StartEndless, [&](bool best) { starts.push_back(best); });
    Press(kPage + "/Image/stratBtn");
    ASSERT_TRUE(UIManager::Instance().GetOpenUI("HintBox"));
    EXPECT_EQ(TextOf("Dialog/UIRoot/HintBoxUI/HintBox/bg/titleText"), "补充当前试炼阵容");
    EXPECT_TRUE(starts.empty());
    Press("Dialog/UIRoot/HintBoxUI/HintBox/bg/cancelBtn");
    // Cancel does not call the start off: it begins the trial without the stored line-up, hence a
    // single false.
    EXPECT_EQ(starts, (std::vector<bool>{false}));
    // The page is gone after the next frame, not at the moment of the press.
    StepFrame();
    EXPECT_FALSE(Find(kPage));
}

// The "?" says what the start button will do: go on from the best line-up, or start afresh.
TEST_F(SynthesisTest, TheNoticeTellsWhetherTheNextStartContinues) {
    StoreLineUp({2, 1});
    Own(1, 5);
    Own(2, 1);
    MakePage("hechengPanel");
    EXPECT_FALSE(Find(kPage + "/tipsPanel")) << "a rebuildable line-up raises no notice by itself";
    Press(kPage + "/Image/tipsBtn");
    EXPECT_EQ(TextOf(kPage + "/tipsPanel/bg/text"), hechengPanel::kContinueNotice);
    // The notice is closed first, so that the press on the start button meets the page and not the
    // panel on top.
    Press(kPage + "/tipsPanel");
    Press(kPage + "/Image/stratBtn");
    ASSERT_TRUE(UIManager::Instance().GetOpenUI("HintBox"));
    EXPECT_EQ(TextOf("Dialog/UIRoot/HintBoxUI/HintBox/bg/okBtn/Text"), "继续试炼");
    // Closes the question without an answer, so the page stays open for the second half of the
    // test.
    UIManager::Instance().CloseUI("HintBox", true);
    StepFrame(2);

    // Once the Zorbits no longer make the line-up, the notice says the trial starts afresh.
    Own(2, 0);
    // With no level 2 Zorbit left, {2,1} cannot be rebuilt. The event makes the page look again,
    // and this time it raises the notice by itself, without a press on the "?".
    EventManager::Instance().Dispatch(EventType::UI_popUpData);
    StepFrame();
    ASSERT_TRUE(Find(kPage + "/tipsPanel"));
    EXPECT_EQ(TextOf(kPage + "/tipsPanel/bg/text"), hechengPanel::kRestartNotice);
}

TEST_F(SynthesisTest, TheSameZorbitSpeaksItsTwoLinesInTurnEveryEightSeconds) {
    // A line-up of one Zorbit leaves the bubble a single speaker, so a changed text must come from
    // the second line and not from another Zorbit.
    StoreLineUp({1});
    MakePage("hechengPanel");
    PopText* bubble = Page()->pop_text.Get();
    ASSERT_TRUE(bubble->gameObject()->activeSelf()) << "the first line comes at once";
    std::vector<std::string> lines{bubble->text.Get()->text()};
    for (int i = 0; i < 3; ++i) {
        // A little over eight seconds, so that each step surely passes one change and stays far
        // from the next.
        StepSeconds(8.05);
        lines.push_back(bubble->text.Get()->text());
    }
    EXPECT_NE(lines[0], lines[1]);
    // Four readings in all: the first and third agree, and so do the second and fourth, which
    // shows the two lines taking turns.
    EXPECT_EQ(lines[0], lines[2]);
    EXPECT_EQ(lines[1], lines[3]);
    // Either line may come first, so the check accepts both.
    EXPECT_TRUE(lines[0] == "你要来一发么~" || lines[0] == "开启工厂，慢慢赚钱") << lines[0];
}

TEST_F(SynthesisTest, ItemsOpenTheDialogOrTellWhatIsMissing) {
    // One Zorbit is too few for a synthesis, so the item's button answers with a tip and does not
    // open the dialog.
    Own(1, 1);
    Own(20, 2);
    MakePage("hechengPanel");
    hechenData* first = Page()->FindItem(1);
    first->touchHechenBtn();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"当前佐比特不足"}));
    Page()->FindItem(20)->onTouchBtn();
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("openHechengPanel")) << "the highest level has no synthesis";
    // Raised by hand so that the 0 at the end shows that the tap cleared it.
    PlayerData::Instance().IncRedDot("hechenData1");
    // A tap on the item itself opens the dialog even with one Zorbit, unlike the button tried
    // above.
    TapObject(*first->gameObject());
    StepFrame();
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->lowType, 1);
    EXPECT_EQ(PlayerData::Instance().GetRedDot("hechenData1"), 0);
}

}  // namespace

TEST_F(SynthesisTest, AnItemsRedDotShowsOnlyOnceItsSynthesisIsOpen) {
    // Each level just gained a Zorbit (each raises its item's dot); only level 2 has enough for
    // its synthesis.
    Own(2, 181);
    Own(3, 20);
    // AddPopulation takes the count and then the level. It brings level 2 to 182, above its
    // threshold of 180, and level 3 to 21, far below its 160.
    PlayerData::Instance().AddPopulation(1, 2, true);
    PlayerData::Instance().AddPopulation(1, 3, true);
    MakePage("hechengPanel");
    hechengPanel* page = Page();
    ASSERT_TRUE(page);
    // Looks for the "pot" child under the item's dot and asks whether it is really visible. A
    // missing dot or child counts as not shown.
    auto dotShown = [&](int level) {
        redPotMono* dot = page->FindItem(level)->redPot.Get();
        engine::GameObject* pot = dot ? dot->gameObject()->Find("pot") : nullptr;
        return pot && pot->activeInHierarchy();
    };
    EXPECT_TRUE(dotShown(2));
    EXPECT_FALSE(dotShown(3)) << "a locked synthesis calls for nothing";
}
