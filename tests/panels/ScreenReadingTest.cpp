// The screens a player meets first, drawn offscreen as they are reached by taps, each checked
// by the layout check (nothing outside its frame, no text over text, readable contrast, no
// label under its own pictures, nothing under the notch). The PNGs go to
// $ZORBITS_SCREENSHOT_DIR (or the test's data folder) for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/BoardGrid.h"
#include "data/LevelData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "support/LayoutCheck.h"
#include "ui/dialogs/DamageText.h"

namespace {

constexpr const char* kStart = "Dialog/DialogRoot/NormalUI/StartPanel/";
constexpr const char* kFight = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/";
constexpr const char* kHud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";

// Damage numbers live under these layers of the battle screen.
bool IsDamageNumber(const std::string& path) { return path.find("zidanPiaozi") != std::string::npos; }

// A row of weak Zorbits: they hit the boss together, often, without ending the level.
void StoreShootingFormation() {
    BoardGrid formation{};
    formation[0][0] = 1;
    formation[0][1] = 2;
    formation[0][2] = 1;
    formation[0][3] = 2;
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
}

class ScreenReadingTest : public BattleScreenFixture {
protected:
    ScreenReadingTest() { offscreen = true; }

    // Draws the frame, saves it under `name` and checks the panel as drawn.
    void Look(const char* name, std::string_view panel) {
        auto shot = Screenshot();
        if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
        const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
        EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / (std::string(name) + ".png")));
        engine::GameObject* root = Panel(panel);
        ASSERT_TRUE(root) << panel << " is not open for " << name;
        EXPECT_EQ(DescribeFindings(name, CheckLayout(*root)), "");
    }

    // The screen rectangle of the object at the path, y from the bottom.
    engine::Rect ScreenRectAt(const std::string& path) {
        engine::GameObject* object = At(path);
        if (!object || !object->rectTransform()) return {};
        return engine::RectLayout::ScreenRect(*object->rectTransform(), nullptr);
    }

    // Damage numbers on screen now.
    int NumbersShown() {
        int shown = 0;
        for (const char* layer : {"zidanPiaozi", "zidanPiaoziBig"})
            if (engine::GameObject* root = At(std::string(kHud) + layer, false))
                for (std::size_t i = 0; i < root->childCount(); ++i) shown += root->GetChild(i)->activeInHierarchy() ? 1 : 0;
        return shown;
    }
};

TEST_F(ScreenReadingTest, DamageNumbersRiseInTheirOwnBandOverNoTextOfTheHud) {
    StoreShootingFormation();
    StartGame();
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    ASSERT_TRUE(StepUntil([&] { return NumbersShown() >= 4; })) << "the Zorbits did not hit the boss";
    StepSeconds(0.4);  // halfway up their rise
    auto shot = Screenshot();
    if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / "battle-damage.png"));
    engine::GameObject* screen = Panel("MainPanel");
    ASSERT_TRUE(screen);
    // Numbers may cross one another as they zig-zag; anything else found is a fault.
    std::vector<LayoutFinding> findings;
    for (LayoutFinding& f : CheckLayout(*screen))
        if (!(f.kind == "texts overlap" && IsDamageNumber(f.path) && IsDamageNumber(f.other))) findings.push_back(f);
    EXPECT_EQ(DescribeFindings("battle-damage", findings), "");
    EXPECT_GE(NumbersShown(), 1);
}

// The won level's last damage numbers went on rising over "选择技能", which takes the boss's
// place.
TEST_F(ScreenReadingTest, NoDamageNumberRisesOverTheSkillButton) {
    StoreShootingFormation();
    StartGame();
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    ASSERT_TRUE(StepUntil([&] { return NumbersShown() >= 3; })) << "the Zorbits did not hit the boss";
    // The level is won: the boss is gone and the next level offers skills.
    BattleManager::Instance().ClearMonsters();
    int level = 0;
    for (int l = 2; l <= 10 && level == 0; ++l)
        if (LevelData::GetLevelRecord(1, l).skillLevel != 0) level = l;
    ASSERT_NE(level, 0);
    LevelData::Instance().level = level;
    BattleFormular::SetSkillSelectable(1);
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::UI_GameNextLevelStop);
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::UI_ShowJiNengBtn);
    StepFrame(2);
    const std::string button = std::string(kNormal) + "MainPanel/BattleRoot/jinengBtnCom/jinengBtn";
    ASSERT_TRUE(Active(button + "/Text"));
    const engine::Rect area = ScreenRectAt(button);
    for (const char* layer : {"zidanPiaozi", "zidanPiaoziBig"})
        if (engine::GameObject* root = At(std::string(kHud) + layer, false))
            for (std::size_t i = 0; i < root->childCount(); ++i) {
                engine::GameObject* number = root->GetChild(i);
                if (!number->activeInHierarchy()) continue;
                const engine::Rect r = engine::RectLayout::ScreenRect(*number->GetChild(0)->rectTransform(), nullptr);
                EXPECT_FALSE(r.x < area.x + area.width && area.x < r.x + r.width && r.y < area.y + area.height &&
                             area.y < r.y + r.height)
                    << "a number rises over the skill button";
            }
}

// The killing shot's number is made after the kill, once "选择技能" has taken the boss's place:
// it rose over the button's label.
TEST_F(ScreenReadingTest, TheKillingShotsNumberDoesNotRiseOverTheSkillButton) {
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, "[[12,11,10,9],[8,8,7,6],[5,5,4,3],[3,2,1,1]]");
    StartGame();
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    const std::string button = std::string(kNormal) + "MainPanel/BattleRoot/jinengBtnCom/jinengBtn";
    ASSERT_TRUE(StepUntil([&] { return Active(button); })) << "the line-up did not win the first level";
    for (int frame = 0; frame < 30; ++frame) {
        StepFrame(1);
        ASSERT_EQ(NumbersShown(), 0) << "frame " << frame << " after the level was won";
    }
    // A card picked, the next level starts: its hits show their numbers again.
    Tap(button);
    engine::GameObject* cards = At("Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout");
    ASSERT_TRUE(cards && cards->childCount() > 0);
    Tap(*cards->GetChild(0));
    StepFrame(2);
    Tap("Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton");
    StepFrame(2);
    ASSERT_FALSE(Panel("SkillAcquiredDialog"));
    EXPECT_EQ(LevelData::Instance().level, 2);
    for (const char* layer : {"zidanPiaozi", "zidanPiaoziBig"}) EXPECT_TRUE(Active(std::string(kHud) + layer)) << layer;
}

// Frames of a battle are drawn only where they change (shots, numbers, the boss's bar); each
// must show what the same frame drawn whole shows.
TEST_F(ScreenReadingTest, ABattleDrawnWhereItChangesLooksAsDrawnWhole) {
    StoreShootingFormation();
    StartGame();
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    auto* renderer = dynamic_cast<engine::OffscreenRenderer*>(&app().renderer());
    if (!renderer) GTEST_SKIP() << "no offscreen renderer in this build";
    ASSERT_TRUE(StepUntil([&] { return NumbersShown() >= 2; })) << "the Zorbits did not hit the boss";
    int partial = 0;
    for (int frame = 0; frame < 90; ++frame) {
        StepFrame(1);
        if (!renderer->lastFrameDrawn()) continue;
        if (renderer->lastPaintedPixels() < 750 * 1334) ++partial;
        const auto drawn = renderer->CaptureFrame();
        renderer->DrawNow();
        const auto whole = renderer->CaptureFrame();
        ASSERT_EQ(drawn->pixels().size(), whole->pixels().size());
        for (std::size_t i = 0; i < whole->pixels().size(); ++i)
            ASSERT_EQ(drawn->pixels()[i], whole->pixels()[i])
                << "frame " << frame << ", pixel (" << i % whole->width() << ", " << i / whole->width() << ")";
    }
    EXPECT_GT(partial, 30) << "a battle's frames change a part of the screen";
}

// The ranked trial's entrance and the gold "+" (the mine's shop) look locked until their
// functions open, as the locked tabs do; unlocked they are ordinary buttons again.
class LockedEntrancesTest : public ScreenReadingTest, public testing::WithParamInterface<bool> {};

TEST_P(LockedEntrancesTest, LookLockedUntilTheirFunctionOpens) {
    const bool locked = GetParam();
    SaveDataManager::SaveInt("MaxChapter", locked ? 1 : 5);
    SaveDataManager::SaveInt("NowMaxLevel", 1);
    // The mine is opened by the guided first play, not at start-up: open all as it leaves them.
    if (!locked) SaveDataManager::SaveInt("UnlockProgress", 0b111);
    StartGame();
    StepSeconds(0.5);
    Look(locked ? "start-screen-locked" : "start-screen-unlocked", "StartPanel");
    const std::string plus = std::string(kStart) + "top/gold/goldAddBtn";
    const std::string rank = std::string(kFight) + "top/RankEndlessEntrance/EndlessRankBtn";
    EXPECT_EQ(Active(plus + "/lock"), locked);
    EXPECT_EQ(Active(plus + "/Text"), !locked) << "the plus gives way to the padlock";
    EXPECT_EQ(Active(rank + "/lock"), locked);
    EXPECT_TRUE(Active(rank + "/Text")) << "the entrance keeps its name";
    for (const std::string& entrance : {plus, rank}) {
        auto* picture = At(entrance)->GetComponent<engine::Image>();
        ASSERT_TRUE(picture) << entrance;
        EXPECT_EQ(picture->color().r < 0.9f, locked) << entrance;
    }
    if (locked) {
        // Tapped, the locked entrance still tells how to open it, and opens nothing.
        Tap(rank);
        StepSeconds(0.2);
        EXPECT_FALSE(TipsShown().empty());
        EXPECT_FALSE(Panel("EndlessRankPanel"));
    }
}

INSTANTIATE_TEST_SUITE_P(Entrances, LockedEntrancesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Locked" : "Open"; });

TEST_F(ScreenReadingTest, StartScreenSignInAcademyBattleAndPausePanelReadCleanly) {
    StartGame();
    StepSeconds(0.5);
    Look("start-screen", "StartPanel");

    Tap(std::string(kStart) + "middle/FightPanel(Clone)/FightPanel/top/dayBtn");
    StepSeconds(0.5);
    Look("sign-in", "dayPanel");
    Tap(std::string(kNormal) + "dayPanel/bg/closeBtn");
    StepSeconds(0.5);
    EXPECT_FALSE(Panel("dayPanel"));

    Tap(std::string(kStart) + "bottom/toggle (1)");
    StepSeconds(0.5);
    ASSERT_TRUE(At(std::string(kStart) + "middle/xueYuanPanel(Clone)"));
    Look("academy", "StartPanel");

    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    StepSeconds(1.5);
    Look("battle", "MainPanel");

    Tap(std::string(kNormal) + "MainPanel/ 界面功能/topBar/Icon_Set_154");
    StepSeconds(0.5);
    Look("pause-panel", "PlayerSetPanel");
}

class NotchedScreenTest : public ScreenReadingTest {
protected:
    static constexpr int kNotch = 88;
    NotchedScreenTest() { screenSize = {750, 1625}; }
};

// A notch on the reference window: the battle's top row (dps, level counter, settings) moves
// below it, clear of the boss's name, and the bottom bar stays where it was.
class NotchedReferenceScreenTest : public ScreenReadingTest {
protected:
    static constexpr int kNotch = 88;
};

TEST_F(NotchedReferenceScreenTest, TheBattlesTopRowSitsBelowTheNotchAndClearOfTheBoss) {
    engine::Settings::Set(engine::Screen::kNotchHeightSetting, std::to_string(kNotch));
    StartGame();
    StepSeconds(0.5);
    Look("start-screen-short-notch", "StartPanel");
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    StepSeconds(1.5);
    Look("battle-notch", "MainPanel");
    const float top = static_cast<float>(screenSize.y);
    for (const char* part : {"topBar/Icon_Set_154", "topBar/dps", "chapterSum"}) {
        const engine::Rect r = ScreenRectAt(std::string(kHud) + part);
        EXPECT_LE(r.y + r.height, top - kNotch / 2 + 1.0f) << part << " reaches into the notch";
    }
    const engine::Rect bar = ScreenRectAt(std::string(kHud) + "bottomBar");
    EXPECT_NEAR(bar.y, 0.0f, 2.0f) << "the bottom bar keeps its place";
}

TEST_F(NotchedScreenTest, BottomBarsRiseByTheInsetBelowTheSafeAreaAndStayOnScreen) {
    // A tall phone with a notch of 88 and a home indicator of 34 below the safe area.
    constexpr float kIndicator = 34.0f;
    engine::Screen::SetSafeAreaOverride(
        engine::Rect{0, kIndicator, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y) - kNotch - kIndicator});
    StartGame();
    StepSeconds(0.5);
    Look("start-screen-indicator", "StartPanel");
    EXPECT_NEAR(ScreenRectAt(std::string(kStart) + "bottom").y, kIndicator, 1.0f);
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    StepSeconds(1.5);
    Look("battle-indicator", "MainPanel");
    // The battle's bar sits with the board, which the tall screen centres: above the
    // indicator by as much as without one, plus the indicator.
    const float barY = ScreenRectAt(std::string(kHud) + "bottomBar").y;
    EXPECT_NEAR(barY, (screenSize.y - 1334) / 2.0f + kIndicator, 2.0f);
    engine::Screen::SetSafeAreaOverride(std::nullopt);
}

TEST_F(NotchedScreenTest, TheStartScreensTopBarSitsBelowTheNotch) {
    engine::Settings::Set(engine::Screen::kNotchHeightSetting, std::to_string(kNotch));
    StartGame();
    StepSeconds(0.5);
    Look("start-screen-notch", "StartPanel");
    // The bar is pinned half the notch below the top; the check above found nothing of it
    // under the notch.
    engine::GameObject* bar = At(std::string(kStart) + "top");
    ASSERT_TRUE(bar && bar->rectTransform());
    const engine::Rect r = engine::RectLayout::ScreenRect(*bar->rectTransform(), nullptr);
    EXPECT_NEAR(screenSize.y - (r.y + r.height), kNotch / 2, 1.0f);
}

}  // namespace
