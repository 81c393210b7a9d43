// The third tutorial chain from its stored step 3004 to the first worker, played on the
// shipped start screen, workshop page and worker dialog: every object it points at is found
// and every event it waits for comes from the screens, through the player's taps alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorkshopFixture.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/Mining.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_3.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

class WorkshopTutorial : public WorkshopFixture {
protected:
    void BeforeStart() override {
        // Chapter 2 level 6 cleared, the academy's step done; mining still locked.
        SaveDataManager::SaveInt(SaveKeys::TutorialStep, 3004);
        SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
        SaveDataManager::SaveInt("MaxChapter", 2);
        SaveDataManager::SaveInt("NowMaxLevel", 6);
        SaveDataManager::SaveInt("population_lv1", 2);
    }
    void AddManagers(std::vector<ManagerSlot>& slots) override {
        slots.insert(slots.begin(), ManagerSlot::Of<TutorialManager>("TutorialManager"));
    }
    void TearDown() override {
        WorkshopFixture::TearDown();
        TutorialManager::ResetInstanceForTests();
    }
    static int StepNow() { return TutorialManager::Instance().GetStep(); }
    static int Stored() { return SaveDataManager::LoadInt(SaveKeys::TutorialStep, -1); }
    // The events the chain waits for, in the order the screens raised them.
    std::vector<std::string> raised;
    void Record(EventType type, const char* name) {
        connections.push_back(EventManager::Instance().AddListener(type, [this, name] { raised.emplace_back(name); }));
    }
    std::vector<Core::Events::ScopedConnection> connections;
};

TEST_F(WorkshopTutorial, FromTheProgressCheckToTheFirstWorkerOnTheShippedScreens) {
    Record(EventType::UI_EnterStartPanel, "UI_EnterStartPanel");
    Record(EventType::OnEnterMiningPanel, "OnEnterMiningPanel");
    Record(EventType::OpenWorkerSelectDialog, "OpenWorkerSelectDialog");
    Record(EventType::ChooseWorker, "ChooseWorker");
    connections.push_back(EventManager::Instance().AddListener(EventType::SelectWorker, [this](int) { raised.emplace_back("SelectWorker"); }));
    ASSERT_EQ(StepNow(), 4);
    ASSERT_EQ(Mine(), nullptr) << "mining opens with the chain, not before";

    // Step 4: the start screen's fight tab is current; the progress check passes.
    Open("StartPanel");
    EXPECT_EQ(StepNow(), 5);
    ASSERT_NE(Mine(), nullptr) << "the chain unlocked mining";
    EXPECT_FALSE(Find(std::string(kMiningTab) + "/MiningPanel")) << "the tab's lock cover is gone";
    ASSERT_NE(TutorialManager::Instance().panel(), nullptr);

    // Step 5: the player taps the mining tab inside the spotlight.
    Press(kMiningTab);
    StepFrame(2);
    ASSERT_TRUE(Find(kPage)) << "the workshop page was not built";
    EXPECT_EQ(StepNow(), 6);
    EXPECT_EQ(SaveDataManager::LoadInt("MiningInit", 0), 1);
    ASSERT_TRUE(Find(TutorialNode_3::kMineTapPath));

    // Step 6 after ten taps on the mine; the overlay counts them down.
    const std::int64_t before = PlayerData::Instance().Coin;
    for (int i = 0; i < 9; ++i) Press(TutorialNode_3::kMineTapPath);
    EXPECT_EQ(StepNow(), 6);
    EXPECT_NE(TutorialManager::Instance().panel()->msg.Get()->text().find("> 1 <"), std::string::npos);
    Press(TutorialNode_3::kMineTapPath);
    EXPECT_EQ(StepNow(), 7);
    EXPECT_EQ(PlayerData::Instance().Coin, before + 10 * Mine()->GetTotalOutput()) << "every tutorial tap paid";

    // Step 7: the player taps the first worker slot through the overlay's button.
    StepFrame();
    Press(FactoryPath("Content/WorkerPrefab(Clone)"));
    StepFrame(2);
    ASSERT_TRUE(Find(TutorialNode_3::kFirstWorkerRowPath)) << "no worker dialog with its first row";
    EXPECT_EQ(StepNow(), 8);
    EXPECT_EQ(Stored(), 3008);

    // Step 8: the first row; step 9: the choose button.
    Press(TutorialNode_3::kFirstWorkerRowPath);
    EXPECT_EQ(StepNow(), 9);
    EXPECT_EQ(Stored(), 3009);
    StepFrame();
    Press("Dialog/UIRoot/HintBoxUI/SelectWorkerDialog/bg/chooseBtn");
    StepFrame();
    EXPECT_EQ(StepNow(), 10);
    EXPECT_FALSE(Find("Dialog/UIRoot/HintBoxUI/SelectWorkerDialog"));
    EXPECT_EQ(Mine()->Workers().at(1).front(), 1) << "the Zorbit works in the first slot";
    EXPECT_EQ(Mine()->GetFactoryOutput(1), 4 + 2);

    EXPECT_EQ(raised, (std::vector<std::string>{"UI_EnterStartPanel", "OnEnterMiningPanel", "OpenWorkerSelectDialog",
                                                "SelectWorker", "ChooseWorker"}));
}

}  // namespace
