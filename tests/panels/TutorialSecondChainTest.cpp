// The second chain of the guided first play, followed as a new player follows it on the
// shipped screens: the milestone button and its first claim, the synthesis page and its
// endless trial, the battle screen's stone, the result panel's save button and the way
// back to the fight tab, with nothing thrown along the way.
#include <gtest/gtest.h>

#include <string>

#include "BattleScreenFixture.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/GameObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_2.h"
#include "tutorial/TutorialPanel.h"
#include "ui/UIManager.h"

namespace {

class SecondChainTest : public BattleScreenFixture {
protected:
    static int Stored() { return SaveDataManager::LoadInt(SaveKeys::TutorialStep, -1); }
    static int Step() { return TutorialManager::Instance().GetStep(); }
    // A tap where the overlay's text box is not: the overlay takes it as "go on".
    void TapAnywhere() {
        input->Tap({375.0f, 1200.0f});
        while (input->pendingFrames() > 0) StepFrame();
        StepFrame();
    }
    // The hint box's button of that name, when the box is up.
    void Answer(const char* button) {
        if (Panel("HintBox")) Tap(std::string(kHintBox) + "HintBox/bg/" + button);
    }
    std::string Problems() { return logs().Dump(); }
};

}  // namespace

TEST_F(SecondChainTest, APlayerFollowsItFromItsFirstStepToItsEndWithoutAnException) {
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, 2001);
    SaveDataManager::SaveInt("NowMaxLevel", 1);  // the first level is cleared
    StartGame();
    // A player with few Zorbits: the endless trial's stock runs out after a few swipes.
    PlayerData::Instance().SetPopulation(2, 1);

    // 1: the fight tab points at the milestone button.
    ASSERT_EQ(Step(), 2) << Problems();
    ASSERT_TRUE(TutorialManager::Instance().panel());
    Tap(TutorialNode_2::kMilestoneBtnPath);
    ASSERT_TRUE(At(TutorialNode_2::kMilestonePanelPath, false)) << Problems();
    // 2: the claim button of the first entry.
    ASSERT_EQ(Step(), 3) << Problems();
    engine::GameObject* first = At(std::string(TutorialNode_2::kMilestonePanelPath) + "/bg/list/Viewport/Content")->GetChild(0);
    Tap(*first->Find("getBtn"));
    // 3: the synthesis tab, stored.
    ASSERT_EQ(Step(), 4) << Problems();
    EXPECT_EQ(Stored(), 2004);
    Tap(TutorialNode_2::kSynthesisTabPath);
    // 4 and 5: two explanation stops on the synthesis page.
    ASSERT_EQ(Step(), 5) << Problems();
    TapAnywhere();
    ASSERT_EQ(Step(), 6) << Problems();
    TapAnywhere();
    ASSERT_EQ(Step(), 7) << Problems();
    // 6: the endless trial's start button.
    Tap(std::string(TutorialNode_2::kSynthesisImagePath) + "/stratBtn");
    Answer("okBtn");
    ASSERT_TRUE(StepUntil([] { return Step() == 8; }, 10.0)) << Problems();
    // 7: the stone on the battle screen.
    EXPECT_EQ(Stored(), 2008);
    ASSERT_TRUE(Panel("MainPanel"));
    TapAnywhere();
    EXPECT_EQ(Step(), 9);
    EXPECT_EQ(Stored(), 2009);
    // 8: the trial is played until its stock runs out.
    const char keys[] = {'A', 'W', 'D', 'S'};
    for (int i = 0; i < 80 && !Panel("endlessOverPanel"); ++i) Swipe(keys[i % 4]);
    ASSERT_TRUE(Panel("endlessOverPanel")) << Problems();
    StepSeconds(0.6);
    // 9: the line-up save button; then back to the start screen.
    ASSERT_EQ(Step(), 10) << Problems();
    Tap(TutorialNode_2::kSaveBtnPath);
    Tap("Dialog/DialogRoot/NormalUI/endlessOverPanel/anime/savePanel/trueSaveBtn");
    ASSERT_TRUE(StepUntil([] { return Stored() == 3001; }, 10.0)) << Problems();
    // 10: the fight tab again, and the chain hands over to the third.
    EXPECT_TRUE(Panel("StartPanel"));
    EXPECT_EQ(TutorialManager::Instance().chain, 3);
    EXPECT_EQ(logs().Count(engine::LogLevel::Exception), 0u) << Problems();
}
