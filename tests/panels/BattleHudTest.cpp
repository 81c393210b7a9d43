// The battle screen's HUD and buttons, driven by the events the battle raises.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BattleScreenFixture.h"
#include "battle/BattleModes.h"
#include "battle/MiningComponent.h"
#include "core/BigInteger.h"
#include "data/BattleFormular.h"
#include "data/LevelData.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/battle/MainPanel.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

constexpr const char* kScreen = "Dialog/DialogRoot/NormalUI/MainPanel/";
// The space after MainPanel/ is part of the path, so keep it. HUD widgets hang under this node,
// while BG, BattleRoot and BOSS形象 sit beside it and are reached through kScreen.
constexpr const char* kHud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";

// Opens the panel directly on chapter 1, level 1 instead of tapping a start button. The tests then
// raise battle events by hand and read the resulting nodes, so each one decides which mode and
// level the panel sees.
class HudTest : public BattleScreenFixture {
protected:
    // The level is set before the panel opens, and two frames pass before the panel is fetched, as
    // the opener's callback runs in a frame and not inside OpenUI. A failed ASSERT here makes
    // gtest skip the test body, so the tests may use panel without a null check. NotePauses comes
    // last; the tests read its notes through Count("pause") and Count("resume").
    void SetUp() override {
        BattleScreenFixture::SetUp();
        StartGame();
        LevelData& chapter = LevelData::Instance();
        chapter.chapter = 1;
        chapter.level = 1;
        UIManager::Instance().OpenUI("MainPanel", [this] { ++callbackRuns; }, {});
        StepFrame(2);
        panel = MainPanel::GetOpen();
        ASSERT_TRUE(panel);
        NotePauses();
    }
    EventManager& Bus() { return EventManager::Instance(); }
    bool On(const std::string& path) { return Active(kHud + path); }
    std::string Hud(const std::string& path) { return TextAt(kHud + path); }
    // Gives an empty string for a null object, a missing Image or an Image without a sprite, so a
    // wrong node shows up as a failed comparison and not as a crash.
    static std::string SpriteOf(engine::GameObject* object) {
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    // The first level of chapter 1 matching the test.
    template <class Pred>
    static int FindLevel(Pred pred) {
        // Levels are tried in rising order, so the lowest match wins.
        for (int level = 1; level <= 10; ++level)
            if (pred(LevelData::GetLevelRecord(1, level))) return level;
        // 0 lies outside the 1 to 10 searched and so means that no level matched.
        return 0;
    }

    // Borrowed from MainPanel::GetOpen; the fixture does not delete it.
    MainPanel* panel = nullptr;
    // Raised by the lambda given to OpenUI in SetUp, so it is already 1 when a test body begins.
    int callbackRuns = 0;
};

}  // namespace

TEST_F(HudTest, TheOpenersCallbackRunsOnceInTheFirstFrameAfterTheNodesAreFound) {
    EXPECT_EQ(callbackRuns, 1);
    // Further frames must not run the callback again, so the count has to stay at 1.
    StepFrame(3);
    EXPECT_EQ(callbackRuns, 1);
    EXPECT_TRUE(panel->GetBattleRoot());
    EXPECT_TRUE(panel->MonsterRoot());
    EXPECT_EQ(panel->GetGridSize(), (engine::Vec2{160, 160}));
}

// The counter reads level/10 in a chapter and level/∞ in an endless run. The cases share one
// panel, so each event also has to undo what the one before it showed: the strip appears for the
// endless case and must be gone again for level 10.
TEST_F(HudTest, TheLevelStripAndCounterFollowTheLevelAndMode) {
    struct Case {
        int level;
        bool endless;
        const char* counter;
        // oldShown and nextShown are the nodes' own flags, independent of whether the strip around
        // them is visible. counterFrame is the chapterSum node.
        bool strip, oldShown, nextShown, counterFrame;
    };
    // Level 1 has no level before it, so oldNode is off; level 10 ends the chapter, so nextNode is
    // off; the endless case has neighbours on both sides.
    for (const Case& c : {Case{1, false, "1/10", false, false, true, true}, Case{5, true, "5/∞", true, true, true, false},
                          Case{10, false, "10/10", false, true, false, true}}) {
        SCOPED_TRACE(c.counter);
        Bus().Dispatch(EventType::UI_OnLevelUpdate, c.level, c.endless);
        // The text is checked in the endless case as well, although its frame is hidden there.
        EXPECT_EQ(Hud("chapterSum/chapterSumText"), c.counter);
        EXPECT_EQ(On("chapterRoot/strip"), c.strip);
        EXPECT_EQ(On("chapterSum"), c.counterFrame);
        EXPECT_EQ(On("bottomBar/coin"), !c.endless);
        EXPECT_EQ(On("bottomBar/kj_coin"), !c.endless);
        // activeSelf is read instead of On because the strip is hidden in both chapter cases,
        // while level 1 still expects nextNode's own flag to be set.
        EXPECT_EQ(At(std::string(kHud) + "chapterRoot/strip/oldNode")->activeSelf(), c.oldShown);
        EXPECT_EQ(At(std::string(kHud) + "chapterRoot/strip/nextNode")->activeSelf(), c.nextShown);
    }
    // These labels come from the last case, level 10. nextNode still gets the text 11 although
    // that case switches the node off.
    EXPECT_EQ(Hud("chapterRoot/strip/oldNode/text"), "9");
    EXPECT_EQ(Hud("chapterRoot/strip/nowNode/text"), "10");
    EXPECT_EQ(Hud("chapterRoot/strip/nextNode/text"), "11");
}

// A chapter does not keep the endless background's template picture (screen-sized) alive: it
// holds one only once an endless run gives it its level's.
TEST_F(HudTest, TheEndlessBackgroundHoldsAPictureOnlyOnceAnEndlessRunGivesIt) {
    auto* image = At(std::string(kScreen) + "BG")->GetComponent<engine::Image>();
    ASSERT_TRUE(image);
    // This has to be checked before SetEndlessBackground, which gives the image a sprite and would
    // mask a template picture left in place.
    EXPECT_FALSE(image->sprite());
    BattleModes::SetEndlessBackground(6);  // 6 mod 4: the second
    EXPECT_EQ(image->sprite(), engine::Sprite::Load("image/bg/G2"));
}

// The three modes follow each other on the same panel, so each switch must also take back the last
// one's nodes: the undo button and BG shown for the endless trial have to be gone by the mining
// fight.
TEST_F(HudTest, TheModeSwitchShowsEachModesReadouts) {
    Bus().Dispatch(EventType::UI_GameMod, true, 0);  // endless trial
    EXPECT_TRUE(On("bottomBar/HuituiBtn"));
    EXPECT_TRUE(Active(std::string(kScreen) + "BG"));
    EXPECT_FALSE(On("MiningUINode"));

    Bus().Dispatch(EventType::UI_GameMod, true, 1);  // ranked endless: no undo despite the flag
    EXPECT_FALSE(On("bottomBar/HuituiBtn"));
    EXPECT_FALSE(On("bottomBar/touchCnt"));
    EXPECT_TRUE(On("topBar/rankFen"));

    Bus().Dispatch(EventType::UI_GameMod, false, 2);  // mining fight
    for (const char* hidden : {"bottomBar/HuituiBtn", "chapterRoot", "bottomBar/kj_coin", "chapterSum", "bottomBar/coin"})
        EXPECT_FALSE(On(hidden)) << hidden;
    EXPECT_TRUE(On("MiningUINode"));
    EXPECT_FALSE(Active(std::string(kScreen) + "BG"));
}

TEST_F(HudTest, TheSwipeCounterPulsesOnlyWhenItRises) {
    auto* animator = At(std::string(kHud) + "bottomBar/touchCnt")->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    Bus().Dispatch(EventType::UI_UpDataTouchCnt, 15);
    EXPECT_EQ(Hud("bottomBar/touchCnt/TouchCntText"), "15");
    EXPECT_EQ(animator->currentState(), "pulse");
    // The pulse must have run out before the next part; otherwise a leftover pulse could not be
    // told from a new one.
    StepSeconds(1);
    EXPECT_EQ(animator->currentState(), "idle");
    // An equal count and a lower one both update the text but leave the animator idle; only the
    // earlier rise to 15 started a pulse.
    for (int same : {15, 14}) {
        Bus().Dispatch(EventType::UI_UpDataTouchCnt, same);
        EXPECT_EQ(Hud("bottomBar/touchCnt/TouchCntText"), std::to_string(same));
        EXPECT_EQ(animator->currentState(), "idle");
    }
}

// The count of Zorbits still to come stands beside a Zorbit, as the skills adding to it speak
// of Zorbits ("增加{0}个佐比特"): no text of the battle screen calls it swipes.
TEST_F(HudTest, TheCountOfZorbitsToComeStandsBesideAZorbit) {
    Bus().Dispatch(EventType::UI_UpDataTouchCnt, 15);
    StepFrame();
    const std::string counter = std::string(kHud) + "bottomBar/touchCnt/";
    EXPECT_EQ(Hud("bottomBar/touchCnt/TouchCntText"), "15");
    const std::string picture = SpriteOf(At(counter + "touchLabel"));
    // rfind with position 0 can match only at the start, so a result of 0 means the sprite name
    // begins with image/tower/.
    EXPECT_EQ(picture.rfind("image/tower/", 0), 0u) << "the count's picture is " << picture;
    const engine::Rect mark = ScreenRectAt(counter + "touchLabel");
    const engine::Rect count = ScreenRectAt(counter + "TouchCntText");
    // Rules out a picture squeezed to almost nothing, which would still pass the position check
    // below.
    EXPECT_GT(mark.width, 20.0f);
    EXPECT_LE(mark.x + mark.width, count.x) << "the Zorbit stands left of its count";
    for (engine::Text* text : At("Dialog/DialogRoot/NormalUI/MainPanel")->GetComponentsInChildren<engine::Text>(true))
        EXPECT_EQ(text->text().find("划动"), std::string::npos) << text->gameObject()->Path() << ": " << text->text();
}

TEST_F(HudTest, TheRankedScoreAndTheMiningRewardsAreShown) {
    Bus().Dispatch(EventType::UI_RankEndlessUpFen, 1500);
    EXPECT_EQ(Hud("topBar/rankFen/rankFenText"), "分数:1500");

    // The reward event carries no arguments, so the boss position and the boss record are both put
    // in place first, and both must name 1, 1.
    MiningComponent::SaveBossPos(1, 1);
    ASSERT_TRUE(MiningBossDataCom::Instance().GetOrCreateBoss(1, 1, "boss_1"));
    Bus().Dispatch(EventType::UI_MiningFightingRewardShow);
    EXPECT_EQ(Hud("MiningUINode/miningRewardGoldItem/miningRewardGold"), "X10");
    EXPECT_EQ(Hud("MiningUINode/miningRewardPopItem/miningRewardPop"), "X10");
    EXPECT_EQ(Hud("MiningUINode/miningRewardRapCntItem/miningRewardRapCnt"), "X1");
}

TEST_F(HudTest, TheDoorOfAWonLevelShowsTheNextLevelsKindAndStartsIt) {
    Note(EventType::Battle_OnNextLevel, "Battle_OnNextLevel");
    // With no skill choice pending, the won level shows the door; with 1 and a level that offers a
    // skill, the skill button takes its place, as the next test shows.
    BattleFormular::SetSkillSelectable(0);
    for (const bool boss : {true, false}) {
        SCOPED_TRACE(boss ? "boss" : "normal");
        // Picks the first level whose kind fits the round: monsterType C for the boss round, any
        // other type for the normal one.
        LevelData::Instance().level = FindLevel([&](const auto& r) { return (r.monsterType == "C") == boss; });
        Bus().Dispatch(EventType::UI_GameNextLevelStop);
        Bus().Dispatch(EventType::UI_ShowJiNengBtn);
        engine::GameObject* door = At(std::string(kScreen) + "BattleRoot/nextBtn");
        ASSERT_TRUE(door->activeSelf());
        // Children are addressed by index, so their order under nextBtn matters: 0 and 1 are
        // alternatives of which one is active, while 2 and 3 stay and change their sprite.
        EXPECT_EQ(door->GetChild(0)->activeSelf(), boss);
        EXPECT_EQ(door->GetChild(1)->activeSelf(), !boss);
        EXPECT_EQ(SpriteOf(door->GetChild(2)), boss ? "image/门1" : "image/门2");
        EXPECT_EQ(SpriteOf(door->GetChild(3)), boss ? "image/门bian3" : "image/门3");
        EXPECT_FALSE(Active(std::string(kScreen) + "BattleRoot/jinengBtnCom/jinengBtn"));
        Tap(*door);
        EXPECT_FALSE(door->activeSelf());
    }
    // Events are not cleared between the rounds, so 2 stands for one level start and one resume
    // per tap.
    EXPECT_EQ(Count("Battle_OnNextLevel"), 2);
    EXPECT_EQ(Count("resume"), 2);
}

TEST_F(HudTest, ALevelWithASkillOfferShowsTheSkillButtonAndClosingTheOfferStartsTheLevel) {
    Note(EventType::ClickStone, "ClickStone");
    Note(EventType::Battle_OnNextLevel, "Battle_OnNextLevel");
    // A nonzero skillLevel marks a level with an offer. The ASSERT catches FindLevel's 0, which
    // must not be stored as a level.
    const int level = FindLevel([](const auto& r) { return r.skillLevel != 0; });
    ASSERT_NE(level, 0);
    LevelData::Instance().level = level;
    BattleFormular::SetSkillSelectable(1);
    // Removes any stored offer, so the three cards loaded after the tap must have been drawn by
    // opening the dialog.
    BattleFormular::SaveCards(std::nullopt);
    Bus().Dispatch(EventType::UI_GameNextLevelStop);
    Bus().Dispatch(EventType::UI_ShowJiNengBtn);
    EXPECT_FALSE(Active(std::string(kScreen) + "BattleRoot/nextBtn"));
    ASSERT_TRUE(Active(std::string(kScreen) + "BattleRoot/jinengBtnCom/jinengBtn"));
    // ClickStone is raised when the button appears, before anything is tapped.
    EXPECT_EQ(Count("ClickStone"), 1);

    Tap(std::string(kScreen) + "BattleRoot/jinengBtnCom/jinengBtn");
    EXPECT_TRUE(Panel("SkillSelectDialog"));
    EXPECT_EQ(Count("pause"), 1);
    EXPECT_FALSE(Active(std::string(kScreen) + "BattleRoot/jinengBtnCom/jinengBtn"));
    const auto offer = BattleFormular::LoadCards();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->size(), 3u);

    // Called directly in place of picking a card. The counts below cover the whole test, and the
    // next level must have started just once, at this close and not at the tap.
    panel->OnSkillSelectClosed();
    EXPECT_EQ(Count("resume"), 2);
    EXPECT_EQ(Count("Battle_OnNextLevel"), 1);
}

TEST_F(HudTest, TheSettingsButtonPausesAndOpensTheSettingsUnlessTheTutorialBlocksIt) {
    const std::string button = std::string(kHud) + "topBar/Icon_Set_154";
    // Stands in for a tutorial that holds the settings button locked.
    struct Locked final : MainPanel::SettingsLock {
        bool IsSettingsLocked() override { return true; }
    };
    // Replace installs the lock and hands back the previous one. Tutorial is static and outlives
    // this test, so the old lock has to be put back before the second tap, or the button would
    // stay blocked for later tests too.
    auto tutorial = MainPanel::Tutorial.Replace(std::make_unique<Locked>());
    Tap(button);
    EXPECT_FALSE(Panel("PlayerSetPanel"));
    EXPECT_EQ(Count("pause"), 0);
    MainPanel::Tutorial.Replace(std::move(tutorial));
    Tap(button);
    EXPECT_TRUE(Panel("PlayerSetPanel"));
    // A total of 1 also shows that the locked tap raised no pause.
    EXPECT_EQ(Count("pause"), 1);
}

// The panel treats a cached origin of (0, 0) as not yet read. The first value, (-240, 240), is
// kept, so moving the marker to (10, 10) changes nothing.
TEST_F(HudTest, TheBoardOriginIsReadOnlyWhileTheCachedOneIsZero) {
    engine::GameObject* marker = At(std::string(kScreen) + "BattleRoot/gridBg/GridOrigin");
    EXPECT_EQ(panel->GetGridOrigin(), (engine::Vec2{-240, 240}));
    marker->transform().SetLocalPosition({10, 10});
    EXPECT_EQ(panel->GetGridOrigin(), (engine::Vec2{-240, 240}));

    // Emptying the cache makes the next call read the marker. It stands at (0, 0), which again
    // counts as unread, so the move to (5, 6) is picked up by the following call.
    panel->gridOrigin = {};
    marker->transform().SetLocalPosition({0, 0});
    EXPECT_EQ(panel->GetGridOrigin(), (engine::Vec2{0, 0}));
    marker->transform().SetLocalPosition({5, 6});
    EXPECT_EQ(panel->GetGridOrigin(), (engine::Vec2{5, 6}));
}

TEST_F(HudTest, EachBattleEventOpensItsDialogAfterPausingExceptReviveAndMining) {
    struct Case {
        std::function<void()> raise;
        const char* dialog;
        // Whether raising the event must also raise exactly one pause; false demands none at all.
        bool pauses;
    };
    const Case cases[] = {
        {[this] { Bus().Dispatch(EventType::UI_OnRegret, false); }, "withdrawPanel", true},
        {[this] { Bus().Dispatch(EventType::UI_SortShow); }, "gameSortPanel", true},
        {[this] { Bus().Dispatch(EventType::UI_ShowEndlessOverPanel, 4, false); }, "endlessOverPanel", true},
        {[this] { Bus().Dispatch(EventType::UI_ShowRankEndlessOverPanel, 3, BigInteger(100)); }, "RankEndlessGameOverPanel", true},
        {[this] { Bus().Dispatch(EventType::UI_ShowGameOverPanel, true, 10, BigInteger(12345), BigInteger(7)); }, "GameOverPanel", true},
        {[this] { Bus().Dispatch(EventType::UI_Revive); }, "revivePanel", false},
        {[this] { Bus().Dispatch(EventType::UI_MiningFightingGameOver, false); }, "MiningGameOverPanel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Drops the notes of the previous case, so that each count belongs to one dialog.
        events.clear();
        c.raise();
        EXPECT_TRUE(Panel(c.dialog));
        EXPECT_EQ(Count("pause"), c.pauses ? 1 : 0);
        // Closes the dialog and lets a frame pass, so the next case starts without it.
        UIManager::Instance().CloseUI(c.dialog, true);
        StepFrame();
    }
}

TEST_F(HudTest, TheUndoButtonIsUsableOncePerSwipe) {
    // The endless trial is the mode that shows the undo button; without it the tap below would
    // have no visible button.
    Bus().Dispatch(EventType::UI_GameMod, true, 0);
    auto* undo = At(std::string(kHud) + "bottomBar/HuituiBtn")->GetComponent<engine::Button>();
    Bus().Dispatch(EventType::UI_OnRegretBtnShow, false);
    // Blocking the undo only clears interactable; the button itself stays on screen.
    EXPECT_FALSE(undo->interactable());
    EXPECT_TRUE(undo->gameObject()->activeSelf());
    Bus().Dispatch(EventType::UI_OnRegretBtnShow, true);
    EXPECT_TRUE(undo->interactable());
    Tap(*undo->gameObject());
    EXPECT_TRUE(Panel("withdrawPanel"));
}

// ------------------------------------------------------------------ HUD widgets

TEST_F(HudTest, TheLevelTimerCountsDownPausesAndEmpties) {
    const std::string timer = std::string(kScreen) + "BOSS形象/倒计时";
    auto* bar = At(timer + "/Image")->GetComponent<engine::Image>();
    EXPECT_FALSE(At(timer)->activeSelf());
    Bus().Dispatch(EventType::Battle_OnEnterBossLevel, 20.0f);
    EXPECT_TRUE(At(timer)->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    StepSeconds(5);
    EXPECT_EQ(TextAt(timer + "/timeText"), "15.0");
    EXPECT_EQ(TextAt(timer + "/timeText/timeText1"), "15.0");
    // 15 of 20 seconds are left, and 15 / 20 = 0.75.
    EXPECT_NEAR(bar->fillAmount(), 0.75f, 0.001f);

    // While stopped, two seconds pass without effect; after the release one second takes the label
    // from 15.0 to 14.0, so the stopped time is not caught up.
    Bus().Dispatch(EventType::UI_OnChaoterTimeStop, true);
    StepSeconds(2);
    EXPECT_EQ(TextAt(timer + "/timeText"), "15.0");
    Bus().Dispatch(EventType::UI_OnChaoterTimeStop, false);
    StepSeconds(1);
    EXPECT_EQ(TextAt(timer + "/timeText"), "14.0");

    // Past zero the label counts on below it while the bar stays empty.
    StepSeconds(14.5);
    EXPECT_EQ(TextAt(timer + "/timeText"), "-0.5");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);

    // The end of a level hides the timer and empties its label, so no old value remains for the
    // next one.
    Bus().Dispatch(EventType::UI_GameNextLevelStop);
    EXPECT_FALSE(At(timer)->activeSelf());
    EXPECT_EQ(TextAt(timer + "/timeText"), "");
    // The new limit replaces the old state entirely: 25 less one second is 24.0, with nothing
    // carried over from -0.5.
    Bus().Dispatch(EventType::Battle_OnEnterBossLevel, 25.0f);
    StepSeconds(1);
    EXPECT_EQ(TextAt(timer + "/timeText"), "24.0");
}

TEST_F(HudTest, TheHitPointBarFollowsTheMonster) {
    const std::string hp = std::string(kScreen) + "BOSS形象/hpBar";
    EXPECT_FALSE(At(hp)->activeSelf());
    Bus().Dispatch(EventType::UI_OnSyncHp, BigInteger(12000), BigInteger(24000), 0.5f);
    EXPECT_TRUE(At(hp)->activeSelf());
    EXPECT_EQ(TextAt(hp + "/bar/HpText"), "12K");
    EXPECT_FLOAT_EQ(At(hp + "/bar")->GetComponent<engine::Image>()->fillAmount(), 0.5f);
    // Zero hit points hide the bar.
    Bus().Dispatch(EventType::UI_OnSyncHp, BigInteger(0), BigInteger(24000), 0.0f);
    EXPECT_FALSE(At(hp)->activeSelf());
    // One hit point with a fill of 0.0 brings the bar back, so visibility hangs on the hit points
    // and not on the fill ratio.
    Bus().Dispatch(EventType::UI_OnSyncHp, BigInteger(1), BigInteger(24000), 0.0f);
    EXPECT_TRUE(At(hp)->activeSelf());

    Bus().Dispatch(EventType::UI_bossName, std::string("Z99"));
    EXPECT_EQ(TextAt(hp + "/BossName"), "Z99");
    Bus().Dispatch(EventType::UI_bossType, std::string("C"));
    EXPECT_TRUE(At(hp + "/bossUI")->activeSelf());
    // X keeps the boss mark just as C does, while A removes it.
    Bus().Dispatch(EventType::UI_bossType, std::string("X"));
    EXPECT_TRUE(At(hp + "/bossUI")->activeSelf());
    Bus().Dispatch(EventType::UI_bossType, std::string("A"));
    EXPECT_FALSE(At(hp + "/bossUI")->activeSelf());
    // The boss's shadow follows the kind too.
    EXPECT_TRUE(Active(std::string(kScreen) + "BattleRoot/BossShadow"));
    // A was the last type sent, so 0.8 is the shadow scale for that kind.
    EXPECT_FLOAT_EQ(At(std::string(kScreen) + "BattleRoot/BossShadow/tu")->transform().localScale().x, 0.8f);
}

TEST_F(HudTest, TheCoinReadoutsShowTheBattlesAmountsInShortForm) {
    LevelData& chapter = LevelData::Instance();
    // 1234 is still written out in full while 12000 becomes 12K, so the short form sets in
    // somewhere between the two.
    chapter.chapterCoin = 1234;
    Bus().Dispatch(EventType::UI_OnBattleCoinUpdate);
    EXPECT_EQ(Hud("bottomBar/coin/coinText"), "1234");
    chapter.chapterCoin = 12000;
    chapter.chapterTechCoin = 25000;
    Bus().Dispatch(EventType::UI_OnBattleCoinUpdate);
    // Each coin has its own event, so both must be raised for both labels to follow.
    Bus().Dispatch(EventType::UI_OnBattlekj_CoinUpdate);
    EXPECT_EQ(Hud("bottomBar/coin/coinText"), "12K");
    EXPECT_EQ(Hud("bottomBar/kj_coin/coinText"), "25K");
    // The offline-reward button hides itself.
    EXPECT_FALSE(At(std::string(kHud) + "topBar/offlineReward")->activeSelf());
    EXPECT_EQ(Hud("topBar/dps/dpsText"), "0/s");
}
