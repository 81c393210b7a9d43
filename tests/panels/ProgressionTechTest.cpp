// The tech page: levels bought with tech coins, unlock points, the top bar and the speed-up
// advert; the pause panel with its ranked-endless tech rows.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "battle/BattleManager.h"
#include "battle/ChapterComponent.h"
#include "battle/EndlessComponent.h"
#include "battle/RankEndlessComponent.h"
#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TimeDataCom.h"
#include "engine/assets/Sprite.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/PlayerSetPanel.h"
#include "panels/progression/keJiIocn.h"
#include "panels/progression/keJiPanel.h"
#include "tables/Table_RankEndlessTechniqueData.h"
#include "tables/Table_technique.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Expectations are read from the shipped table through this lookup, so a change to a text or icon
// there doesn't break the tests. The tests pass type 1 for Atk and 7 for Reborn.
const Table_technique::Data& Row(int type, int level) { return Table_technique::Rows().At(Table_technique::KeyOf(type, level)); }

class TechTest : public ProgressionFixture {
protected:
    // Looked up by path on each call, because closing and making the page replaces the clone. It
    // gives null once the page is gone, which the closing test relies on.
    keJiPanel* Page() {
        engine::GameObject* o = Find("Dialog/DialogRoot/NormalUI/keJiPanel(Clone)");
        return o ? o->GetComponent<keJiPanel>() : nullptr;
    }
    // Needs an open page, since Page() is used without a null check; at() throws for a tech the
    // page has no item for.
    keJiData* Item(TechniqueType type) { return Page()->items.at(type).Get(); }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }
    // Asks the object's own active flag, not that of its parents. A GameObject reference is asked
    // directly, a component through its object. An unset reference counts as not shown, so
    // EXPECT_FALSE(Shown(x)) also passes when x was never wired.
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return c.Get() && c.Get()->activeSelf();
        else return c.Get() && c.Get()->gameObject()->activeSelf();
    }
    // The price label has no member to reach it by here, so it is found by position: first child
    // of the button, then that one's second child. Reordering the item template breaks this.
    static engine::Text* Cost(keJiData* item) {
        return item->upBtn.Get()->gameObject()->GetChild(0)->GetChild(1)->GetComponent<engine::Text>();
    }
    // The singleton has to be dropped after the save, so that its next use starts from the stored
    // levels. Call this before the page is made.
    static void StoreLevels(const std::string& json) {
        SaveDataManager::SaveString("techType2Level", json);
        TechniqueData::ResetInstanceForTests();
    }
    // Listeners stored here stay connected beyond the statement that adds them, until the fixture
    // goes.
    std::vector<Core::Events::ScopedConnection> connections;
};

// With nothing bought the label reads Lv0, while the description already comes from the row of
// level 1, the first one to buy.
TEST_F(TechTest, ATechNeverBoughtShowsLevelOne) {
    MakePage("keJiPanel");
    ASSERT_TRUE(Page());
    EXPECT_EQ(Page()->com.Get()->childCount(), 6u);
    keJiData* atk = Item(TechniqueType::Atk);
    EXPECT_EQ(Text(atk->LvText), "Lv0");
    EXPECT_EQ(Text(atk->nameText), "战力");
    EXPECT_EQ(Text(atk->explane), Row(1, 1).desc);
    EXPECT_EQ(Cost(atk)->text(), "10");
    EXPECT_EQ(atk->tu.Get()->sprite()->name(), "image/kejiUI/kj_gj");
    EXPECT_FALSE(Shown(atk->adBtn));
}

TEST_F(TechTest, ATechAtItsMaximumShowsItsOwnLevel) {
    // Level 6 is the last one for this tech. With nothing left to buy, both buttons give way to
    // overUI, and text and icon come from the row of the level held.
    StoreLevels("{\"Reborn\":6}");
    MakePage("keJiPanel");
    keJiData* reborn = Item(TechniqueType::Reborn);
    EXPECT_EQ(Text(reborn->LvText), "Lv6");
    EXPECT_TRUE(Shown(reborn->overUI));
    EXPECT_FALSE(Shown(reborn->upBtn));
    EXPECT_FALSE(Shown(reborn->adBtn));
    EXPECT_EQ(Text(reborn->explane), Row(7, 6).desc);
    EXPECT_EQ(reborn->tu.Get()->sprite()->name(), "image/kejiUI/" + Row(7, 6).icon);
}

TEST_F(TechTest, TheCostDecidesTheButtonsLook) {
    // The first level costs 10, so 10 is the exact price and must be enough, while 9 is one short.
    const struct {
        int coins;
        bool interactable;
    } cases[] = {{10, true}, {9, false}};
    for (const auto& c : cases) {
        // The balance carries over from one pass to the next, so it is emptied first and each case
        // holds exactly its own number of coins.
        PlayerData::Instance().SubTechCoin(PlayerData::Instance().TechCoin);
        PlayerData::Instance().AddTechCoin(BigInteger(c.coins));
        MakePage("keJiPanel");
        keJiData* atk = Item(TechniqueType::Atk);
        EXPECT_EQ(atk->upBtn.Get()->interactable(), c.interactable) << c.coins;
        const engine::Color colour = Cost(atk)->color();
        // Both sides are booleans: the price is white exactly when it can be paid.
        EXPECT_EQ(colour == engine::Color::White(), c.interactable) << c.coins;
        // The button's content sits 6.6 units lower when the price can't be paid (-15.8 against
        // -9.2), so the look has to change along with the interactable flag.
        const engine::Vec2 group = atk->upBtn.Get()->gameObject()->GetChild(0)->transform().localPosition();
        EXPECT_FLOAT_EQ(group.y, c.interactable ? -9.2f : -15.8f);
        // This event closes the page, and the frame lets the old clone go before the next pass
        // makes its own.
        EventManager::Instance().Dispatch(EventType::UI_closeStartMainUI);
        StepFrame();
    }
}

TEST_F(TechTest, AnUnlockPointAheadLocksTheLevel) {
    PlayerData& player = PlayerData::Instance();
    // Far more than the first levels cost, so a missing upgrade button can't be put down to the
    // price.
    player.AddTechCoin(BigInteger(1000));
    // Progress 6-9 is one level short of the unlock point 6-10, and setting the level to 10 below
    // reaches it exactly.
    player.MaxChapter = 6;
    player.NowMaxLevel = 9;
    MakePage("keJiPanel");
    keJiData* reborn = Item(TechniqueType::Reborn);
    EXPECT_FALSE(Shown(reborn->upBtn));
    EXPECT_EQ(Text(reborn->lockText), "6-10");
    // The lock is switched through the text's parent, so that is the object to ask.
    EXPECT_TRUE(reborn->lockText.Get()->gameObject()->parent()->activeSelf());
    EventManager::Instance().Dispatch(EventType::UI_closeStartMainUI);
    StepFrame();
    player.NowMaxLevel = 10;
    // The progress was changed without an event, so the check is made on a page built afresh.
    MakePage("keJiPanel");
    EXPECT_TRUE(Shown(Item(TechniqueType::Reborn)->upBtn));
}

TEST_F(TechTest, BuyingALevelPaysShowsTheNextAndRechecksTheOthers) {
    // Enough for one purchase but not two: Atk takes 10 and leaves 5. Crit can be bought before
    // the tap and no longer after it, though its own item was never touched.
    PlayerData::Instance().AddTechCoin(BigInteger(15));
    MakePage("keJiPanel");
    ASSERT_TRUE(Item(TechniqueType::Crit)->upBtn.Get()->interactable());
    TapObject(*Item(TechniqueType::Atk)->upBtn.Get()->gameObject());
    keJiData* atk = Item(TechniqueType::Atk);
    EXPECT_EQ(PlayerData::Instance().TechCoin, BigInteger(5));
    EXPECT_EQ(TechniqueData::Instance().GetTechLevel(TechniqueType::Atk), 1);
    EXPECT_EQ(Text(atk->LvText), "Lv1");
    // The price is that of the next level, 20 for level 2, while the description below stays on
    // the level held. That is why the text is the same row as at Lv0.
    EXPECT_EQ(Cost(atk)->text(), "20");
    EXPECT_EQ(Text(atk->explane), Row(1, 1).desc);
    EXPECT_FALSE(Item(TechniqueType::Crit)->upBtn.Get()->interactable());
    // Other events may be logged too, so it is enough that one single line holds both the event
    // name and the tech's name.
    bool tracked = false;
    for (const auto& line : AnalyticsLines())
        tracked = tracked || (line.find("#techniqueUpgrade") != std::string::npos && line.find("战力") != std::string::npos);
    EXPECT_TRUE(tracked);
}

// While the page lives the header shows the tech coins in the coins' place, and the coins
// again once it closes.
TEST_F(TechTest, ThePageSwapsTheCoinsForTheTechCoinsWhileItLives) {
    // Both listeners write into one list, so the comparison checks the order across the two events
    // as well as their values.
    std::vector<std::pair<std::string, bool>> bar;
    connections.emplace_back(EventManager::Instance().AddListener(EventType::UI_showGolde, [&](bool b) { bar.emplace_back("gold", b); }));
    connections.emplace_back(EventManager::Instance().AddListener(EventType::UI_showKJGolde, [&](bool b) { bar.emplace_back("kj", b); }));
    MakePage("keJiPanel");
    EXPECT_EQ(bar, (std::vector<std::pair<std::string, bool>>{{"gold", false}, {"kj", true}}));
    // Emptied so that the second comparison holds just what closing the page sends.
    bar.clear();
    EventManager::Instance().Dispatch(EventType::UI_closeStartMainUI);
    StepFrame();
    EXPECT_FALSE(Page());
    EXPECT_EQ(bar, (std::vector<std::pair<std::string, bool>>{{"gold", true}, {"kj", false}}));
}

TEST_F(TechTest, ARunningTimerOffersTheSpeedUpAdvertWhichLeavesTheItemAsItIs) {
    // The key joins the tech's name with 0, the level it stands at. The 100 seconds read as
    // 00:01:40 on the item.
    TimeDataCom::Instance().StartTimer("keji_Atk_0", 100);
    MakePage("keJiPanel");
    keJiData* atk = Item(TechniqueType::Atk);
    EXPECT_FALSE(Shown(atk->upBtn));
    EXPECT_TRUE(Shown(atk->adBtn));
    EXPECT_EQ(Text(atk->timeText), "00:01:40");
    // The tap only opens a question box; the advert starts from that box's button.
    TapObject(*atk->adBtn.Get()->gameObject());
    StepFrame();
    ASSERT_TRUE(UIManager::Instance().GetOpenUI("HintBox"));
    EXPECT_EQ(TextOf("Dialog/UIRoot/HintBoxUI/HintBox/bg/abBtn/Text"), "广告加速");
    Press("Dialog/UIRoot/HintBoxUI/HintBox/bg/abBtn");
    // The reward arrives some frames after the press, so the test steps until the timer has
    // nothing left, for at most five seconds.
    ASSERT_TRUE(StepUntil([] { return TimeDataCom::Instance().GetRemainingSeconds("keji_Atk_0") == 0; }, 5.0));
    EXPECT_TRUE(Shown(atk->adBtn)) << "the item is shown afresh only with the next page";
}

TEST_F(TechTest, AFinishedTimerBringsTheItemUpToItsLevel) {
    MakePage("keJiPanel");
    // The level is raised in the data alone, and the event then plays the part of the finished
    // timer. Atk is checked too, as its item must stay at Lv0.
    TechniqueData::Instance().LevelUpTech(TechniqueType::Crit);
    EventManager::Instance().Dispatch(EventType::UI_kejiTimeUp, TechniqueType::Crit, 0);
    EXPECT_EQ(Text(Item(TechniqueType::Crit)->LvText), "Lv1");
    EXPECT_EQ(Text(Item(TechniqueType::Atk)->LvText), "Lv0");
}

// --- the pause panel ----------------------------------------------------------------------------

const std::string kPause = "Dialog/UIRoot/HintBoxUI/PlayerSetPanel";

TEST_F(TechTest, PauseWithoutTowersHidesTheTechBlockInAChapter) {
    BattleManager& battle = BattleManager::Instance();
    battle.chapterComponent = std::make_unique<ChapterComponent>(&battle);
    Open("PlayerSetPanel");
    EXPECT_EQ(TextOf(kPause + "/frame/DpsText"), "0");
    EXPECT_EQ(engine::GameObject::FindGlobal(kPause + "/frame/duqiPanel/dpsList/towerDpsRoot")->childCount(), 0u);
    EXPECT_FALSE(Find(kPause + "/frame/techBlock"));
    // Without the tech block the frame has this size; the ranked test below expects a different
    // one.
    EXPECT_EQ(Find(kPause + "/frame")->rectTransform()->sizeDelta(), (engine::Vec2{506.0f, 637.6f}));
    EXPECT_EQ(PlayerSetPanel::ModeNumber(), 0);
    // BattleManager is a singleton, so the component set here is taken off again instead of
    // leaving its mode behind.
    battle.chapterComponent.reset();
}

TEST_F(TechTest, PauseInARankedTrialListsTheTechsBought) {
    BattleManager& battle = BattleManager::Instance();
    battle.rankEndlessComponent = std::make_unique<RankEndlessComponent>();
    TechniqueData& techs = TechniqueData::Instance();
    // Three levels of one tech and five of another must give two rows, not eight: a row stands for
    // a tech, and techs without a level get none.
    for (int i = 0; i < 3; ++i) techs.LevelUpRankEndlessTech(RankEndlessTechniqueType::Atk);
    for (int i = 0; i < 5; ++i) techs.LevelUpRankEndlessTech(RankEndlessTechniqueType::Strengthen);
    Open("PlayerSetPanel");
    EXPECT_EQ(PlayerSetPanel::ModeNumber(), 2);
    engine::GameObject* rows = Find(kPause + "/frame/techBlock/techList/kejiIconCom");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->childCount(), 2u);
    // The key is type 1 at level 3, the level just reached.
    const auto& atkRow = Table_RankEndlessTechniqueData::Rows().At("1|3");
    auto* atk = rows->GetChild(0)->GetComponent<keJiIocn>();
    EXPECT_EQ(atk->nameText.Get()->text(), atkRow.name + "Lv3");
    EXPECT_EQ(atk->lvText.Get()->text(), "lv.3");
    EXPECT_EQ(atk->Icon.Get()->sprite()->name(), "image/kejiUI/" + atkRow.iconName);
    // This tech is shown as a sum, "+5", where the other shows "lv.3", and its icon comes from the
    // buff images.
    auto* strengthen = rows->GetChild(1)->GetComponent<keJiIocn>();
    EXPECT_EQ(strengthen->nameText.Get()->text(), "佐比特强化+5");
    EXPECT_EQ(strengthen->lvText.Get()->text(), "+5");
    EXPECT_EQ(strengthen->descText.Get()->text(), "基础佐比特攻击力 +5");
    EXPECT_EQ(strengthen->Icon.Get()->sprite()->name(), "image/buffUI/7");
    EXPECT_NE(Find(kPause + "/frame")->rectTransform()->sizeDelta(), (engine::Vec2{506.0f, 637.6f}));

    // Held, the description shows over the panel; without a touch it goes back under its row.
    engine::GameObject* popup = atk->description.Get();
    input().Press(ScreenCenterOf(*atk->gameObject()));
    PlayInput();
    EXPECT_TRUE(popup->activeSelf());
    // While held, the popup hangs under the panel itself, so it is followed by pointer and not by
    // a path.
    EXPECT_EQ(popup->parent(), Find(kPause));
    input().Release();
    PlayInput();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(popup->parent(), atk->gameObject());
    // Moving between parents must not leave the popup's offset within its row changed.
    EXPECT_FLOAT_EQ(popup->transform().localPosition().y, 71.8f);
    battle.rankEndlessComponent.reset();
}

TEST_F(TechTest, BothContinueButtonsResumeTheBattleOnce) {
    for (const char* button : {"/frame/breakBtn", "/breakBtn2"}) {
        std::vector<bool> stops;
        // Connected before the panel opens, so a signal sent by opening would be caught too. The
        // one entry expected is false, meaning the loop is no longer stopped; a second resume
        // would make the list longer.
        auto c = EventManager::Instance().AddListener(EventType::Battle_GameLoopStop, [&](bool s) { stops.push_back(s); });
        Open("PlayerSetPanel");
        if (std::string(button) == "/breakBtn2") {
            // The backdrop: tap a corner outside the frame.
            Tap({10, 10});
        } else {
            Press(kPause + button);
        }
        EXPECT_EQ(stops, (std::vector<bool>{false})) << button;
        EXPECT_FALSE(UIManager::Instance().GetOpenUI("PlayerSetPanel"));
        // The listener writes into stops, which ends with this pass, so it is disconnected first.
        c.Disconnect();
    }
}

TEST_F(TechTest, GivingUpKeepsTheBattlePausedAndPassesTheMode) {
    BattleManager& battle = BattleManager::Instance();
    // The mode follows from the component that is set: 1 for endless, 2 for a ranked trial, 0 for
    // a chapter and also when none is set.
    battle.endlessComponent = std::make_unique<EndlessComponent>();
    EXPECT_EQ(PlayerSetPanel::ModeNumber(), 1);
    battle.endlessComponent.reset();
    EXPECT_EQ(PlayerSetPanel::ModeNumber(), 0) << "a mining fight counts as a chapter";
    int stops = 0;
    // Counts stops and resumes alike, so zero means that giving up sent neither.
    auto c = EventManager::Instance().AddListener(EventType::Battle_GameLoopStop, [&](bool) { ++stops; });
    Open("PlayerSetPanel");
    Press(kPause + "/frame/overBtn");
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("PlayerSetPanel"));
}

}  // namespace
