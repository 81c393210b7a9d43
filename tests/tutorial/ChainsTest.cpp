// The chains' step protocol where no screen is needed: the first level's gate of chain 2, the
// progress check of chain 3 and its end. The chains on the shipped screens, as a player meets
// them, are in ShippedChainsTest.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/ui/Text.h"
#include "tutorial/BaseTutorialNode.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_3.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

int Stored() { return SaveDataManager::LoadInt(SaveKeys::TutorialStep, -1); }
void Send(EventType t) { EventManager::Instance().Dispatch(t); }

class StartScreen : public TutorialFixture {
protected:
    void BeforeStart() override {
        SaveDataManager::SaveInt(SaveKeys::TutorialStep, 2001);
        SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
        SaveDataManager::SaveInt("NowMaxLevel", 1);
    }
};

class MiningScreen : public TutorialFixture {
protected:
    void BeforeStart() override {
        SaveDataManager::SaveInt(SaveKeys::TutorialStep, 3004);
        SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
        SaveDataManager::SaveInt("MaxChapter", 2);
        SaveDataManager::SaveInt("NowMaxLevel", 5);
    }
};

}  // namespace

TEST_F(StartScreen, FirstLevelNotClearedShowsNothing) {
    PlayerData::Instance().NowMaxLevel = 0;
    Send(EventType::UI_EnterStartPanel);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(tutorial().GetStep(), 1);
}

TEST_F(MiningScreen, ProgressCheckWaitsAtChapterTwoLevelFive) {
    Send(EventType::UI_EnterStartPanel);
    EXPECT_EQ(tutorial().GetStep(), 4);
    EXPECT_EQ(Stored(), 3004);
    EXPECT_FALSE(overlay()->msg.Get()->gameObject()->parent()->activeSelf());
}

TEST_F(MiningScreen, TheChosenWorkerEndsTheTutorialForGood) {
    tutorial().node()->SetStep(9);
    EventManager::Instance().Dispatch(EventType::SelectWorker, 3);  // the worker row: a stretch, not the end
    EXPECT_EQ(Stored(), 3009);
    EXPECT_NE(dynamic_cast<TutorialNode_3*>(tutorial().node()), nullptr);
    EXPECT_FALSE(tutorial().IsOver());
    Send(EventType::ChooseWorker);  // confirmed: the chain is finished and none follows
    EXPECT_TRUE(tutorial().IsOver());
    EXPECT_EQ(Stored(), 4010);
    EXPECT_EQ(overlay()->msg.Get()->text(), "工人会持续为你生产");
    StepSeconds(TutorialPanel::kPassingMessageSeconds + 0.5);
    EXPECT_EQ(overlay(), nullptr) << "the overlay goes with the last word";
    // Nothing of the chain listens any more: the academy or the synthesis page bring nothing back.
    Send(EventType::OnEnterHCPanel);
    Send(EventType::OnEnterXYPanel);
    EventManager::Instance().Dispatch(EventType::SelectWorker, 3);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(Stored(), 4010);

    Restart();  // and a new start makes no chain
    EXPECT_EQ(tutorial().node(), nullptr);
    Send(EventType::OnEnterHCPanel);
    Send(EventType::UI_EnterStartPanel);
    EXPECT_EQ(overlay(), nullptr);
}
