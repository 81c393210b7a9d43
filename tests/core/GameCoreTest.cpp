// The root object: start-up, the registry's passes from the engine's calls, and the save
// store's flush points.
#include "startup/GameCore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingManagers.h"
#include "data/SaveDataManager.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace recording;

// The root object with its saves written into the journal, in order with the managers' passes.
class RecordingCore : public GameCore {
public:
    // Replaces the save with a journal entry and the game time, so a test can check both its place
    // among the managers' calls and its moment.
    void AutoSave() override {
        journal->push_back("flush");
        flushTimes->push_back(engine::Time::timeAsDouble());
    }
    void AutoSaveOffFrame() override {
        journal->push_back("flush off frame");
        offFrameTimes->push_back(engine::Time::timeAsDouble());
    }
    // These point into the fixture, which owns the data; MakeRoot sets them before the first
    // frame, because both overrides use them unchecked.
    Journal* journal = nullptr;
    std::vector<double>* flushTimes = nullptr;
    std::vector<double>* offFrameTimes = nullptr;
};

class GameCoreTest : public EngineFixture, public RecordingRegistry {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveDataManager::Init();
        // Starts at 1 so that the reset to 0 during start-up can be seen.
        SaveDataManager::SaveInt("adDayIsOk_IsShow", 1);
    }

    engine::GameObject* MakeRoot() {
        engine::GameObject* object = engine::GameObject::Create("GameRoot");
        auto* core = object->AddComponent<RecordingCore>();
        core->journal = &journal;
        core->flushTimes = &flushTimes;
        core->offFrameTimes = &offFrameTimes;
        return object;
    }

    std::vector<double> flushTimes;
    std::vector<double> offFrameTimes;
};

TEST_F(GameCoreTest, StartUpInitialisesTheManagersAndKeepsTheRootObject) {
    Add<AfterInit>("Data");
    Add<Late>("Actors");
    // Both settings start at values other than those expected below, so the checks pass only if
    // start-up really changes them.
    engine::Application::SetTargetFrameRate(30);
    engine::Input::SetMultiTouchEnabled(true);
    engine::GameObject* rootObject = MakeRoot();

    StepFrame();
    // Each manager is created and initialised before the next one is created. OnAllManagerInit
    // waits for the last Init, and LateUpdate follows the Update of both managers.
    EXPECT_EQ(Take(), (Journal{"Data.created", "Data.Init", "Actors.created", "Actors.Init", "Data.OnAllManagerInit",
                               "Data.Update", "Actors.Update", "Actors.LateUpdate"}));
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(SaveDataManager::LoadInt("adDayIsOk_IsShow", -1), 0);
    EXPECT_EQ(rootObject->scene(), &app().scenes().persistentScene());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());

    StepFrame();
    // The second frame holds no creation or Init entries: start-up happens once.
    EXPECT_EQ(Take(), (Journal{"Data.Update", "Actors.Update", "Actors.LateUpdate"}));
}

TEST_F(GameCoreTest, InitThatThrowsStopsTheRestOfTheStartUp) {
    Add<AfterInit>("A");
    Add<>("B", "Init");
    Add<>("C");
    engine::Application::SetTargetFrameRate(30);
    engine::Time::SetMaximumDeltaTime(1.0f);
    MakeRoot();

    StepFrame();
    // B throws, so C is never created and A gets no OnAllManagerInit despite being registered for
    // it. A had finished its Init and is still updated; B is not.
    EXPECT_EQ(Take(), (Journal{"A.created", "A.Init", "B.created", "B.Init", "A.Update"}));
    EXPECT_EQ(logs().Count(engine::LogLevel::Exception, "B failed in Init"), 1u);
    // Still 30: the frame rate is set only after the managers have initialised.
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    for (int i = 0; i < 200; ++i) StepFrameWith(1.0);  // well past the first autosave time
    EXPECT_TRUE(flushTimes.empty());
    EXPECT_TRUE(offFrameTimes.empty());
}

// The clock's saves leave the frame to the store's writer thread; nothing waits on the disk.
TEST_F(GameCoreTest, AutoSaveEvery120SecondsOfGameTimeIsWrittenOffTheFrame) {
    Add<>("A");
    // Raises the limit on a frame's time step so that the quarter-second steps count in full. 0.25
    // is exact in binary, so the sums land on 120 and 240 without rounding error.
    engine::Time::SetMaximumDeltaTime(1.0f);
    MakeRoot();
    StepFrameWith(0.25);
    // Taken after the start-up frame, from which the save interval is measured. In 250 seconds
    // saves fall due at 120 and 240; the next would come at 360.
    const double start = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() < start + 250.0) StepFrameWith(0.25);
    EXPECT_TRUE(flushTimes.empty());
    ASSERT_EQ(offFrameTimes.size(), 2u);
    EXPECT_DOUBLE_EQ(offFrameTimes[0] - start, 120.0);
    EXPECT_DOUBLE_EQ(offFrameTimes[1] - start, 240.0);
}

TEST_F(GameCoreTest, PausingSavesOnceAndResumingSavesNothing) {
    Add<>("A");
    MakeRoot();
    StepFrame();
    // Take also empties the journal, so the comparison below sees only what pausing adds.
    Take();
    app().SetPaused(true);
    EXPECT_EQ(Take(), Journal{"flush"});
    app().SetPaused(false);
    StepFrame();
    EXPECT_EQ(Take(), Journal{"A.Update"});
}

TEST_F(GameCoreTest, QuittingSavesBeforeTheManagersAreDestroyed) {
    Add<BeforeDestroy>("Local");
    Add<>("Actors");
    MakeRoot();
    StepFrame();
    Take();
    app().Quit();
    ShutdownEngine();
    // The save comes first, while the managers still exist, and BeforeAllManagerDestroy runs ahead
    // of every Destroy. The list also shows that quitting followed by shutdown saves once, not
    // twice.
    EXPECT_EQ(Take(), (Journal{"flush", "Local.BeforeAllManagerDestroy", "Local.Destroy", "Actors.Destroy"}));
    EXPECT_EQ(root.Count(), 0u);
}

TEST_F(GameCoreTest, FocusRegainedRunsTheFocusPassAndFocusLostNothing) {
    Add<Focused>("A");
    Add<>("B");
    MakeRoot();
    StepFrame();
    Take();
    app().SetFocus(false);
    EXPECT_TRUE(Take().empty());
    app().SetFocus(true);
    // B was not added as Focused, so the pass leaves no entry for it.
    EXPECT_EQ(Take(), Journal{"A.Focus"});
}

}  // namespace
