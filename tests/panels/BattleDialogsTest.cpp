// The dialogs that interrupt or end a battle, opened as the battle screen opens them: undo,
// reorder, the chapter result, the end-run question, the endless, ranked and mining results.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "battle/MiningComponent.h"
#include "core/BigInteger.h"
#include "data/BoardGrid.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "data/TowerRankEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/battle/RankEndlessGameOverPanel.h"
#include "services/RewardVideoService.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Paths are built by joining a root to a panel path, so both roots must keep their trailing slash.
// In these tests withdrawPanel and endlessOverPanel are found under kNormal and the other dialogs,
// HintBox included, under kDialogs; with the wrong root a lookup finds nothing.
constexpr const char* kDialogs = "Dialog/UIRoot/HintBoxUI/";
constexpr const char* kNormal = "Dialog/DialogRoot/NormalUI/";

// Starts the game for each test and writes the battle's events, in the order they arrive, into one
// list of names. A test opens a dialog with Open, taps a button and compares the whole list, so an
// extra event, a missing one or a swapped pair fails. Amounts are checked as differences from a
// value read before the dialog opens, since the player's starting balance is not fixed here.
class DialogsTest : public BattleScreenFixture {
protected:
    // The listeners are added after StartGame, so what start-up dispatches does not reach them.
    void SetUp() override {
        BattleScreenFixture::SetUp();
        StartGame();
        auto& bus = EventManager::Instance();
        NotePauses();
        // Each element is spelled std::pair so that its name decays to const char*. Names of
        // different lengths then give one element type, which the initializer list needs.
        for (auto [type, name] : {std::pair{EventType::Battle_OnRegret, "Battle_OnRegret"},
                                  std::pair{EventType::Battle_OnReorder, "Battle_OnReorder"},
                                  std::pair{EventType::Battle_ChaterOnReorder, "Battle_ChaterOnReorder"},
                                  std::pair{EventType::OnGameOver, "OnGameOver"},
                                  std::pair{EventType::TouchOnGameOver, "TouchOnGameOver"},
                                  std::pair{EventType::Battle_OnSaveTowerData, "Battle_OnSaveTowerData"},
                                  std::pair{EventType::OnEndlessOverPanelShow, "OnEndlessOverPanelShow"},
                                  std::pair{EventType::RankEndlessOver, "RankEndlessOver"},
                                  std::pair{EventType::ReopenRankEndless, "ReopenRankEndless"}})
            Note(type, name);
        // This event carries a flag, and the entry written depends on it, so a test can tell the
        // undo button being hidden from it being shown.
        connections.emplace_back(bus.AddListener(EventType::UI_OnRegretBtnShow, [this](bool shown) {
            events.emplace_back(shown ? "undo shown" : "undo hidden");
        }));
        connections.emplace_back(bus.AddListener(EventType::UI_ShowEndlessOverPanel, [this](int, bool) {
            events.emplace_back("UI_ShowEndlessOverPanel");
        }));
        // Sounds made while starting up are dropped, because the chapter result test looks at the
        // first two entries by position.
        sounds.clear();
    }
    // Opens a panel, gives it one frame and then empties the event list, so a test sees what
    // follows the opening and not the opening itself. Sounds are kept on purpose of the chapter
    // result test, which checks those the opening makes. An event the panel sends after that first
    // frame still counts.
    void Open(const char* name, UIArgs args = {}) {
        UIManager::Instance().OpenUI(name, nullptr, std::move(args));
        StepFrame();
        events.clear();
    }
    std::string Text(const std::string& path) { return TextAt(kDialogs + path); }
    // A missing object, a missing Image and an Image without a sprite give an empty name, so the
    // comparison in the test fails with a readable message instead of dereferencing null.
    static std::string SpriteAt(engine::GameObject* object) {
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    // Gives both branches of a conditional the same type and copies the names into strings, so
    // pointers from c_str() need to live only until the call returns.
    static std::vector<std::string> Seq(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }
};

}  // namespace

// ------------------------------------------------------------------ undo and reorder

TEST_F(DialogsTest, DecliningTheUndoResumesAndAtAStuckBoardAlsoEndsTheRun) {
    // The flag is the panel's argument. Both rounds must resume first; with true the endless
    // result is requested after that, and with false nothing follows.
    for (const bool over : {false, true}) {
        Open("withdrawPanel", {over});
        Tap(std::string(kNormal) + "withdrawPanel/bg/breakBtn");
        EXPECT_FALSE(Panel("withdrawPanel"));
        EXPECT_EQ(events, over ? Seq({"resume", "UI_ShowEndlessOverPanel"}) : Seq({"resume"}));
    }
}

TEST_F(DialogsTest, TheWatchedUndoAdvertTakesTheSwipeBackAndHidesTheUndoButton) {
    Open("withdrawPanel", {false});
    Tap(std::string(kNormal) + "withdrawPanel/bg/AdBtn");
    // No advert ticket is given here, so the advert has to play: frames are stepped until the
    // panel closes, for at most five seconds. The event order then shows that the game resumes
    // before the swipe is taken back and the button hidden.
    ASSERT_TRUE(StepUntil([] { return !Panel("withdrawPanel"); }, 5));
    EXPECT_EQ(events, Seq({"resume", "Battle_OnRegret", "undo hidden"}));
}

TEST_F(DialogsTest, TheReorderByAdvertAndItsRefusalBothResume) {
    Open("gameSortPanel");
    // With a ticket in hand the panel is gone as soon as the tap returns, with no wait for an
    // advert. The two halves differ in order too: accepting sends Battle_OnReorder before the
    // resume, while refusing resumes without sending it.
    PlayerData::Instance().AddAdCard(1);
    Tap(std::string(kDialogs) + "gameSortPanel/bg/abBtn");
    EXPECT_FALSE(Panel("gameSortPanel"));
    EXPECT_EQ(events, Seq({"Battle_OnReorder", "resume", "Battle_ChaterOnReorder"}));

    Open("gameSortPanel");
    Tap(std::string(kDialogs) + "gameSortPanel/bg/breakBtn");
    EXPECT_FALSE(Panel("gameSortPanel"));
    EXPECT_EQ(events, Seq({"resume", "Battle_ChaterOnReorder"}));
}

// ------------------------------------------------------------------ chapter result

TEST_F(DialogsTest, TheChapterResultShowsWinOrLossAndCollectsTheShownAmountsOnce) {
    struct Case {
        bool won;
        const char* title;
        const char* banner;
        const char* sound;
        engine::Color colour;
    };
    // Colour channels are written as n / 255, so 254 stands for about 0.996. The two cases run in
    // the same game, which is why balances, sounds and the start screen are dealt with inside the
    // loop.
    for (const Case& c : {Case{true, "挑战成功!", "image/chengg", "胜利", {254 / 255.0f, 242 / 255.0f, 196 / 255.0f, 1}},
                          Case{false, "游戏结束", "image/失败", "失败", {200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1}}}) {
        SCOPED_TRACE(c.title);
        PlayerData& player = PlayerData::Instance();
        const std::int64_t coins = player.Coin;
        const BigInteger tech = player.TechCoin;
        // Must come before Open: the button sound and the win or loss sound are expected at
        // positions 0 and 1, and in the second round the first round's sounds would stand ahead of
        // them.
        sounds.clear();
        Open("GameOverPanel", {c.won, 3, BigInteger(12345), BigInteger(7), 0});
        EXPECT_EQ(Text("GameOverPanel/bg/tips_D"), c.title);
        EXPECT_EQ(Text("GameOverPanel/bg/tips_D/tips"), c.title);
        EXPECT_EQ(At(std::string(kDialogs) + "GameOverPanel/bg/tips_D/tips")->GetComponent<engine::Text>()->color(), c.colour);
        EXPECT_EQ(SpriteAt(At(std::string(kDialogs) + "GameOverPanel/bg/overUI")), c.banner);
        // The text is shortened for show: 12345 is 12.345 thousand and appears as 12.3K. The
        // amount paid further down is still the full 12345, not 12300, and 7 is too small to be
        // shortened.
        EXPECT_EQ(Text("GameOverPanel/bg/goldTextRow/goldText"), "12.3K");
        EXPECT_EQ(Text("GameOverPanel/bg/kj_goldTextRow/kj_goldText"), "7");
        // An ASSERT, because the next lines index the list and would read past its end if fewer
        // sounds had been played.
        ASSERT_GE(sounds.size(), 2u);
        EXPECT_EQ(sounds[0], "button");
        EXPECT_EQ(sounds[1], c.sound);

        Tap(std::string(kDialogs) + "GameOverPanel/bg/breakBtn");
        EXPECT_FALSE(Panel("GameOverPanel"));
        EXPECT_EQ(Count("OnGameOver"), 1);
        EXPECT_EQ(player.Coin - coins, 12345);
        EXPECT_EQ(player.TechCoin - tech, BigInteger(7));
        // Closes the start screen before the next round, so the second result does not open with
        // it still up.
        UIManager::Instance().CloseUI("StartPanel", true);
        StepFrame();
    }
}

TEST_F(DialogsTest, TheDoubleRewardGrantsTwiceEachAmountInPlaceOfTheSingleOne) {
    PlayerData& player = PlayerData::Instance();
    player.AddAdCard(1);
    const std::int64_t coins = player.Coin;
    Open("GameOverPanel", {false, 2, BigInteger(500), BigInteger(0), 0});
    Tap(std::string(kDialogs) + "GameOverPanel/bg/ADBtn");
    EXPECT_FALSE(Panel("GameOverPanel"));
    // The gain is 1000 for a result of 500: twice the amount in total, not the single 500 with a
    // double reward on top, which would make 1500. The event list agrees, with a single OnGameOver
    // for the whole collection.
    EXPECT_EQ(player.Coin - coins, 1000);
    EXPECT_EQ(player.AdCard, 0);
    EXPECT_EQ(events, Seq({"resume", "OnGameOver"}));
}

TEST_F(DialogsTest, AnAdvertClosedBeforeItsRewardLeavesTheResultOpenAndGrantsNothing) {
    // This mode keeps the advert from ever finishing, so its reward does not come. The panel has
    // to stay open, or the player would lose the 500 coins that the plain button still pays
    // afterwards.
    engine::Settings::Set(RewardVideoService::kModeSetting, "never");
    const std::int64_t coins = PlayerData::Instance().Coin;
    Open("GameOverPanel", {true, 10, BigInteger(500), BigInteger(3), 0});
    Tap(std::string(kDialogs) + "GameOverPanel/bg/ADBtn");
    StepSeconds(2);
    EXPECT_TRUE(Panel("GameOverPanel"));
    EXPECT_EQ(PlayerData::Instance().Coin, coins);
    // Collecting once still works, and the advert that never came grants nothing later.
    Tap(std::string(kDialogs) + "GameOverPanel/bg/breakBtn");
    EXPECT_EQ(PlayerData::Instance().Coin - coins, 500);
}

TEST_F(DialogsTest, TheEndRunQuestionNamesTheRunAndEitherEndsOrResumesIt) {
    // Kinds 0 and 2 ask the same question and kind 1 has its own. Refusing sends a resume and
    // nothing else for each of the three.
    for (const auto& [kind, question] : {std::pair{0, "确定结束当前游戏吗?\n下次挑战将会从头开始"},
                                         std::pair{1, "当前还有剩余佐比特"},
                                         std::pair{2, "确定结束当前游戏吗?\n下次挑战将会从头开始"}}) {
        Open("gameOverTipsPanel", {kind});
        EXPECT_EQ(Text("gameOverTipsPanel/bg/nameText"), "结束挑战");
        EXPECT_EQ(Text("gameOverTipsPanel/bg/tipsText"), question);
        Tap(std::string(kDialogs) + "gameOverTipsPanel/bg/breakBtn");
        EXPECT_EQ(events, Seq({"resume"}));
    }
    Open("gameOverTipsPanel", {1});
    Tap(std::string(kDialogs) + "gameOverTipsPanel/bg/ovreBtn");
    EXPECT_FALSE(Panel("gameOverTipsPanel"));
    // (The idle battle manager answers with the endless result's event.)
    ASSERT_GE(events.size(), 2u);
    // Just the first and last events are compared, because the battle manager may put its own
    // between them. What is fixed is that the game resumes first and the end of the run comes
    // last.
    EXPECT_EQ(Seq({events[0].c_str(), events.back().c_str()}), Seq({"resume", "TouchOnGameOver"}));
}

// ------------------------------------------------------------------ mining result

TEST_F(DialogsTest, TheMiningResultShowsTheBossRewardsAndMarksABeatenBossDeadBeforeLeaving) {
    // The panel is opened with nothing but the won flag, so the boss it concerns has to be on
    // record beforehand: its position is saved and a boss is created at that same place, row and
    // column values 2 and 3.
    MiningComponent::SaveBossPos(2, 3);
    ASSERT_TRUE(MiningBossDataCom::Instance().GetOrCreateBoss(2, 3, "boss_1"));
    bool deadWhenLeaving = false;
    // Samples the boss at the moment OnGameOver is dispatched. Looking after the tap would show
    // that the boss is dead but not that it was marked before leaving. The lost round runs this
    // listener too and stores false; the won round then has to turn it to true.
    connections.emplace_back(EventManager::Instance().AddListener(EventType::OnGameOver, [&] {
        deadWhenLeaving = MiningBossDataCom::Instance().FindBossAt(2, 3)->hpAndisSelectedSkillData.isDie;
    }));

    // The lost round goes first because it must leave the boss alive, so the same boss can serve
    // the won round.
    Open("MiningGameOverPanel", {false});
    EXPECT_EQ(Text("MiningGameOverPanel/bg/logoText"), "挑战失败");
    EXPECT_EQ(Text("MiningGameOverPanel/bg/logoText/logoTextD"), "挑战失败");
    EXPECT_TRUE(Active(std::string(kDialogs) + "MiningGameOverPanel/bg/loseNode"));
    EXPECT_FALSE(Active(std::string(kDialogs) + "MiningGameOverPanel/bg/winNode"));
    Tap(std::string(kDialogs) + "MiningGameOverPanel/bg/breakBtn");
    EXPECT_FALSE(MiningBossDataCom::Instance().FindBossAt(2, 3)->hpAndisSelectedSkillData.isDie);
    EXPECT_EQ(events, Seq({"resume", "OnGameOver"}));

    Open("MiningGameOverPanel", {true});
    EXPECT_EQ(Text("MiningGameOverPanel/bg/logoText/logoTextD"), "挑战成功");
    EXPECT_EQ(SpriteAt(At(std::string(kDialogs) + "MiningGameOverPanel/bg/logo")), "image/chengg");
    EXPECT_TRUE(Active(std::string(kDialogs) + "MiningGameOverPanel/bg/winNode"));
    EXPECT_EQ(Text("MiningGameOverPanel/bg/winNode/goldTextRow/goldText"), "X10");
    EXPECT_EQ(Text("MiningGameOverPanel/bg/winNode/popTextRow/popText"), "X10");
    EXPECT_EQ(Text("MiningGameOverPanel/bg/winNode/RapCntTextRow/RapCntText"), "X1");
    Tap(std::string(kDialogs) + "MiningGameOverPanel/bg/breakBtn");
    EXPECT_TRUE(deadWhenLeaving);
}

// ------------------------------------------------------------------ endless result

namespace {
// Sets the board from which the endless result draws its line-up. Tests that don't look at the
// line-up pass an empty grid.
void StoreEndlessBoard(const BoardGrid& grid) { TowerEndlessData::Instance().SetBoard(grid); }
}  // namespace

TEST_F(DialogsTest, ABetterLineupIsAskedAboutAndSavedOnlyWhenThePlayerChoosesTo) {
    BoardGrid grid{};
    grid[0][0] = 9;
    grid[1][1] = 10;
    StoreEndlessBoard(grid);
    Open("endlessOverPanel", {7, true});
    const std::string root = "endlessOverPanel/anime/";
    EXPECT_EQ(TextAt(std::string(kNormal) + root + "jiluText"), "新记录");
    // The panel is given the level reached, 7, and shows the levels cleared, 7 - 1 = 6.
    EXPECT_EQ(TextAt(std::string(kNormal) + root + "levelMaxText"), "<color=#E30000FF>6</color> 关");
    EXPECT_TRUE(Active(std::string(kNormal) + root + "Panel/newText"));
    EXPECT_TRUE(Active(std::string(kNormal) + root + "Panel/backBtn"));
    engine::GameObject* cells = At(std::string(kNormal) + root + "Panel/towerCom");
    // Cells run row by row, four to a row: grid[0][0] is child 0 and grid[1][1] is child 1 * 4 + 1
    // = 5. Sprite names have two digits, so 9 becomes 09. Of the 16 cells the two that hold
    // something stay active.
    EXPECT_EQ(SpriteAt(cells->GetChild(0)), "image/tower/09");
    EXPECT_EQ(SpriteAt(cells->GetChild(5)), "image/tower/10");
    int shown = 0;
    for (std::size_t i = 0; i < 16; ++i) shown += cells->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);

    // Open has emptied the list after the first frame, so the event counted here came later,
    // within the 0.6 seconds. Another second without a second one shows that it is sent once and
    // not on each frame.
    StepSeconds(0.6);
    EXPECT_EQ(Count("OnEndlessOverPanelShow"), 1);
    StepSeconds(1);
    EXPECT_EQ(Count("OnEndlessOverPanelShow"), 1);

    // Leaving asks first; "返回主界面" leaves without saving.
    Tap(std::string(kNormal) + root + "Panel/backBtn");
    ASSERT_TRUE(Panel("HintBox"));
    EXPECT_EQ(TextAt(std::string(kDialogs) + "HintBox/bg/titleText"), "本次试炼阵容未被保存\n是否放弃保存当前阵容");
    // In this question okBtn means giving the line-up up, while cancelBtn, tapped in the next
    // test, means saving it. Swapping the two would turn the player's answer round.
    Tap(std::string(kDialogs) + "HintBox/bg/okBtn");
    EXPECT_FALSE(Panel("endlessOverPanel"));
    EXPECT_EQ(Count("Battle_OnSaveTowerData"), 0);
    EXPECT_EQ(Count("OnGameOver"), 1);
}

TEST_F(DialogsTest, TheQuestionsSaveAnswerStoresTheLineupBeforeTheRunEnds) {
    StoreEndlessBoard(BoardGrid{});
    Open("endlessOverPanel", {3, true});
    Tap(std::string(kNormal) + "endlessOverPanel/anime/Panel/backBtn");
    Tap(std::string(kDialogs) + "HintBox/bg/cancelBtn");
    EXPECT_FALSE(Panel("endlessOverPanel"));
    // Saving has to come before OnGameOver, so that the line-up is stored while the run has not
    // yet ended.
    EXPECT_EQ(events, Seq({"resume", "Battle_OnSaveTowerData", "OnGameOver"}));
}

TEST_F(DialogsTest, ARunThatIsNotBetterShowsTheStoredBestAndLeavesWithoutAQuestion) {
    // The stored best is set above this run so the two can be told apart: best level 12 shows as
    // 11, while this run's level 4 would show as 3.
    SaveDataManager::SaveInt(SaveKeys::BestLevelEndless, 12);
    TowerEndlessData::Instance().nowOverUse = true;
    StoreEndlessBoard(BoardGrid{});
    Open("endlessOverPanel", {4, false});
    const std::string root = std::string(kNormal) + "endlessOverPanel/anime/";
    EXPECT_EQ(TextAt(root + "jiluText"), "结  束");
    EXPECT_EQ(TextAt(root + "levelMaxText"), "<color=#E30000FF>11</color> 关");
    EXPECT_FALSE(Active(root + "Panel/newText"));
    EXPECT_TRUE(Active(root + "Panel/backBtn"));
    Tap(root + "Panel/backBtn");
    EXPECT_FALSE(Panel("HintBox"));
    EXPECT_FALSE(Panel("endlessOverPanel"));
    EXPECT_EQ(events, Seq({"resume", "OnGameOver"}));
    EXPECT_FALSE(TowerEndlessData::Instance().nowOverUse);
}

TEST_F(DialogsTest, LeavingAnEndlessRunWithoutSavingWithdrawsTheStoredUndoOffer) {
    PlayerData::Instance().AddPopulation(3, 4, false);
    EventManager::Instance().Dispatch(EventType::StartEndless, false);
    StepFrame(2);
    // The board got stuck with Zorbits left: the battle offered the undo and stored it.
    TowerEndlessData::Instance().nowOverUse = true;
    // The offer exists twice, as the flag in memory and as the saved value. Both are set here and
    // both must be withdrawn, or a later start could bring the offer back from the store.
    SaveDataManager::SaveInt(SaveKeys::TowerEndlessData_nowOverUse, 1);
    Open("endlessOverPanel", {4, false});
    Tap(std::string(kNormal) + "endlessOverPanel/anime/Panel/backBtn");
    StepFrame(2);
    EXPECT_FALSE(Panel("endlessOverPanel"));
    EXPECT_EQ(Count("OnGameOver"), 1);
    EXPECT_FALSE(TowerEndlessData::Instance().nowOverUse);
    // The fallback is 1 on purpose: a missing key would read as 1 and fail, so the test passes
    // when a 0 has really been saved.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::TowerEndlessData_nowOverUse, 1), 0);
}

TEST_F(DialogsTest, TheSaveSubPanelTakesThePlaceOfTheResultAndGoesBack) {
    StoreEndlessBoard(BoardGrid{});
    Open("endlessOverPanel", {5, true});
    const std::string root = std::string(kNormal) + "endlessOverPanel/anime/";
    Tap(root + "Panel/saveBtn");
    EXPECT_TRUE(Active(root + "savePanel"));
    EXPECT_TRUE(Active(root + "saveText"));
    EXPECT_FALSE(Active(root + "Panel"));
    EXPECT_FALSE(Active(root + "jiluText"));
    Tap(root + "savePanel/breakSaveBtn");
    EXPECT_FALSE(Active(root + "savePanel"));
    EXPECT_TRUE(Active(root + "Panel"));
    EXPECT_TRUE(Active(root + "levelMaxText"));
    // Going into the save view and back sends none of the noted events, so the run is neither
    // resumed nor ended while the player is still choosing.
    EXPECT_TRUE(events.empty());
}

// ------------------------------------------------------------------ ranked result

TEST_F(DialogsTest, TheRankedResultScoresTheBoardAndCollectsOrRestarts) {
    BoardGrid grid{};
    grid[0][0] = 3;
    grid[0][1] = 3;
    grid[2][2] = 5;
    TowerRankEndlessData::Instance().SetBoard(grid);
    // The best level is one below the 12 of this run, which earns the icon. The second half sets
    // it to 12 and expects no icon, so equalling the best is not a new best.
    LevelRankEndlessData::Instance().bestLevel = 11;
    const std::int64_t coins = PlayerData::Instance().Coin;
    Open("RankEndlessGameOverPanel", {12, BigInteger(4321)});
    const std::string root = "RankEndlessGameOverPanel/bg/";
    // The expected score fits counting a tile n as 2 to the power n: tiles 3, 3 and 5 give 8 + 8 +
    // 32 = 48. Level 12 then makes 12 * 1000 + 2 * 48 = 12096, the same result the report test
    // gets from Score(12, 48).
    EXPECT_EQ(Text(root + "FenTextD"), "本次得分 12096");
    EXPECT_EQ(Text(root + "FenTextD/FenText"), "本次得分 12096");
    EXPECT_EQ(Text(root + "goldRow/goldText"), "4321");
    EXPECT_TRUE(Active(std::string(kDialogs) + root + "bestIcon"));
    Tap(std::string(kDialogs) + root + "breakBtn");
    EXPECT_EQ(events, Seq({"resume", "RankEndlessOver"}));
    EXPECT_EQ(PlayerData::Instance().Coin - coins, 4321);

    LevelRankEndlessData::Instance().bestLevel = 12;
    PlayerData::Instance().AddAdCard(1);
    Open("RankEndlessGameOverPanel", {12, BigInteger(4321)});
    EXPECT_FALSE(Active(std::string(kDialogs) + root + "bestIcon"));
    Tap(std::string(kDialogs) + root + "ADBtn");
    EXPECT_FALSE(Panel("RankEndlessGameOverPanel"));
    // (The battle manager's new run pauses again for its first skill offer.)
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Seq({events.front().c_str(), events.back().c_str()}), Seq({"resume", "ReopenRankEndless"}));
    // Still measured from before the first collection, so the total stays at 4321: restarting by
    // advert pays no coins for the second result.
    EXPECT_EQ(PlayerData::Instance().Coin - coins, 4321);
}

// Needs no running game, so it is a plain TEST without the fixture. The expected text holds for
// one key and IV, which is why the settings are cleared before encoding.
TEST(RankEndlessReport, TheReportIsUrlSafeBase64OfTheCompactJsonWithoutPadding) {
    EXPECT_EQ(RankEndlessGameOverPanel::Score(12, 48), 12096);
    EXPECT_EQ(RankEndlessGameOverPanel::Score(3, 0), 3000);
    engine::Settings::Clear();  // the shipped key and IV
    const std::string code = RankEndlessGameOverPanel::EncodeReport({"0123456789abcdef0123456789abcdef", 12096});
    ASSERT_FALSE(code.empty());
    // These are the characters that ordinary base64 uses and URL-safe base64 without padding does
    // not. The JSON here is 59 bytes, which CBC padding brings to 64; that makes 88 base64
    // characters ending in two equals signs, so 86 are left.
    EXPECT_EQ(code.find_first_of("+/="), std::string::npos);
    // Computed once with:
    //   printf '%s' '{"CharID":"0123456789abcdef0123456789abcdef","Score":12096}' |
    //     openssl enc -aes-256-cbc -K $(printf Zorbits-RankEndless-Score-Key-01 | xxd -p -c 64)
    //     -iv $(printf Zorbits-Score-IV | xxd -p -c 64) | base64 -w0 | tr '+/' '-_' | tr -d '='
    EXPECT_EQ(code, "uCCFvG3DNKqQbQwMXSO_0Umzs_fpKQfIUubii7OaSZx0hq-ozSiXYe2swD6GwMJE1WG3ZGvX0Nx6oU-2q0PPDA");
    // And again by the command line where it is installed, for the report of another score.
    const std::string command =
        "printf '%s' '{\"CharID\":\"0123456789abcdef0123456789abcdef\",\"Score\":3000}' | openssl enc -aes-256-cbc"
        " -K 5a6f72626974732d52616e6b456e646c6573732d53636f72652d4b65792d3031 -iv 5a6f72626974732d53636f72652d4956"
        " 2>/dev/null | base64 -w0 | tr '+/' '-_' | tr -d '='";
    // Stays empty when popen fails and also when openssl is missing, since its error text is
    // discarded and the rest of the pipe has nothing to pass on. Either way the test is skipped
    // after the fixed text above has been checked. The command prints no newline, so the output is
    // compared as read.
    std::string expected;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[512];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) expected.append(buf, n);
        pclose(pipe);
    }
    if (expected.empty()) GTEST_SKIP() << "openssl command line not installed";
    EXPECT_EQ(RankEndlessGameOverPanel::EncodeReport({"0123456789abcdef0123456789abcdef", 3000}), expected);
}

namespace {
// The position is relative to the button's anchor: 0 is the middle of the row, and a negative
// value lies to the left, where the button stands when it has a neighbour.
float RowX(engine::GameObject* button) { return button->rectTransform()->anchoredPosition().x; }
}  // namespace

TEST_F(DialogsTest, ARunThatPaidNothingOffersNoAdvertAndItsLeaveButtonStandsInTheMiddle) {
    // One amount above zero is enough for the advert, whichever of the two it is; doubling is
    // pointless when both are zero.
    const struct {
        BigInteger coins, techCoins;
        bool advert;
    } cases[] = {{BigInteger(0), BigInteger(0), false}, {BigInteger(500), BigInteger(0), true}, {BigInteger(0), BigInteger(3), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins.ToString() + " / " + c.techCoins.ToString());
        Open("GameOverPanel", {false, 1, c.coins, c.techCoins, 0});
        EXPECT_EQ(Active(std::string(kDialogs) + "GameOverPanel/bg/ADBtn"), c.advert);
        const float x = RowX(At(std::string(kDialogs) + "GameOverPanel/bg/breakBtn"));
        if (c.advert) EXPECT_LT(x, -50.0f) << "beside the advert";
        else EXPECT_EQ(x, 0.0f) << "alone, in the middle";
        // Closed through the manager and not by its button, so the result is not collected and the
        // next case opens the panel afresh.
        UIManager::Instance().CloseUI("GameOverPanel", true);
        StepFrame();
    }
}

TEST_F(DialogsTest, TheEndlessResultCallsOnlyAClearedLevelARecordAndCentresALoneBackButton) {
    // Level 1 means 1 - 1 = 0 levels cleared, so the headline is the plain ending even though the
    // line-up counts as better. The offer to save follows the better flag alone, which is why that
    // case still has the save button.
    const struct {
        int level;
        bool better;
        const char* headline;
        bool offersSave;
    } cases[] = {{7, true, "新记录", true}, {1, true, "结  束", true}, {4, false, "结  束", false}};
    const std::string root = std::string(kNormal) + "endlessOverPanel/anime/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        StoreEndlessBoard(BoardGrid{});
        Open("endlessOverPanel", {c.level, c.better});
        EXPECT_EQ(TextAt(root + "jiluText"), c.headline);
        EXPECT_EQ(Active(root + "Panel/saveBtn"), c.offersSave);
        const float x = RowX(At(root + "Panel/backBtn"));
        if (c.offersSave) EXPECT_LT(x, -50.0f) << "beside the save button";
        else EXPECT_EQ(x, 0.0f) << "alone, in the middle";
        UIManager::Instance().CloseUI("endlessOverPanel", true);
        StepFrame();
    }
}

TEST_F(DialogsTest, TheEndlessSaveQuestionsPanelIsNoTallerThanItsWordsAndButtons) {
    StoreEndlessBoard(BoardGrid{});
    Open("endlessOverPanel", {7, true});
    const std::string root = std::string(kNormal) + "endlessOverPanel/anime";
    // Taken before the save view opens, to have the result's own height both for the comparison
    // and for the way back.
    const float resultHeight = At(root)->rectTransform()->rect().height;
    Tap(root + "/Panel/saveBtn");
    ASSERT_TRUE(Active(root + "/savePanel"));
    // Runs the layout at once, so the rectangles read below are those of the save view and not of
    // the result it replaced.
    engine::UiSystem::UpdateNow();
    const engine::Rect frame = engine::RectLayout::ScreenRect(*At(root)->rectTransform(), nullptr);
    EXPECT_LT(frame.height, resultHeight * 0.6f);
    for (const char* part : {"/saveText", "/savePanel/trueSaveBtn", "/savePanel/overBtn", "/savePanel/breakSaveBtn"}) {
        const engine::Rect r = engine::RectLayout::ScreenRect(*At(root + part)->rectTransform(), nullptr);
        // Each part must lie within the frame on its four sides; touching an edge still passes.
        // Without this a panel could meet the height limit by letting its buttons hang out.
        EXPECT_TRUE(r.x >= frame.x && r.y >= frame.y && r.x + r.width <= frame.x + frame.width && r.y + r.height <= frame.y + frame.height)
            << part << " lies outside the panel";
    }
    // Back to the result: the panel holds the line-up again.
    Tap(root + "/savePanel/breakSaveBtn");
    EXPECT_EQ(At(root)->rectTransform()->rect().height, resultHeight);
}
