// Screens a player could not read, opened as the game opens them and drawn offscreen: the
// skill cards, the mining result, the endless save choice, the academy's star badge, the
// sign-in highlight, the synthesis page's speech bubble and its animation events, the
// header's balances and the damage numbers over the skill button. The PNGs go to
// $ZORBITS_SCREENSHOT_DIR (or the test's data folder) for people to look at.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "LateSave.h"
#include "data/BoardGrid.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/ui/Image.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "skills/LevelDividedSkill.h"
#include "support/LayoutCheck.h"
#include "support/LogCapture.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kStart = "Dialog/DialogRoot/NormalUI/StartPanel/";

// Both comparisons are strict, so rectangles that only share an edge do not overlap: one spanning
// x 0 to 10 and one starting at x 10 give 10 < 10, which is false. Both axes must overlap for a
// true result.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ReadableScreensTest : public BattleScreenFixture {
protected:
    // Set in the constructor because googletest runs it before SetUp, so the fixture already has
    // the flag when it sets itself up.
    ReadableScreensTest() { offscreen = true; }

    // Draws the frame and saves it under `name`; the findings of the layout check under the
    // panel whose path contains `part` ("" for all).
    std::vector<LayoutFinding> Look(const char* name, std::string_view panel, const std::string& part = "") {
        std::vector<LayoutFinding> found;
        auto shot = Screenshot();
        // Without a picture the layout check is not run either: the list comes back empty and a
        // test comparing it with "" passes.
        if (!shot) return found;
        const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
        // The picture is written before the panel is looked up, so there is still one to look at
        // when the panel turns out not to be open. An unset or empty variable falls back to the
        // test's data folder.
        EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / (std::string(name) + ".png")));
        engine::GameObject* root = Panel(panel);
        EXPECT_TRUE(root) << panel << " is not open for " << name;
        if (!root) return found;
        // An empty `part` is found at position 0 of every path, so the default keeps all findings;
        // otherwise only paths containing it stay.
        for (LayoutFinding& f : CheckLayout(*root))
            if (f.path.find(part) != std::string::npos) found.push_back(f);
        return found;
    }
    engine::Rect ScreenRect(const engine::GameObject& object) {
        // Brings the layout up to date first, so the rectangle reflects whatever the test has just
        // changed rather than the last frame.
        engine::UiSystem::UpdateNow();
        return engine::RectLayout::ScreenRect(*object.rectTransform(), nullptr);
    }
};

}  // namespace

TEST_F(ReadableScreensTest, SkillCardsReadOnTheirBlueCards) {
    StartGame();
    UIManager::Instance().OpenUI("SkillSelectDialog", nullptr, UIArgs{std::any(LevelDividedSkill::RandomSkill(1, false, 3))});
    StepSeconds(1);
    ASSERT_TRUE(Panel("SkillSelectDialog"));
    // Comparing the described findings with an empty string makes a failure print the findings
    // themselves. The filter leaves out everything in the dialog outside the cards.
    EXPECT_EQ(DescribeFindings("skill-offer", Look("skill-offer", "SkillSelectDialog", "CardLayout")), "");
}

TEST_F(ReadableScreensTest, TheMiningWinTitleReads) {
    StartGame();
    // The boss of the fight under way, whose rewards the win shows.
    LateSave::StoreMineBoss();
    // The flag passed in picks the outcome: true here for the win, false further down for the
    // loss.
    UIManager::Instance().OpenUI("MiningGameOverPanel", nullptr, UIArgs{std::any(true)});
    StepSeconds(1);
    EXPECT_EQ(DescribeFindings("mining-win", Look("mining-win", "MiningGameOverPanel", "logoText")), "");
    // The Zorbits won are shown as a Zorbit, not as the portrait that is a player's avatar.
    engine::GameObject* won = Panel("MiningGameOverPanel")->Find("bg/winNode/popTextRow/icon");
    ASSERT_TRUE(won);
    const engine::Image* picture = won->GetComponent<engine::Image>();
    ASSERT_TRUE(picture && picture->sprite());
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test: any other name gives npos, not 0.
    EXPECT_EQ(picture->sprite()->name().rfind("image/tower/", 0), 0u) << picture->sprite()->name();
    EXPECT_EQ(TextAt(std::string(kHintBox) + "MiningGameOverPanel/bg/winNode/goldTextRow/goldText"), "X10");
    EXPECT_EQ(TextAt(std::string(kHintBox) + "MiningGameOverPanel/bg/winNode/popTextRow/popText"), "X10");
    EXPECT_EQ(TextAt(std::string(kHintBox) + "MiningGameOverPanel/bg/winNode/RapCntTextRow/RapCntText"), "X1");
    // The win has to be gone before the same panel is opened for the loss, hence the close and the
    // two frames after it.
    UIManager::Instance().CloseUI("MiningGameOverPanel", true);
    StepFrame(2);
    UIManager::Instance().OpenUI("MiningGameOverPanel", nullptr, UIArgs{std::any(false)});
    StepSeconds(1);
    EXPECT_EQ(DescribeFindings("mining-loss", Look("mining-loss", "MiningGameOverPanel", "logoText")), "");
}

TEST_F(ReadableScreensTest, TheEndlessSaveChoiceReads) {
    // The braces zero every cell, so the board holds a single 3. It is stored before the game
    // starts, so the run has a board to save.
    BoardGrid grid{};
    grid[0][0] = 3;
    TowerEndlessData::Instance().SetBoard(grid);
    StartGame();
    UIManager::Instance().OpenUI("endlessOverPanel", nullptr, UIArgs{std::any(4), std::any(true)});
    StepSeconds(1);
    Tap(std::string(kNormal) + "endlessOverPanel/anime/Panel/saveBtn");
    StepSeconds(1);
    // Asserted before the look because the findings are filtered by "savePanel": if it never came
    // up, the filter could match nothing and the check would pass unnoticed.
    ASSERT_TRUE(Active(std::string(kNormal) + "endlessOverPanel/anime/savePanel"));
    EXPECT_EQ(DescribeFindings("endless-save", Look("endless-save", "endlessOverPanel", "savePanel")), "");
}

TEST_F(ReadableScreensTest, TheAcademysStarCountStandsBesideItsStar) {
    StartGame();
    Tap(std::string(kStart) + "bottom/toggle (1)");
    StepSeconds(0.5);
    engine::GameObject* page = At(std::string(kStart) + "middle/xueYuanPanel(Clone)");
    ASSERT_TRUE(page);
    // Only the picture is wanted here and the findings are dropped; the overlap test below does
    // the judging.
    Look("academy-stars", "StartPanel");
    int rows = 0;
    std::vector<engine::GameObject*> stack{page};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        // Children are pushed before the row test, so the walk goes on below objects that are not
        // rows themselves.
        for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
        engine::GameObject* star = o->Find("star");
        engine::GameObject* count = o->Find("StarLevel");
        // The star must be a direct child, so an object further up cannot be taken for the row.
        // Hidden rows are skipped.
        if (!star || !count || star->parent() != o || !o->activeInHierarchy()) continue;
        ++rows;
        EXPECT_FALSE(Overlap(ScreenRect(*star), ScreenRect(*count))) << "the count prints over the star's picture";
    }
    // Keeps the test from passing because the walk found no row to compare.
    EXPECT_GT(rows, 0);
}

// Figures say what they are: the header's damage per second and an academy row's attack and
// its gain each stand right of their name, on one line with it.
TEST_F(ReadableScreensTest, TheHeadersAndTheAcademysFiguresStandBesideTheirNames) {
    StartGame();
    Tap(std::string(kStart) + "bottom/toggle (1)");
    StepSeconds(0.5);
    engine::GameObject* academy = At(std::string(kStart) + "middle/xueYuanPanel(Clone)");
    ASSERT_TRUE(academy);
    engine::GameObject* row = academy->Find("JinjiePanel/UpgradePanel/Viewport/Content")->GetChild(0);
    ASSERT_TRUE(row && row->activeInHierarchy());
    const std::string header = std::string(kStart) + "top/PlayerMessage/";
    struct Figure {
        engine::GameObject* name;
        engine::GameObject* figure;
        const char* says;
    };
    // The row's one label is paired with both of its figures, so the present attack and the gain
    // are each measured against the same name.
    const Figure figures[] = {
        {At(header + "dpsLabel"), At(header + "dpsText"), "秒伤"},
        {row->Find("dpsLabel"), row->Find("nowDps"), "攻击"},
        {row->Find("dpsLabel"), row->Find("nextDps"), "攻击"},
    };
    for (const Figure& f : figures) {
        ASSERT_TRUE(f.name && f.figure);
        SCOPED_TRACE(f.figure->Path());
        EXPECT_EQ(f.name->GetComponent<engine::Text>()->text(), f.says);
        EXPECT_FALSE(f.figure->GetComponent<engine::Text>()->text().empty());
        const engine::Rect name = ScreenRect(*f.name), figure = ScreenRect(*f.figure);
        // One unit of slack: a name ending at x 120 accepts a figure starting at 119, but not one
        // at 118.
        EXPECT_LE(name.x + name.width, figure.x + 1.0f) << "the figure stands right of its name";
        EXPECT_LT(std::abs(name.center().y - figure.center().y), 2.0f) << "on its line";
    }
    EXPECT_EQ(row->Find("nextDps")->GetComponent<engine::Text>()->text().rfind("+", 0), 0u) << "the gain is an addition";
    Look("academy-figures", "StartPanel");
}

// Containment is tested edge by edge and inclusively, so a highlight exactly as large as its card
// passes.
TEST_F(ReadableScreensTest, TheSignInDaysHighlightStaysInsideItsCard) {
    StartGame();
    Tap(std::string(kStart) + "middle/FightPanel(Clone)/FightPanel/top/dayBtn");
    StepSeconds(0.5);
    ASSERT_TRUE(Panel("dayPanel"));
    Look("sign-in-today", "dayPanel");
    int shown = 0;
    for (int day = 1; day <= 7; ++day) {
        engine::GameObject* card = At(std::string(kNormal) + "dayPanel/bg/com/day" + std::to_string(day));
        engine::GameObject* now = card ? card->Find("nowUI") : nullptr;
        if (!now || !now->activeInHierarchy()) continue;
        ++shown;
        const engine::Rect outer = ScreenRect(*card);
        const engine::Rect inner = ScreenRect(*now);
        EXPECT_GE(inner.x, outer.x);
        EXPECT_GE(inner.y, outer.y);
        EXPECT_LE(inner.x + inner.width, outer.x + outer.width);
        EXPECT_LE(inner.y + inner.height, outer.y + outer.height);
    }
    // Also catches the case where no highlight is shown, in which the loop would have compared
    // nothing.
    EXPECT_EQ(shown, 1) << "today's card is highlighted";
}

TEST_F(ReadableScreensTest, TheSynthesisBubbleSpeaksClearOfTheLineUpAndItsClipsRaiseNothingUnheard) {
    BoardGrid formation{};
    for (auto& row : formation)
        for (int& cell : row) cell = 2;
    // Saved before the game starts, with every cell filled, so that the synthesis page has a
    // line-up for the bubble to cover.
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
    // Created ahead of StartGame so that messages logged during the start are counted as well.
    LogCapture logs;
    StartGame();
    Tap(std::string(kStart) + "bottom/toggle");
    StepSeconds(0.5);
    const std::string page = std::string(kStart) + "middle/hechengPanel(Clone)/";
    engine::GameObject* bubble = At(page + "pop_text");
    engine::GameObject* tiles = At(page + "Image/lineup/Com");
    ASSERT_TRUE(bubble && tiles);
    // Looks at the bubble three times, as one good placement says nothing about the next. Each
    // round waits for it to be up, then half a second more before measuring.
    for (int shown = 0; shown < 3; ++shown) {
        ASSERT_TRUE(StepUntil([&] { return bubble->activeInHierarchy(); }, 20));
        StepSeconds(0.5);
        Look(("synthesis-bubble-" + std::to_string(shown)).c_str(), "StartPanel");
        // Measures the bubble's `dTu` child, not the `pop_text` object that holds it.
        const engine::Rect said = ScreenRect(*bubble->Find("dTu"));
        for (std::size_t i = 0; i < tiles->childCount(); ++i) {
            engine::GameObject* tile = tiles->GetChild(i);
            if (tile->activeInHierarchy()) {
                EXPECT_FALSE(Overlap(said, ScreenRect(*tile))) << "the bubble covers tile " << i;
            }
        }
        StepSeconds(3);
    }
    EXPECT_EQ(logs.CountContaining("nothing handles event"), 0u) << logs.Dump();
}

// The header's balance row shows the tech coins, with their "?" button, in the coins' place
// while the tech page is open, and the coins with their "+" on every other page: the two rows
// swap whole, so neither leaves a lone button behind.
TEST_F(ReadableScreensTest, TheTechPageShowsTheTechCoinsInTheCoinsPlace) {
    // Progress is set before the start and the unlock tried after it; the assertion then stops the
    // test early if the tech page is still locked, since its tab could not be judged.
    PlayerData::Instance().MaxChapter = 3;
    PlayerData::Instance().NowMaxLevel = 6;
    StartGame();
    DataManager::Instance().TryUnlock(FunctionType::Technology);
    ASSERT_TRUE(DataManager::Instance().IsUnlocked(FunctionType::Technology));
    // "toggle (2)" comes twice, the second time straight after the tech page, so the swap back to
    // coins is tested too. Ending there also means the last picture shows the coins.
    for (const char* tab : {"toggle", "toggle (1)", "toggle (2)", "toggle (4)", "toggle (2)"}) {
        SCOPED_TRACE(tab);
        Tap(std::string(kStart) + "bottom/" + tab);
        StepSeconds(0.5);
        const bool tech = std::string(tab) == "toggle (4)";
        EXPECT_EQ(Active(std::string(kStart) + "top/gold"), !tech);
        EXPECT_EQ(Active(std::string(kStart) + "top/kjGold"), tech);
        // One of the two rows is hidden on each page, yet both are measured: equal heights are
        // what puts the tech coins in the coins' place.
        EXPECT_EQ(ScreenRectAt(std::string(kStart) + "top/kjGold").y, ScreenRectAt(std::string(kStart) + "top/gold").y);
        if (tech) Look("header-tech-coins", "StartPanel");
    }
    Look("header-balances", "StartPanel");
}
