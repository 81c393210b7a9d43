// The step protocol: start-up restore, chain switches, stores, restarts, the settings lock
// and the locked-page tips.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "core/EventManager.h"
#include "data/SaveDataManager.h"
#include "panels/battle/MainPanel.h"
#include "tutorial/BaseTutorialNode.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_1.h"
#include "tutorial/TutorialNode_2.h"
#include "tutorial/TutorialNode_3.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// -1 stands for a key that was never stored.
int Stored() { return SaveDataManager::LoadInt(SaveKeys::TutorialStep, -1); }

class FreshGame : public TutorialFixture {};

// Starts the game on a given stored step, with the first-game flag already zero. Both keys are
// written in BeforeStart because the manager restores its chain while the registry starts.
class StoredStep : public TutorialFixture, public ::testing::WithParamInterface<int> {
protected:
    void BeforeStart() override {
        SaveDataManager::SaveInt(SaveKeys::TutorialStep, GetParam());
        SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    }
};

}  // namespace

TEST_F(FreshGame, EmptyStoreStartsChainOneAtItsFirstStepWithoutStoring) {
    EXPECT_TRUE(tutorial().IsFirstGame());
    EXPECT_TRUE(tutorial().IsTutorialStart());
    EXPECT_TRUE(tutorial().IsBattleStepActive());
    ASSERT_NE(dynamic_cast<TutorialNode_1*>(tutorial().node()), nullptr);
    // Starting a chain must not write progress; the key appears only once a store event is raised.
    EXPECT_FALSE(SaveDataManager::HasKey(SaveKeys::TutorialStep));
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(FreshGame, FirstGameStaysTrueForTheWholeRunAfterTheAnimationStoredZero) {
    // The flag is changed in the middle of a run, and the answer must hold until the restart.
    // After it the tutorial still counts as at its start, because no step was ever stored.
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    EXPECT_TRUE(tutorial().IsFirstGame());
    Restart();
    EXPECT_FALSE(tutorial().IsFirstGame());
    EXPECT_TRUE(tutorial().IsTutorialStart());
}

TEST_F(FreshGame, BigStepSwitchesChainOnlyWhenFinishedAndAlwaysStores) {
    BaseTutorialNode* first = tutorial().node();
    first->SetStep(8);
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));
    // A stored step is chain * 1000 + step, so chain 1 at step 8 gives 1008. Step 8 does not
    // finish chain 1, so the same node stays.
    EXPECT_EQ(Stored(), 1008);
    EXPECT_EQ(tutorial().node(), first);

    first->SetStep(9);
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));
    // Step 9 finishes chain 1, and what is stored is already the new position, chain 2 step 1, not
    // 1009.
    EXPECT_EQ(Stored(), 2001);
    ASSERT_NE(dynamic_cast<TutorialNode_2*>(tutorial().node()), nullptr);
    EXPECT_EQ(tutorial().chain, 2);
    // `first` must not be used from here on.
    StepFrame();  // the replaced chain is freed at the next frame
    // Chain 1's handlers are gone: a stone event moves nothing.
    Raise(static_cast<int>(EventType::ClickStone));
    EXPECT_EQ(tutorial().node()->step, 1);
}

// Step 5 of chain 1 is stored as 1005 and read back as the same chain and step. IsTutorialStart is
// false there, as the chain is past its beginning.
TEST_F(FreshGame, ProgressIsResumedAfterARestart) {
    tutorial().node()->SetStep(5);
    Raise(static_cast<int>(EventType::SaveTutorial));
    Restart();
    ASSERT_NE(dynamic_cast<TutorialNode_1*>(tutorial().node()), nullptr);
    EXPECT_EQ(tutorial().GetStep(), 5);
    EXPECT_FALSE(tutorial().IsTutorialStart());
}

// With no node, both store events must leave the stored value untouched, while the tip for a
// locked page still works because it does not depend on a chain.
TEST_P(StoredStep, ChainWithoutAClassLeavesTheTutorialInactive) {
    EXPECT_EQ(tutorial().node(), nullptr);
    EXPECT_FALSE(tutorial().IsTutorialStart());
    EXPECT_FALSE(tutorial().IsSettingsLocked());
    Raise(static_cast<int>(EventType::SaveTutorial));
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));
    EXPECT_EQ(Stored(), GetParam());
    EventManager::Instance().Dispatch(EventType::ClickLockPanel, std::string("MiningPanel"));
    StepFrame();
    EXPECT_EQ(Tips(), std::vector<std::string>{"通关2-6解锁"});
}
// By the chain * 1000 + step rule, 4000 names a chain after the last one, 999 and 0 fall below
// chain 1, and -1001 is negative.
INSTANTIATE_TEST_SUITE_P(Values, StoredStep, ::testing::Values(4000, 999, 0, -1001));

// A separate suite, so that 2005 is not also run through the test that expects no chain.
class ChainTwoAtFive : public StoredStep {};
TEST_P(ChainTwoAtFive, StoredValueCreatesThatChainAtThatStep) {
    ASSERT_NE(dynamic_cast<TutorialNode_2*>(tutorial().node()), nullptr);
    EXPECT_EQ(tutorial().GetStep(), 5);
    EXPECT_FALSE(tutorial().IsTutorialStart());
    EXPECT_FALSE(tutorial().IsFirstGame());
}
INSTANTIATE_TEST_SUITE_P(Values, ChainTwoAtFive, ::testing::Values(2005));

// Two pages are reported but just one tip is expected: "FightPanel" has no unlock point to name
// and must stay silent.
TEST_F(FreshGame, LockTipsNameTheUnlockPointOfEachLockedPage) {
    auto& bus = EventManager::Instance();
    bus.Dispatch(EventType::ClickLockPanel, std::string("keJiPanel"));
    bus.Dispatch(EventType::ClickLockPanel, std::string("FightPanel"));
    StepFrame();
    EXPECT_EQ(Tips(), std::vector<std::string>{"通关3-6解锁"});
}

TEST_F(FreshGame, TryAdvanceNeverGoesBackAndRefillsTheSettingsAllowance) {
    struct Case {
        int before, call, after;
        bool result;
    };
    BaseTutorialNode& node = *tutorial().node();
    // From step 5, a call for 3 is refused and leaves 5, a call for 5 succeeds without moving, and
    // a call for 7 moves on. The allowance is set to 1 first to show that even the refused call
    // restores it to 5.
    for (Case c : {Case{5, 3, 5, false}, Case{5, 5, 5, true}, Case{5, 7, 7, true}}) {
        node.SetStep(c.before);
        node.settingsTapsLeft = 1;
        EXPECT_EQ(node.TryAdvance(c.call), c.result) << c.call;
        EXPECT_EQ(node.step, c.after);
        EXPECT_EQ(node.settingsTapsLeft, 5);
    }
    // SetStep, unlike TryAdvance, may go back: the last case left the node at 7.
    node.SetStep(4);
    EXPECT_EQ(node.step, 4);
}

TEST_F(FreshGame, SettingsButtonIsRefusedFiveTimesAtALockedStepThenTheOverlayIsDropped) {
    tutorial().CreatePanel();
    ASSERT_NE(overlay(), nullptr);
    tutorial().node()->SetStep(3);
    // Asking is itself the press: each call uses up one of the five, and the sixth is let through
    // and removes the overlay.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(MainPanel::Tutorial->IsSettingsLocked()) << i;
    EXPECT_FALSE(MainPanel::Tutorial->IsSettingsLocked());
    EXPECT_EQ(overlay(), nullptr);
    // At an unlocked step the press goes through but still counts down.
    tutorial().CreatePanel();
    // The allowance is full again here, so five more presses leave the overlay in place and the
    // sixth drops it, even though this step is not locked.
    tutorial().node()->SetStep(2);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(tutorial().IsSettingsLocked());
    EXPECT_NE(overlay(), nullptr);
    EXPECT_FALSE(tutorial().IsSettingsLocked());
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(FreshGame, LockedStepsOfEachChain) {
    // Setting the step before each query also refills the allowance. Without that, the sixth
    // query, at step 6, would be let through and 6 would be missing from the list.
    auto lockedAt = [&](int step) {
        tutorial().node()->SetStep(step);
        return tutorial().IsSettingsLocked();
    };
    std::vector<int> locked;
    for (int s = 1; s <= 10; ++s)
        if (lockedAt(s)) locked.push_back(s);
    EXPECT_EQ(locked, (std::vector<int>{1, 3, 5, 6}));
    tutorial().node()->SetStep(11);
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));  // to chain 2
    locked.clear();
    for (int s = 1; s <= 11; ++s)
        if (lockedAt(s)) locked.push_back(s);
    EXPECT_EQ(locked, (std::vector<int>{9}));
    tutorial().node()->SetStep(11);
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));  // to chain 3
    for (int s = 1; s <= 10; ++s) EXPECT_FALSE(lockedAt(s));
    EXPECT_FALSE(tutorial().node()->IsFinished() && tutorial().GetStep() == 9);
}

// Walks through all three chains by setting a finished step and raising the event each time.
TEST_F(FreshGame, PastTheLastChainNothingIsCreatedAndTheNextStartIsInactive) {
    tutorial().node()->SetStep(11);
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));
    tutorial().node()->SetStep(11);
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));
    ASSERT_NE(dynamic_cast<TutorialNode_3*>(tutorial().node()), nullptr);
    EXPECT_EQ(Stored(), 3001);
    tutorial().node()->SetStep(10);
    Raise(static_cast<int>(EventType::TutorialBigStepFinished));
    // The chain number still moves on to 4, but with no new chain to reset it the step stays 10,
    // giving 4010. On the next start that value names a chain without a class, which keeps a
    // completed tutorial from running again.
    EXPECT_EQ(Stored(), 4010);
    Restart();
    EXPECT_EQ(tutorial().node(), nullptr);
}
