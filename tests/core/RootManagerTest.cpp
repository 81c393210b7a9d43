// The manager registry's passes over recording managers, and the game's fixed table.
#include "core/RootManager.h"
#include "startup/ManagerTable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingManagers.h"
#include "support/LogCapture.h"

namespace {

using namespace recording;

// RecordingRegistry as a base gives the tests Add, Take and root. Its destructor resets the
// RootManager singleton and the static flag after each test, while the fakes are still alive, so
// no test sees another's managers.
class RootManagerTest : public ::testing::Test, public RecordingRegistry {
protected:
    LogCapture log;
};

// Each fake has Init, Update and Destroy; the template arguments add the optional passes. A
// manager missing from a pass below simply lacks that interface.
TEST_F(RootManagerTest, PassesRunInTableOrderAndReachOnlyTheirInterfaces) {
    Add<AfterInit>("Data");
    Add<>("Events");
    Add<Late, Focused>("Actors");
    Add<AfterInit, BeforeDestroy>("Battle");

    root.InitAllManagers();
    // Creation and Init alternate because the registry asks for an instance only when its turn
    // comes. A manager's Init can thus count on the Init of those above it in the table, while
    // OnAllManagerInit can count on all of them.
    EXPECT_EQ(Take(), (Journal{"Data.created", "Data.Init", "Events.created", "Events.Init", "Actors.created",
                               "Actors.Init", "Battle.created", "Battle.Init", "Data.OnAllManagerInit",
                               "Battle.OnAllManagerInit"}));
    EXPECT_TRUE(RootManager::AllManagersInitialised);
    EXPECT_EQ(root.Count(), 4u);

    root.UpdateAll();
    root.LateUpdateAll();
    EXPECT_EQ(Take(), (Journal{"Data.Update", "Events.Update", "Actors.Update", "Battle.Update", "Actors.LateUpdate"}));

    // Losing the focus is reported to nobody; only gaining it starts the pass.
    root.FocusAll(false);
    EXPECT_TRUE(Take().empty());
    root.FocusAll(true);
    EXPECT_EQ(Take(), Journal{"Actors.Focus"});

    root.DestroyAll();
    // The warning pass is over before the first Destroy. Destroy runs in table order, not in
    // reverse, so a manager that needs an earlier one while closing must do that work in
    // BeforeAllManagerDestroy.
    EXPECT_EQ(Take(), (Journal{"Battle.BeforeAllManagerDestroy", "Data.Destroy", "Events.Destroy", "Actors.Destroy",
                               "Battle.Destroy"}));
    EXPECT_EQ(root.Count(), 0u);
    EXPECT_FALSE(RootManager::AllManagersInitialised);
}

TEST_F(RootManagerTest, UpdateThatThrowsEndsOnlyThatFramesPass) {
    Add<>("A");
    Add<>("B", "Update");
    Add<>("C");
    root.InitAllManagers();
    // Empties the journal of the start-up entries, so that the next Take shows only the pass under
    // test.
    Take();

    root.UpdateAll();
    EXPECT_EQ(Take(), (Journal{"A.Update", "B.Update"}));
    // The exception stays inside UpdateAll, and the log holds both its text and the pass with the
    // manager's name.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "B failed in Update"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "UpdateAll: B"), 1u);

    // B stays registered after failing, so it throws again and C gets no update in this frame
    // either.
    root.UpdateAll();
    EXPECT_EQ(Take(), (Journal{"A.Update", "B.Update"}));  // every frame starts again from A
}

TEST_F(RootManagerTest, LateUpdateOrFocusThatThrowsEndsThatPass) {
    Add<Late, Focused>("A", "LateUpdate");
    Add<Late, Focused>("B");
    root.InitAllManagers();
    Take();
    root.LateUpdateAll();
    EXPECT_EQ(Take(), Journal{"A.LateUpdate"});
    // The failure in LateUpdate cost A nothing but that pass: both managers still get the focus.
    root.FocusAll(true);
    EXPECT_EQ(Take(), (Journal{"A.Focus", "B.Focus"}));
}

// Unlike a failing update, a failing Init reaches the caller. C is never created, and A gets no
// OnAllManagerInit because that pass waits for every Init to succeed.
TEST_F(RootManagerTest, InitThatThrowsStopsStartUp) {
    Add<AfterInit>("A");
    Add<AfterInit>("B", "Init");
    Add<AfterInit>("C");
    EXPECT_THROW(root.InitAllManagers(), std::runtime_error);
    EXPECT_EQ(Take(), (Journal{"A.created", "A.Init", "B.created", "B.Init"}));
    EXPECT_EQ(root.Count(), 1u);  // B joins only once its Init has returned
    EXPECT_FALSE(RootManager::AllManagersInitialised);
}

// These two passes catch exceptions manager by manager, so one failure doesn't keep the others
// from being told, whereas in UpdateAll it ends the pass.
TEST_F(RootManagerTest, AfterInitOrBeforeDestroyThatThrowsIsLoggedAndThePassGoesOn) {
    Add<AfterInit, BeforeDestroy>("A", "OnAllManagerInit");
    Add<AfterInit, BeforeDestroy>("B", "BeforeAllManagerDestroy");
    Add<AfterInit, BeforeDestroy>("C");
    root.InitAllManagers();
    root.DestroyAll();
    const Journal j = Take();
    // Skips the first six entries: "created" and "Init" for each of three managers.
    EXPECT_EQ(Journal(j.begin() + 6, j.end()),
              (Journal{"A.OnAllManagerInit", "B.OnAllManagerInit", "C.OnAllManagerInit", "A.BeforeAllManagerDestroy",
                       "B.BeforeAllManagerDestroy", "C.BeforeAllManagerDestroy", "A.Destroy", "B.Destroy",
                       "C.Destroy"}));
    // One exception comes from A after start-up, the other from B before the end.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
}

// The list and the flag are cleared only after every Destroy has returned. When A throws, B isn't
// destroyed, both stay registered, and the exception reaches the caller.
TEST_F(RootManagerTest, DestroyThatThrowsLeavesTheRegistryAsItWas) {
    Add<>("A", "Destroy");
    Add<>("B");
    root.InitAllManagers();
    Take();
    EXPECT_THROW(root.DestroyAll(), std::runtime_error);
    EXPECT_EQ(Take(), Journal{"A.Destroy"});
    EXPECT_EQ(root.Count(), 2u);
    EXPECT_TRUE(RootManager::AllManagersInitialised);
}

// Managers already registered are neither created nor initialised again, but OnAllManagerInit runs
// on each call, so its implementations must bear being repeated.
TEST_F(RootManagerTest, InitTwiceAddsNobodyTwiceButRepeatsTheAfterInitPass) {
    Add<AfterInit>("A");
    Add<>("B");
    root.InitAllManagers();
    Take();
    root.InitAllManagers();
    EXPECT_EQ(Take(), Journal{"A.OnAllManagerInit"});
    EXPECT_EQ(root.Count(), 2u);
}

// The game's table: membership, order and the optional passes of each manager.
TEST(ManagerTable, TheGamesManagersInRegistryOrderWithTheirPasses) {
    struct Row {
        const char* name;
        bool afterInit, late, beforeDestroy;
    };
    // A manager that is added, moved or given another optional pass needs the same change here.
    const Row expected[] = {
        // The fifteen in their fixed order...
        {"TutorialManager", false, false, false},    {"DataManager", true, false, false},
        {"EventManager", false, false, false},       {"ScreenMatchManager", false, false, false},
        {"TipsManager", false, false, false},        {"UIManager", false, false, false},
        {"TimerManager", false, false, false},       {"SoundManager", true, false, false},
        {"ResourceManager", false, false, false},    {"PrefabManager", false, false, false},
        {"LocalDataManager", true, false, true},     {"InputManager", false, false, false},
        {"BattleManager", true, false, true},        {"ActorManager", false, true, false},
        {"ActorCntManager", false, false, false},
        // ...then the owners of what the unlocks open.
        {"EconomyManager", false, false, false},     {"QuestFeatureManager", false, false, false},
    };
    const std::vector<ManagerSlot> table = FixedManagerTable();
    // Ends the test on a difference in size, because the loop uses the table's index on the
    // expected rows.
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(table[i].name, expected[i].name);
        // Only the instance is fetched and no pass is run, so the game's managers are examined
        // without being initialised.
        IManager* m = table[i].instance();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(dynamic_cast<IInit*>(m), nullptr);
        EXPECT_NE(dynamic_cast<IUpdate*>(m), nullptr);
        EXPECT_NE(dynamic_cast<IDestroy*>(m), nullptr);
        // The casts go sideways from IManager to another interface of the same object, and give
        // null when the manager doesn't implement it.
        EXPECT_EQ(dynamic_cast<IOnAllManagerInit*>(m) != nullptr, expected[i].afterInit);
        EXPECT_EQ(dynamic_cast<ILateUpdate*>(m) != nullptr, expected[i].late);
        EXPECT_EQ(dynamic_cast<IBeforeAllManagerDestroy*>(m) != nullptr, expected[i].beforeDestroy);
        EXPECT_EQ(dynamic_cast<IFocus*>(m), nullptr);  // no manager of the game takes the focus pass
        EXPECT_EQ(table[i].instance(), m);                 // a singleton: one instance
    }
}

}  // namespace
