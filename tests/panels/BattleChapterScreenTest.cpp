// A chapter battle played on the battle screen: the battle tab's card, the HUD, swipes, the
// revive offer, the game-over screen and the way back to the start screen.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "BattleScreenFixture.h"
#include "battle/BattleManager.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "data/BoardGrid.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/object/RectTransform.h"
#include "panels/battle/GameOverPanel.h"
#include "services/RewardVideoService.h"
#include "startup/Wiring.h"

using Core::Events::EventType;

namespace {

constexpr const char* kCard = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/ChaperCom/ChaperCom_TF/ChapterNode(Clone)(Clone)";
constexpr const char* kHud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";
constexpr const char* kTimer = "Dialog/DialogRoot/NormalUI/MainPanel/BOSS形象/倒计时";
constexpr const char* kRevive = "Dialog/UIRoot/HintBoxUI/revivePanel/bg/";
constexpr const char* kGameOver = "Dialog/UIRoot/HintBoxUI/GameOverPanel/bg/";

class ChapterScreenTest : public BattleScreenFixture {
protected:
    // A line-up too weak to beat level 1 in its 20 seconds.
    void StartChapterFromTheTab() {
        BoardGrid formation{};
        formation[3][3] = 1;
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
        StartGame();
        Note(EventType::UI_DayGetOver, "UI_DayGetOver");
        Note(EventType::Battle_Revive, "Battle_Revive");
        ASSERT_TRUE(Panel("StartPanel"));
        Tap(std::string(kCard) + "/startBtn");
        StepFrame(2);
        ASSERT_TRUE(Panel("MainPanel"));
    }
    // A line-up whose first shot kills the first levels' monsters.
    void StartWinningChapterFromTheTab() {
        BoardGrid formation{};
        formation[0][0] = 15;
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
        StartGame();
        Tap(std::string(kCard) + "/startBtn");
        StepFrame(2);
    }
    // Runs the game in a child process from the store as it stands, plays `play` there, and
    // once the child has reached its point and its checkpoints are on disk, lets the game go on
    // as a player leaves it for a moment and kills it as `kill -9` does: no quit, no autosave,
    // no final flush. Then the next start opens the store on what the killed game left.
    // False when the child did not reach its point.
    bool PlayAndKill(const std::function<bool()>& play) {
        if (!SaveDataManager::Flush()) return false;
        int report[2];
        if (::pipe(report) != 0) return false;
        const pid_t child = ::fork();
        if (child == -1) return false;
        if (child == 0) {
            ::close(report[0]);
            const bool reached = play();
            // What the checkpoints handed over reaches the file; nothing more is flushed.
            SaveDataManager::WaitForWrites();
            const char told = reached ? 'y' : 'n';
            if (::write(report[1], &told, 1) != 1 || !reached) _exit(1);
            for (;;) {
                StepFrame();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        ::close(report[1]);
        char told = 0;
        const bool reported = ::read(report[0], &told, 1) == 1;
        ::close(report[0]);
        if (reported) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        Startup::ResetLayers();
        SaveDataManager::Init();
        EXPECT_FALSE(SaveDataManager::HasLoadProblem()) << SaveDataManager::GetLoadProblem().message;
        return reported && told == 'y';
    }
    std::string Hud(const std::string& path) { return TextAt(kHud + path); }
    float TimerSeconds() { return std::stof(TextAt(std::string(kTimer) + "/timeText")); }
};

}  // namespace

TEST_F(ChapterScreenTest, AChapterFromTheBattleTabEndsOnTheGameOverScreenAndReturnsToTheStartScreen) {
    const std::int64_t coinsBefore = PlayerData::Instance().Coin;
    StartChapterFromTheTab();
    EXPECT_FALSE(Panel("StartPanel"));
    EXPECT_EQ(PlayerData::Instance().ActCnt, 25);

    // The chapter's HUD: the level counter and the coin readouts, not the endless strip.
    EXPECT_EQ(Hud("chapterSum/chapterSumText"), "1/10");
    EXPECT_EQ(Hud("bottomBar/touchCnt/TouchCntText"), "15");
    EXPECT_EQ(Hud("bottomBar/coin/coinText"), "0");
    EXPECT_EQ(Hud("bottomBar/kj_coin/coinText"), "0");
    EXPECT_FALSE(Active(std::string(kHud) + "chapterRoot/strip"));
    EXPECT_FALSE(Active(std::string(kHud) + "bottomBar/HuituiBtn"));
    EXPECT_FALSE(Active(std::string(kHud) + "MiningUINode"));
    EXPECT_FALSE(Active(std::string(kHud) + "topBar/rankFen"));
    EXPECT_TRUE(Active(std::string(kHud) + "chapterSum"));

    StepSeconds(5);
    ASSERT_TRUE(Active(kTimer));
    EXPECT_NEAR(TimerSeconds(), 15.0f, 0.11f);

    Swipe('A');
    EXPECT_EQ(Hud("bottomBar/touchCnt/TouchCntText"), "14");

    StepSeconds(16);
    ASSERT_TRUE(Panel("revivePanel"));
    EXPECT_FALSE(BattleManager::Instance().isRunning);

    Tap(std::string(kRevive) + "breakBtn");
    ASSERT_TRUE(Panel("GameOverPanel"));
    EXPECT_FALSE(Panel("revivePanel"));
    EXPECT_EQ(TextAt(std::string(kGameOver) + "tips_D"), "游戏结束");
    EXPECT_EQ(TextAt(std::string(kGameOver) + "tips_D/tips"), "游戏结束");
    const std::string shownCoins = TextAt(std::string(kGameOver) + "goldTextRow/goldText");

    Tap(std::string(kGameOver) + "breakBtn");
    StepFrame(2);
    EXPECT_FALSE(Panel("GameOverPanel"));
    EXPECT_FALSE(Panel("MainPanel"));
    EXPECT_TRUE(Panel("StartPanel"));
    EXPECT_EQ(std::to_string(PlayerData::Instance().Coin - coinsBefore), shownCoins);
}

TEST_F(ChapterScreenTest, AWatchedAdvertRevivesOnceAndTheNextLossGoesStraightToTheGameOverScreen) {
    StartChapterFromTheTab();
    StepSeconds(20.3);
    ASSERT_TRUE(Panel("revivePanel"));

    Tap(std::string(kRevive) + "AdBtn");
    ASSERT_TRUE(StepUntil([&] { return Panel("revivePanel") == nullptr; }, 5.0));
    EXPECT_EQ(Count("Battle_Revive"), 1);
    EXPECT_TRUE(BattleManager::Instance().isRunning);
    // The revive's ten swipes and a full time limit.
    EXPECT_EQ(Hud("bottomBar/touchCnt/TouchCntText"), "25");
    StepSeconds(1);
    EXPECT_NEAR(TimerSeconds(), 19.0f, 0.3f);

    StepSeconds(20.5);
    EXPECT_FALSE(Panel("revivePanel"));
    EXPECT_TRUE(Panel("GameOverPanel"));
    EXPECT_EQ(Count("Battle_Revive"), 1);
}

TEST_F(ChapterScreenTest, AHeldAdvertTicketRevivesAtOnceAndTheCountdownNeverGivesUpAfterwards) {
    PlayerData::Instance().AddAdCard(1);
    StartChapterFromTheTab();
    StepSeconds(20.3);
    ASSERT_TRUE(Panel("revivePanel"));
    Tap(std::string(kRevive) + "AdBtn");
    EXPECT_FALSE(Panel("revivePanel"));
    EXPECT_EQ(Count("Battle_Revive"), 1);
    EXPECT_EQ(PlayerData::Instance().AdCard, 0);
    // The ten seconds of the old countdown pass without giving up.
    StepSeconds(11);
    EXPECT_FALSE(Panel("GameOverPanel"));
}

TEST_F(ChapterScreenTest, TheReviveCountdownTicksNineToZeroThenGivesUpOnce) {
    StartChapterFromTheTab();
    StepSeconds(20.3);
    ASSERT_TRUE(Panel("revivePanel"));
    int gameOvers = 0;
    connections.emplace_back(Core::Events::EventManager::Instance().AddListener(
        EventType::UI_ShowGameOverPanel, [&](bool won, int, BigInteger, BigInteger) { gameOvers += won ? 100 : 1; }));
    const int dayTicksBefore = Count("UI_DayGetOver");
    for (int shown = 9; shown >= 1; --shown) {
        StepSeconds(1.0);
        EXPECT_EQ(TextAt(std::string(kRevive) + "numRing/numTxt"), std::to_string(shown));
    }
    EXPECT_EQ(Count("UI_DayGetOver") - dayTicksBefore, 9);
    EXPECT_EQ(gameOvers, 0);
    StepSeconds(1.0);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(Panel("revivePanel"));
    EXPECT_TRUE(Panel("GameOverPanel"));
    StepSeconds(3);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(ChapterScreenTest, AnAdvertThatNeverArrivesStopsTheCountdownAndGivingUpStillWorks) {
    engine::Settings::Set(RewardVideoService::kModeSetting, "never");
    StartChapterFromTheTab();
    StepSeconds(20.3);
    ASSERT_TRUE(Panel("revivePanel"));
    StepSeconds(4.0);
    Tap(std::string(kRevive) + "AdBtn");
    const std::string frozen = TextAt(std::string(kRevive) + "numRing/numTxt");
    EXPECT_EQ(frozen, "6");
    StepSeconds(8);
    EXPECT_TRUE(Panel("revivePanel"));
    EXPECT_EQ(TextAt(std::string(kRevive) + "numRing/numTxt"), frozen);
    EXPECT_FALSE(Panel("GameOverPanel"));
    Tap(std::string(kRevive) + "breakBtn");
    EXPECT_TRUE(Panel("GameOverPanel"));
    EXPECT_EQ(Count("Battle_Revive"), 0);
}

// The game is killed right after the player wins a level: the next start resumes the chapter
// after that level, with its coins.
TEST_F(ChapterScreenTest, AGameKilledRightAfterAWonLevelResumesAfterIt) {
    ASSERT_TRUE(PlayAndKill([&] {
        StartWinningChapterFromTheTab();
        return Panel("MainPanel") && StepUntil([] { return LevelData::Instance().level == 2; }, 30.0);
    })) << "the child did not win level 1";

    StartGame();
    ASSERT_TRUE(Panel("MainPanel")) << "the chapter in progress is resumed";
    EXPECT_FALSE(Panel("StartPanel"));
    EXPECT_EQ(LevelData::Instance().chapter, 1);
    EXPECT_EQ(LevelData::Instance().level, 2);
    EXPECT_EQ(Hud("chapterSum/chapterSumText"), "2/10");
    EXPECT_EQ(Hud("bottomBar/coin/coinText"), "100") << "level 1's coins are kept";
}

// The game is killed on the result screen of a chapter's last level won, before the player
// collects: the next start shows that result again, not the boss at full health, and
// collecting it opens the next chapter and pays the whole chapter's coins.
TEST_F(ChapterScreenTest, AGameKilledOnAWonChaptersResultKeepsTheChapterWon) {
    // A run of chapter 1 halted before its last level, with the coins of levels 1 to 9 and a
    // line-up that beats the boss at once.
    SaveDataManager::SaveInt("chapter", 1);
    SaveDataManager::SaveInt("level", 10);
    SaveDataManager::SaveString("chapter_coin", "4500");
    SaveDataManager::SaveInt(SaveKeys::nextGameStop, 1);
    BoardGrid grid{};
    for (int column = 0; column < 4; ++column) grid[0][column] = 20;
    TowerData::Instance().SetBoard(grid);
    TowerData::Instance().SetBaseTowerCount(25);
    LevelData::ResetInstanceForTests();
    PlayerData::Instance().RecordChapterProgress(1, 9);
    const std::int64_t coinsBefore = PlayerData::Instance().Coin;
    const std::string chapterCoins = BigNumber::Format(BigInteger(4500 + 1000));

    ASSERT_TRUE(PlayAndKill([&] {
        StartGame();
        if (!Panel("MainPanel")) return false;
        Tap("Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot/nextBtn");
        return StepUntil([&] { return Panel("GameOverPanel") != nullptr; }, 30.0);
    })) << "the child did not win the chapter's last level";

    StartGame();
    ASSERT_TRUE(Panel("GameOverPanel")) << "the won chapter's result is shown again";
    EXPECT_EQ(TextAt(std::string(kGameOver) + "tips_D"), GameOverPanel::kWinTitle);
    EXPECT_EQ(TextAt(std::string(kGameOver) + "goldTextRow/goldText"), chapterCoins);
    EXPECT_EQ(BattleManager::Instance().monsterList.size(), 0u) << "the boss is not fought again";
    StepSeconds(2);
    EXPECT_TRUE(Panel("GameOverPanel"));

    Tap(std::string(kGameOver) + "breakBtn");
    StepFrame(2);
    EXPECT_TRUE(Panel("StartPanel"));
    EXPECT_EQ(PlayerData::Instance().MaxChapter, 2) << "the next chapter is open";
    EXPECT_EQ(PlayerData::Instance().NowMaxLevel, 0);
    EXPECT_EQ(PlayerData::Instance().Coin, coinsBefore + 5500) << "the chapter's coins are paid";
    EXPECT_EQ(LevelData::Instance().chapter, -1);
}

// A battle resumed at start-up is drawn right from its first frame: its Zorbits each on their
// own cell and the damage they deal, not a heap of tiles and "0/s" a frame before.
TEST_F(ChapterScreenTest, AResumedBattlesFirstFrameShowsItsBoardAndItsDamage) {
    SaveDataManager::SaveInt("chapter", 1);
    SaveDataManager::SaveInt("level", 3);
    BoardGrid grid{};
    grid[3] = {1, 2, 3, 4};
    grid[2][0] = 5;
    TowerData::Instance().SetBoard(grid);
    TowerData::Instance().SetBaseTowerCount(25);
    LevelData::ResetInstanceForTests();
    PlayerData::Instance().RecordChapterProgress(1, 2);
    StartGame(0);
    int frame = 0;
    // The first frame the battle screen is drawn in (seen: not faded out).
    auto seen = [this] {
        engine::GameObject* screen = Panel("MainPanel");
        const auto* group = screen ? screen->GetComponent<engine::CanvasGroup>() : nullptr;
        return screen && (!group || group->alpha() > 0.0f);
    };
    for (; frame < 120 && !seen(); ++frame) StepFrame();
    ASSERT_TRUE(seen()) << "the chapter in progress is resumed";
    // The frame the battle is first seen in, as the player sees it.
    engine::UiSystem::UpdateNow();
    engine::GameObject* towers = At("Dialog/DialogRoot/NormalUI/MainPanel/BattleRoot/gridBg/towerRoot");
    std::vector<engine::Rect> cells;
    for (std::size_t i = 0; i < towers->childCount(); ++i)
        if (engine::GameObject* t = towers->GetChild(i); t->activeInHierarchy() && t->rectTransform())
            cells.push_back(engine::RectLayout::ScreenRect(*t->rectTransform(), nullptr));
    EXPECT_EQ(cells.size(), 5u);
    for (std::size_t a = 0; a < cells.size(); ++a)
        for (std::size_t b = a + 1; b < cells.size(); ++b) {
            const float w = std::min(cells[a].x + cells[a].width, cells[b].x + cells[b].width) - std::max(cells[a].x, cells[b].x);
            const float h = std::min(cells[a].y + cells[a].height, cells[b].y + cells[b].height) - std::max(cells[a].y, cells[b].y);
            EXPECT_FALSE(w > 4.0f && h > 4.0f) << "Zorbits " << a << " and " << b << " lie over each other on frame " << frame;
        }
    EXPECT_NE(Hud("topBar/dps/dpsText"), "0/s") << "on frame " << frame;
}
