// The start screen: tabs and pages, the header, lock covers and the first page by request.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ProgressionFixture.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerMiningData.h"
#include "economy/Shop.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Image.h"
#include "panels/battle/ChapterNode.h"
#include "panels/battle/FightPanel.h"
#include "panels/progression/StartPanel.h"
#include "quests/QuestFeatureManager.h"
#include "quests/QuestManager.h"
#include "tables/Table_chapterData.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Scene paths of the open screen. The page lookups below append a name ending in "(Clone)" to
// kMiddle, since the pages are children of the middle node.
const std::string kStart = "Dialog/DialogRoot/NormalUI/StartPanel";
const std::string kMiddle = kStart + "/middle";

// The first tab has no number in its name, so it needs a case of its own: Tab(0) ends in
// "/bottom/toggle", Tab(3) in "/bottom/toggle (3)".
std::string Tab(int i) { return kStart + "/bottom/" + (i == 0 ? std::string("toggle") : "toggle (" + std::to_string(i) + ")"); }

class StartPanelTest : public ProgressionFixture {
protected:
    // Looks the screen up afresh on each call and gives null when it is not found. Tests that
    // close the screen must not keep the pointer, and a test should assert on it or open the
    // screen before using it.
    StartPanel* Screen() {
        engine::GameObject* o = Find(kStart);
        return o ? o->GetComponent<StartPanel>() : nullptr;
    }
    // Starts counting an event from this call on, so it has to come before the action under test.
    // The listener holds a pointer into counts; a std::map leaves its elements where they are when
    // others are inserted, so later Count calls do not disturb it. Calling it twice for one type
    // would count each event double.
    void Count(EventType type) {
        int* n = &counts[static_cast<int>(type)];
        connections.emplace_back(EventManager::Instance().AddListener(type, [n] { ++*n; }));
    }
    // A type that was not passed to Count also reads 0, because operator[] creates the entry. An
    // expected 0 therefore proves something only after Count was called for that type.
    int Counted(EventType type) { return counts[static_cast<int>(type)]; }
    // A missing tab gives -1, which matches none of the expected widths, so the test reports a
    // failed comparison instead of crashing on a null object.
    float TabWidth(int i) {
        engine::GameObject* tab = Find(Tab(i));
        return tab ? tab->rectTransform()->sizeDelta().x : -1.0f;
    }
    // Counts the pages under middle, leaving out those already marked destroyed but still attached
    // to their parent. Without that check a tab switch could look as if it left two pages. A
    // missing middle node counts as no page.
    int Pages() const {
        engine::GameObject* middle = engine::GameObject::FindGlobal(kMiddle);
        int n = 0;
        for (std::size_t i = 0; middle && i < middle->childCount(); ++i) n += middle->GetChild(i)->IsDestroyed() ? 0 : 1;
        return n;
    }
    std::map<int, int> counts;
    // Declared after counts so that it is destroyed first: the listeners made by Count write
    // through pointers into that map.
    std::vector<Core::Events::ScopedConnection> connections;
};

TEST_F(StartPanelTest, OpensOnTheEnlargedFightTabWithItsPageAndFreshStamina) {
    // Registered before the screen opens, because the event is raised while it opens.
    Count(EventType::UI_EnterStartPanel);
    ASSERT_TRUE(Open("StartPanel"));
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Screen()->currentTab, 2);
    // The chosen tab is 180 wide and the others 143; the widths show which tab the bar treats as
    // current, independently of currentTab.
    EXPECT_EQ(TabWidth(2), 180.0f);
    EXPECT_EQ(TabWidth(0), 143.0f);
    EXPECT_TRUE(Find(kMiddle + "/FightPanel(Clone)"));
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(Counted(EventType::UI_EnterStartPanel), 1);
    EXPECT_EQ(TextOf(kStart + "/top/act/actText"), "30/30");
    // The fallback 5 differs from the expected 0, so the check passes only when 0 was really
    // stored under the key.
    EXPECT_EQ(SaveDataManager::LoadInt("Nowpanle", 5), 0);
    bool music = false;
    // Looks through all recorded sounds, as others may have been played too. The entry has to be
    // marked as music and carry the right clip; a plain sound of that name would not count.
    for (const auto& s : sounds) music = music || (s.music && s.clip == "Sound/主界面");
    EXPECT_TRUE(music);
}

TEST_F(StartPanelTest, SynthesisRequestEndsOnTabZeroAndTheSynthesisPageRemovesTheFightPageMadeOnTheWay) {
    Count(EventType::UI_EnterStartPanel);
    // Opened straight through UIManager and stepped by hand, so that the state between the
    // screen's first frame and the pages' first frame can be checked.
    ASSERT_TRUE(UIManager::Instance().OpenUI("StartPanel", nullptr, {std::string("hechengPanel")}));
    StepFrame();  // the screen's first frame: through the fight tab to tab 0
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Screen()->currentTab, 0);
    EXPECT_EQ(TabWidth(0), 180.0f);
    EXPECT_EQ(TabWidth(2), 143.0f);
    // Passing through two tabs on the way still announces the screen once.
    EXPECT_EQ(Counted(EventType::UI_EnterStartPanel), 1);
    // The request is used up by the first frame. Were it kept, a later pass could send the player
    // back to the synthesis tab.
    EXPECT_EQ(Screen()->openRequest, "");
    EXPECT_TRUE(Find(kMiddle + "/hechengPanel(Clone)"));
    EXPECT_TRUE(Find(kMiddle + "/FightPanel(Clone)")) << "made before it listened, the tab switch leaves it";

    StepFrame();  // the pages' first frame: the synthesis page's start closes the fight page
    EXPECT_TRUE(Find(kMiddle + "/hechengPanel(Clone)"));
    EXPECT_FALSE(Find(kMiddle + "/FightPanel(Clone)"));
    EXPECT_EQ(Pages(), 1);

    // An ordinary switch afterwards leaves a single page: the old one is gone and the next tab's
    // page has taken its place.
    Press(Tab(1));
    StepFrame(2);
    EXPECT_FALSE(Find(kMiddle + "/hechengPanel(Clone)"));
    EXPECT_TRUE(Find(kMiddle + "/xueYuanPanel(Clone)"));
    EXPECT_EQ(Pages(), 1);
}

// This request does not choose another tab. It opens the leaderboard as a panel of its own while
// tab 2 and its page stay underneath.
TEST_F(StartPanelTest, RankRequestShowsTheFightPageWithTheLeaderboardOnTop) {
    ASSERT_TRUE(Open("StartPanel", {std::string("EndlessRankPanel")}));
    EXPECT_EQ(Screen()->currentTab, 2);
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("EndlessRankPanel"));
    EXPECT_TRUE(Find(kMiddle + "/FightPanel(Clone)"));
}

TEST_F(StartPanelTest, OtherRequestsLeaveTheFightPage) {
    // A request that names neither the synthesis page nor the leaderboard changes nothing about
    // the start: tab 2 stays current and the leaderboard stays closed.
    ASSERT_TRUE(Open("StartPanel", {std::string("EndlessMinePanel")}));
    EXPECT_EQ(Screen()->currentTab, 2);
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("EndlessRankPanel"));
}

TEST_F(StartPanelTest, TappingTheCurrentTabCreatesNothing) {
    Count(EventType::UI_breaKFightPanel);
    Count(EventType::UI_closeStartMainUI);
    Open("StartPanel");
    // Opening the screen may already have raised the close event, so the later check compares
    // against this number instead of against zero.
    const int closes = Counted(EventType::UI_closeStartMainUI);
    engine::GameObject* fight = Find(kMiddle + "/FightPanel(Clone)");
    ASSERT_TRUE(fight);
    // Calls the handler directly with the toggle of the tab that is already current. On the fight
    // tab this raises UI_breaKFightPanel once, and nothing else may be built.
    Screen()->ClickSwitchPanel(true, Screen()->bottomToggles[2].Get());
    StepFrame();
    EXPECT_EQ(Counted(EventType::UI_breaKFightPanel), 1);
    // Comparing the object itself, not just its name, shows that the page was kept and not
    // replaced by a new one of the same name.
    EXPECT_EQ(Find(kMiddle + "/FightPanel(Clone)"), fight);
    EXPECT_EQ(Pages(), 1);

    Press(Tab(0));
    StepFrame();
    ASSERT_EQ(Screen()->currentTab, 0);
    const int closesAfterSwitch = Counted(EventType::UI_closeStartMainUI);
    // A real switch raises the close event exactly once more than before.
    EXPECT_EQ(closesAfterSwitch, closes + 1);
    // The same repeated tap on tab 0 raises neither event: the closes stay at their number, and
    // the fight page's event remains at the 1 from the earlier tap.
    Screen()->ClickSwitchPanel(true, Screen()->bottomToggles[0].Get());
    EXPECT_EQ(Counted(EventType::UI_closeStartMainUI), closesAfterSwitch);
    EXPECT_EQ(Counted(EventType::UI_breaKFightPanel), 1);
    // A toggle switched off is no switch.
    Screen()->ClickSwitchPanel(false, Screen()->bottomToggles[1].Get());
    // The handler is also called with false for tab 1, as happens to a toggle that loses the
    // selection. The current tab must stay 0.
    EXPECT_EQ(Screen()->currentTab, 0);
}

TEST_F(StartPanelTest, LockedTabsAnswerWithTheirPageNameAndMakeNoPage) {
    std::vector<std::string> asked;
    // The event carries the name of the page behind the cover, so the list records which covers
    // were pressed and in which order.
    connections.emplace_back(EventManager::Instance().AddListener(EventType::ClickLockPanel, [&](std::string page) {
        asked.push_back(page);
    }));
    Open("StartPanel");
    ASSERT_TRUE(Find(Tab(3) + "/MiningPanel"));
    ASSERT_TRUE(Find(Tab(4) + "/keJiPanel"));
    // The press goes to the cover, a child of the tab, and not to the tab itself. That is why the
    // answer is a page name and the current tab stays 2.
    Press(Tab(3) + "/MiningPanel");
    Press(Tab(4) + "/keJiPanel");
    EXPECT_EQ(asked, (std::vector<std::string>{"MiningPanel", "keJiPanel"}));
    EXPECT_EQ(Screen()->currentTab, 2);
    EXPECT_FALSE(Find(kMiddle + "/MiningPanel(Clone)"));
}

class OpenFeaturesStartPanelTest : public StartPanelTest {
protected:
    // The saves are written in this hook, ahead of the game's start, because the shop data is set
    // up at start-up and has to find its feature unlocked.
    void BeforeStart() override {
        // mining, tech, ranked endless (the shop data at start-up), the shop, the quests
        StoreUnlocked({0, 1, 2, 3, 4});
        for (int kind = 1; kind <= 2; ++kind) SaveDataManager::SaveInt("playerPhotoLook_" + std::to_string(kind), 1);
    }
};

// The dot shows what the workshop offers: the shop's free purchases and the waiting quests
// (drawn when the quests open). It goes out on the workshop tab, and stays out elsewhere only
// once every quest is under way and the free purchases are taken.
TEST_F(OpenFeaturesStartPanelTest, MineRedDotFollowsTheShopsFreeOfferAndTheWaitingQuests) {
    PlayerData& player = PlayerData::Instance();
    QuestManager* quests = QuestFeatureManager::Instance().questManager();
    ASSERT_TRUE(quests);
    ASSERT_EQ(quests->QuestCount(), 2) << "the list is there before the quest page was opened";
    Open("StartPanel");
    EXPECT_TRUE(Shop::HasFreeCommodity());
    // The dot is up here for two reasons at once, the free offer and the two waiting quests. The
    // steps below remove them one after the other.
    EXPECT_EQ(player.GetRedDot("MineRedPot"), 1);
    EXPECT_FALSE(Find(Tab(3) + "/MiningPanel")) << "no cover once mining is open";

    Press(Tab(3));
    StepFrame();
    EXPECT_TRUE(Find(kMiddle + "/MiningPanel(Clone)"));
    // Entering the workshop tab clears the dot although both reasons still hold, and leaving the
    // tab raises it again.
    EXPECT_EQ(player.GetRedDot("MineRedPot"), 0);
    Press(Tab(2));
    EXPECT_EQ(player.GetRedDot("MineRedPot"), 1);

    // With both quests under way, the shop's free purchases are the one reason left for the dot.
    ASSERT_EQ(quests->StartQuest(0, {1}), QuestManager::Result::Done);
    ASSERT_EQ(quests->StartQuest(1, {2}), QuestManager::Result::Done);
    Press(Tab(0));
    EXPECT_EQ(player.GetRedDot("MineRedPot"), 1) << "the shop's free purchases wait";
    // Without coins a purchase can succeed only if it is free, so the two Bought results prove
    // that the free offers were used.
    player.Coin = 0;
    ASSERT_EQ(Shop::Buy(Shop::kPopulationShopType), Shop::BuyResult::Bought);
    ASSERT_EQ(Shop::Buy(Shop::kStoneShopType), Shop::BuyResult::Bought);
    // The dot is worked out again on a tab switch, so the test changes tabs after the purchases
    // before reading it.
    Press(Tab(2));
    EXPECT_EQ(player.GetRedDot("MineRedPot"), 0);
    EXPECT_EQ(player.GetRedDot("MineShopRedPot"), 0);
}

TEST_F(StartPanelTest, MineRedDotIsLoweredWithoutAFreeOfferNorWaitingQuest) {
    PlayerData& player = PlayerData::Instance();
    // Raised twice because opening lowers it twice: 2, then 1, then 0. The tab press further down
    // is a third lowering, which has to stop at 0.
    player.IncRedDot("MineRedPot");
    player.IncRedDot("MineRedPot");
    Open("StartPanel");  // the first frame and the fight tab's switch each lower it
    EXPECT_EQ(player.GetRedDot("MineRedPot"), 0);
    Press(Tab(0));
    EXPECT_EQ(player.GetRedDot("MineRedPot"), 0) << "not below 0";
}

TEST_F(StartPanelTest, RefillCountdownShowsMinutesAndHidesAtZero) {
    Open("StartPanel");
    auto& bus = EventManager::Instance();
    // The event carries seconds: 754 is 12 times 60 plus 34, shown as 12:34.
    bus.Dispatch(EventType::UI_actTimeUpDate, 754);
    EXPECT_EQ(TextOf(kStart + "/top/act/actTimeText"), "12:34");
    EXPECT_TRUE(Find(kStart + "/top/act/actTimeText"));
    bus.Dispatch(EventType::UI_actTimeUpDate, 0);
    EXPECT_FALSE(Find(kStart + "/top/act/actTimeText"));
    // The stamina text follows the player data without a frame being stepped: 30 less 7 gives 23.
    PlayerData::Instance().AddStamina(-7);
    EXPECT_EQ(TextOf(kStart + "/top/act/actText"), "23/30");
}

TEST_F(StartPanelTest, HeaderButtons) {
    Open("StartPanel");
    Press(kStart + "/top/gold/goldAddBtn");
    // At this point of the game the button answers with the unlock condition, and the gold panel
    // stays closed.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"通关2-6解锁"}));
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("getGoldPanel"));
    // The tech coins' "?" stands in the header while they are shown (the tech page).
    EventManager::Instance().Dispatch(EventType::UI_showKJGolde, true);
    Press(kStart + "/top/kjGold/zhuanshiAddBtn");
    EXPECT_TRUE(Find(kStart + "/zhuanshiPanel"));
    // The explanation covers the screen as a button of its own: pressing it closes it.
    Press(kStart + "/zhuanshiPanel");
    EXPECT_FALSE(Find(kStart + "/zhuanshiPanel"));
    Press(kStart + "/top/act/gainPowerBtn");
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("GainPowerPanel"));
}

TEST_F(StartPanelTest, MiningTestStartsTheFightAgainstTheBossAtOneOneOnlyWithZorbitsToPlay) {
    std::vector<engine::Vec2i> cells;
    connections.emplace_back(EventManager::Instance().AddListener(EventType::MiningFightingStart, [&](engine::Vec2i c) {
        cells.push_back(c);
    }));
    Open("StartPanel");
    Screen()->touchTestMiningGame();  // nothing on the mining board and nothing to place
    StepFrame();
    EXPECT_TRUE(cells.empty());
    // Reads the last tip, so earlier tips would not matter. The refused start must also leave the
    // start screen open.
    EXPECT_EQ(Tips().back(), "挖矿棋盘上没有佐比特");
    EXPECT_TRUE(UIManager::Instance().GetOpenUI("StartPanel"));

    // Gives the player something to place. The same call now raises the start event with cell (1,
    // 1), puts a boss there and closes the start screen.
    TowerMiningData::Instance().AddBaseTowers(3);
    Screen()->touchTestMiningGame();
    StepFrame();
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], (engine::Vec2i{1, 1}));
    EXPECT_TRUE(MiningBossDataCom::Instance().FindBossAt(1, 1));
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("StartPanel"));
    EXPECT_FALSE(Find(kStart));
}

TEST_F(StartPanelTest, ClosingStopsFollowingTheStamina) {
    Open("StartPanel");
    UIManager::Instance().CloseUI("StartPanel", true);
    StepFrame();
    PlayerData::Instance().AddStamina(-1);  // nothing left to update; must not touch the old screen
    EXPECT_FALSE(Find(kStart));
    Open("StartPanel");
    // The new screen reads the present stamina, 30 less the 1 taken while no screen was open.
    EXPECT_EQ(TextOf(kStart + "/top/act/actText"), "29/30");
}

class StartPanelScreenshotTest : public StartPanelTest {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp and the test body, so the choice
    // is made before the fixture starts up.
    StartPanelScreenshotTest() { offscreen = true; }
};

TEST_F(StartPanelScreenshotTest, HeaderAndTabBarAreDrawn) {
    Open("StartPanel");
    StepFrame(2);
    auto shot = Screenshot();
    // A build that cannot render has nothing to check here, so the test is skipped and not failed.
    if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
    ASSERT_EQ(shot->width(), 750);
    // Distinct colours in a band: an empty region is one flat colour.
    auto colours = [&](int y0, int y1) {
        std::set<engine::Pixel> seen;
        // Every third pixel in both directions is enough to tell a drawn band from a flat one and
        // keeps the loop short.
        for (int y = y0; y < y1; y += 3)
            for (int x = 0; x < shot->width(); x += 3) seen.insert(shot->At(x, y));
        return seen.size();
    };
    EXPECT_GT(colours(0, 220), 8u) << "the header";
    // The tab bar is taken from the bottom 140 rows, whatever the picture's height; the header
    // from the top 220.
    EXPECT_GT(colours(shot->height() - 140, shot->height()), 8u) << "the tab bar";
    // The picture goes to the directory named by the variable, or to the test's data directory
    // when that is unset or empty.
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / "start-screen.png"));
}

// The chapter list of a player on the second chapter: the third card's lock note ("需要通关"
// and the chapter before) and its texts stand beside the card's picture, none over it, and
// the first card's "已通关" stamp keeps to its picture's corner.
TEST_F(StartPanelScreenshotTest, TheChapterCardsNotesKeepOffTheirPictures) {
    // With chapter 2 as the furthest, the list holds all three cases: the first card cleared, the
    // second in play, the third locked.
    PlayerData::Instance().MaxChapter = 2;
    PlayerData::Instance().NowMaxLevel = 1;
    Open("StartPanel");
    StepFrame(2);
    engine::GameObject* screen = Find(kStart);
    ASSERT_TRUE(screen);
    ChapterNode* locked = nullptr;
    // A row counts as locked when its lock note is visible. The list may hold rows with the note
    // hidden, hence the check for being active in the hierarchy.
    for (ChapterNode* row : screen->GetComponentsInChildren<ChapterNode>())
        if (row->nextRoot.Get() && row->nextRoot->activeInHierarchy()) locked = row;
    ASSERT_TRUE(locked) << "a locked chapter is listed";
    // The note on the third card names the chapter before it, row 2 of the table.
    EXPECT_EQ(locked->nextName->text(), "需要通关" + Table_chapterData::Rows().At(2).chapter);
    // The rectangles are read right below, so the layout has to be brought up to date first.
    engine::UiSystem::UpdateNow();
    const auto rect = [](const engine::GameObject& o) { return engine::RectLayout::ScreenRect(*o.rectTransform(), nullptr); };
    const engine::Rect picture = rect(*locked->chapterBg->gameObject());
    // Guards the checks that follow: a picture with no real size would be overlapped by almost
    // nothing, and they would pass without meaning.
    ASSERT_GT(picture.width, 100.0f);
    std::vector<engine::GameObject*> beside{locked->nextRoot.Get()};  // the note's box
    for (engine::Text* text : locked->gameObject()->GetComponentsInChildren<engine::Text>())
        if (!text->text().empty()) beside.push_back(text->gameObject());
    // The note's box itself plus at least two texts that are not empty. Fewer would mean that the
    // overlap loop checks too little.
    EXPECT_GE(beside.size(), 3u) << "the lock note and the recommended damage";
    for (engine::GameObject* o : beside) {
        const engine::Rect r = rect(*o);
        // Two rectangles are apart when one lies wholly to one side of the other. Shared edges are
        // allowed: with a picture from x 100 to 300, a text starting at 300 passes and one at 299
        // must clear it vertically.
        EXPECT_TRUE(r.x >= picture.x + picture.width || r.x + r.width <= picture.x || r.y >= picture.y + picture.height ||
                    r.y + r.height <= picture.y)
            << o->name() << " lies over the card's picture: " << r.x << "," << r.y << " " << r.width << "x" << r.height << " over " << picture.x << "," << picture.y << " " << picture.width << "x" << picture.height;
    }
    // The cleared chapter's stamp keeps to its picture's corner, off the middle where the
    // picture's subject stands.
    ChapterNode* cleared = nullptr;
    for (ChapterNode* row : screen->GetComponentsInChildren<ChapterNode>())
        if (row->clear.Get() && row->clear->activeInHierarchy()) cleared = row;
    ASSERT_TRUE(cleared) << "the first chapter is cleared";
    const engine::Rect card = rect(*cleared->chapterBg->gameObject());
    const engine::Rect stamp = rect(*cleared->clear.Get());
    // The middle is the central half in both directions. For a card of 200 by 100 at the origin
    // that is x 50 to 150 and y 25 to 75.
    const engine::Rect middle{card.x + card.width * 0.25f, card.y + card.height * 0.25f, card.width * 0.5f, card.height * 0.5f};
    EXPECT_TRUE(stamp.x >= middle.x + middle.width || stamp.x + stamp.width <= middle.x || stamp.y >= middle.y + middle.height ||
                stamp.y + stamp.height <= middle.y)
        << "the stamp covers the middle of the picture";
    // The picture is an extra here: the checks above use layout rectangles, so they hold without a
    // renderer too.
    if (auto shot = Screenshot()) {
        const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
        EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / "chapter-list.png"));
    }
}

}  // namespace
