// The chapter rows of the fight tab as the player sees them: progress, lock text, colours,
// selection, and the start button's stamina.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "core/BigNumber.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/battle/ChapterNode.h"
#include "panels/battle/FightPanel.h"
#include "support/Require.h"
#include "tables/Table_chapterData.h"
#include "ui/ResourceManager.h"

namespace {

// Each test runs the real game and loads rows from the real row template into a list made for the
// test, so what is checked is what the chapter data and the player's data put on screen.
class ChapterNodeTest : public BattleFixture {
protected:
    // The game starts before the list is made because the list's parent is looked up by its path
    // in the running scene.
    void SetUp() override {
        BattleFixture::SetUp();
        StartGame();
        list = engine::GameObject::CreateUI("List", engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
        list->AddComponent<engine::ToggleGroup>();
        panel = list->AddComponent<FightPanel>();
        StepFrame();  // the list is up before its rows arrive
    }
    // Chapters count from 1 and the row index from 0, so Row(3) loads chapter 3 with index 2. Load
    // reads the player's progress, so the tests set MaxChapter and NowMaxLevel before calling
    // this.
    ChapterNode& Row(int chapter) {
        auto row = Require(ResourceManager::Instance().Load<engine::Template>("ui_prefab/panel/startpanel/ChapterNode"),
                           "template ui_prefab/panel/startpanel/ChapterNode");
        engine::GameObject* object = Require(engine::Instantiate(*row, list), "a ChapterNode row");
        auto* node = Require(object->GetComponent<ChapterNode>(), "the row's ChapterNode");
        StepFrame();  // the row starts: its toggle joins the list's group
        node->Load(std::make_shared<ChapterNode::Data>(chapter, panel), chapter - 1);
        return *node;
    }
    // An empty reference counts as not shown, so the checks can ask about parts without testing
    // them for null first.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() && o->activeSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) { return c.Get() && c->gameObject()->activeSelf(); }

    engine::GameObject* list = nullptr;
    FightPanel* panel = nullptr;
};

// With MaxChapter at 3, chapter 1 is behind the player, 3 is being played, 4 is the next one and
// still locked, and 5 is too far ahead to have a visible row.
TEST_F(ChapterNodeTest, RowsShowClearedCurrentAndLockedChapters) {
    PlayerData& player = PlayerData::Instance();
    player.MaxChapter = 3;
    player.NowMaxLevel = 4;
    ChapterNode& cleared = Row(1);
    ChapterNode& current = Row(3);
    ChapterNode& locked = Row(4);
    ChapterNode& beyond = Row(5);

    EXPECT_TRUE(Shown(cleared.clear));
    EXPECT_TRUE(Shown(cleared.lootBtn));
    EXPECT_TRUE(Shown(cleared.startBtn));
    // A cleared chapter reads as full whatever NowMaxLevel says: the 4 set above belongs to
    // chapter 3 alone.
    EXPECT_EQ(cleared.nowLevxText->text(), "10/10");
    EXPECT_FLOAT_EQ(cleared.progress->value(), 1.0f);

    EXPECT_TRUE(Shown(current.startBtn));
    EXPECT_FALSE(Shown(current.lootBtn));
    EXPECT_FALSE(Shown(current.clear));
    // The 4 is NowMaxLevel and the 15 is this chapter's own level count, which differs from
    // chapter 1's 10.
    EXPECT_EQ(current.nowLevxText->text(), "4/15");
    EXPECT_EQ(current.nowLevxText1->text(), "4/15");
    EXPECT_EQ(current.actCntText->text(), "X5");
    EXPECT_TRUE(Shown(current.nowRoot));  // no chapter chosen yet: the furthest one is
    EXPECT_EQ(current.chapterName->GetComponent<engine::Text>()->text(),
              "3." + Table_chapterData::Rows().At(3).chapter);

    EXPECT_TRUE(Shown(locked.nextRoot));
    EXPECT_FALSE(Shown(locked.startBtn));
    // The lock text names the chapter that has to be cleared first, so the row of chapter 4 quotes
    // the name in table row 3.
    EXPECT_EQ(locked.nextName->text(), "需要通关" + Table_chapterData::Rows().At(3).chapter);
    EXPECT_FALSE(beyond.gameObject()->activeSelf());
}

TEST_F(ChapterNodeTest, TheRecommendedDamageIsRedAboveThePlayersBestAndGreenOtherwise) {
    PlayerData::Instance().MaxChapter = 1;
    ChapterNode& row = Row(1);
    const BigInteger recommended = BigInteger::Parse(Table_chapterData::Rows().At(1).dps);
    // A best equal to the recommendation is the edge of the green side, and one less, below, is
    // the first red value. The number shown stays the recommended one in both cases.
    TowerEndlessData::Instance().bestSaveDps = recommended;
    row.Refresh(1);
    EXPECT_EQ(row.dpsText->text(), "<color=#74FF44ff>" + BigNumber::Format(recommended) + "</color>");
    row.UpDpsData(recommended - 1);
    EXPECT_EQ(row.dpsText->text(), "<color=#FF0000>" + BigNumber::Format(recommended) + "</color>");
}

TEST_F(ChapterNodeTest, SelectingARowMakesItTheChosenChapter) {
    PlayerData::Instance().MaxChapter = 3;
    ChapterNode& first = Row(1);
    ChapterNode& third = Row(3);
    // Choosing chapter 1 ends the fallback to the furthest chapter, so the marker has to leave row
    // 3 as well as appear on row 1.
    first.toggle->SetIsOn(true);
    EXPECT_EQ(panel->curChapter, 1);
    EXPECT_TRUE(Shown(first.nowRoot));
    EXPECT_FALSE(Shown(third.nowRoot));
}

TEST_F(ChapterNodeTest, StartingTakesFiveStaminaAndStartsTheChapter) {
    PlayerData& player = PlayerData::Instance();
    player.MaxChapter = 2;
    ChapterNode& row = Row(2);
    // Adding the difference brings the stamina to exactly 5 from any starting amount, even when
    // the difference is negative.
    player.AddStamina(5 - player.ActCnt);
    ASSERT_EQ(player.ActCnt, 5);
    row.TouchStartBtn();
    StepFrame();
    EXPECT_EQ(player.ActCnt, 0);
    ASSERT_TRUE(Battle().chapterComponent);
    EXPECT_EQ(LevelData::Instance().chapter, 2);
}

TEST_F(ChapterNodeTest, WithFourStaminaNothingStarts) {
    PlayerData& player = PlayerData::Instance();
    ChapterNode& row = Row(1);
    // One short of the price: the start has to be refused whole, with no stamina taken and no
    // chapter begun.
    player.AddStamina(4 - player.ActCnt);
    row.TouchStartBtn();
    StepFrame();
    EXPECT_EQ(player.ActCnt, 4);
    EXPECT_FALSE(Battle().chapterComponent);
}

}  // namespace
