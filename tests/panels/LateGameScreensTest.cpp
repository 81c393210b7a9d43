// The late game's screens as a player meets them, drawn offscreen and read: the dispatch
// quests' cards and picker, the ranked trial's screens, the settlement and the academy. Each
// test looks for what made its screen unreadable (the PNGs go to ZORBITS_SCREENSHOT_DIR when
// it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "panels/quests/QuestDialogs.h"
#include "panels/quests/QuestPanel.h"
#include "support/LayoutCheck.h"

namespace {

class LateGameScreensTest : public BattleScreenFixture {
protected:
    LateGameScreensTest() { offscreen = true; }

    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

// ------------------------------------------------------------------ dispatch quests

class DispatchScreensTest : public LateGameScreensTest {
protected:
    void OpenQuests(int unlockedPictures) {
        SaveDataManager::SaveInt("UnlockProgress", 1 << static_cast<int>(FunctionType::Quest));
        for (int kind = 1; kind <= unlockedPictures; ++kind)
            SaveDataManager::SaveInt("playerPhotoLook_" + std::to_string(kind), 1);
        StartGame();
        // A late player's army: many Zorbits of several kinds.
        for (int kind = 1; kind <= 8; ++kind) PlayerData::Instance().AddPopulation(160 + kind, kind, false);
        QuestPanel::OpenFromEntrance();
        StepFrame(2);
    }
    engine::GameObject* Row(int i) {
        engine::GameObject* list = At(std::string(kNormal) + "QuestPanel/bg/list/Viewport/Content");
        return list && list->childCount() > static_cast<std::size_t>(i) ? list->GetChild(static_cast<std::size_t>(i)) : nullptr;
    }
};

}  // namespace

TEST_F(DispatchScreensTest, TheQuestCardsTextsReadOnTheirBlue) {
    OpenQuests(4);
    ASSERT_TRUE(Row(0));
    if (!SaveShot("quest-cards")) GTEST_SKIP() << "no offscreen renderer in this build";
    EXPECT_EQ(DescribeFindings("quest cards", FindingsAt(*Panel(QuestPanel::kName), "Content/")), "");
}

TEST_F(DispatchScreensTest, ThePickerWithNoUnlockedPictureSaysWhatMakesAZorbitSendable) {
    OpenQuests(0);
    ASSERT_TRUE(Row(0));
    Tap(*Row(0)->Find("sendBtn"));
    engine::GameObject* dialog = Panel(QuestInfoDialog::kName);
    ASSERT_TRUE(dialog);
    if (!SaveShot("quest-picker-empty")) GTEST_SKIP() << "no offscreen renderer in this build";
    engine::GameObject* empty = dialog->Find("bg/zorbitList/emptyText");
    ASSERT_TRUE(Shown(empty)) << "an empty box with no word of why";
    EXPECT_NE(TextAt(std::string(kHintBox) + "QuestInfoDialog/bg/zorbitList/emptyText").find("图鉴"), std::string::npos);
    EXPECT_EQ(DescribeFindings("quest picker", FindingsAt(*dialog, "zorbitList")), "");

    // With a picture unlocked the list has its Zorbit and the word goes.
    Tap(std::string(kHintBox) + "QuestInfoDialog/bg/closeBtn");
    SaveDataManager::SaveInt("playerPhotoLook_1", 1);
    Tap(*Row(0)->Find("sendBtn"));
    ASSERT_TRUE(Panel(QuestInfoDialog::kName));
    EXPECT_FALSE(Shown(Panel(QuestInfoDialog::kName)->Find("bg/zorbitList/emptyText")));
}
