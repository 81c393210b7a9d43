/*
 * Checks which lifecycle hooks components get, and in what order, from being added to engine
 * shutdown. Tests attach HookRecorder components, whose hooks write "Object.Hook" entries into one
 * shared journal, step the engine frame by frame and compare the journal with the expected list.
 * The journal grows until a test clears it, so an expected list covers everything since the last
 * clear. A test can also act from inside a hook through `onHook`, to add a component, destroy an
 * object or quit in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "support/EngineFixture.h"
#include "HookRecorder.h"

using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base set-up, so nothing written before the test body shows in its
        // lists.
        Journal().clear();
    }
};

TEST_F(Lifecycle, AddedToActiveObjectAwakesAtOnceThenStartsBeforeFirstUpdate) {
    Spawn("A").AddComponent<HookRecorder>();
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable"}));
    StepFrame(2);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, StartsRunInCreationOrderBeforeAnyUpdate) {
    GameObject& b = Spawn("B");
    GameObject& a = Spawn("A", &b);  // deeper in the tree but made later
    b.AddComponent<HookRecorder>();
    a.AddComponent<HookRecorder>();
    // Drops the Awake and OnEnable entries written as the components were added, leaving only the
    // frame's own.
    Journal().clear();
    StepFrame();
    EXPECT_EQ(Journal(), (Strings{"B.Start", "A.Start", "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& a = Spawn("A");
    GameObject& b = Spawn("B");
    auto* rec = a.AddComponent<HookRecorder>();
    rec->onHook = [&b](HookRecorder& self, const std::string& hook) {
        // The check for an existing recorder keeps later Updates of A from adding another one to
        // B.
        if (hook == "Update" && !b.GetComponent<HookRecorder>()) b.AddComponent<HookRecorder>();
    };
    Journal().clear();
    StepFrame();
    // B awakes at once, inside A's Update, but gets neither Start nor Update in this frame,
    // although it comes after A.
    EXPECT_EQ(JournalWithout({"LateUpdate"}), (Strings{"A.Start", "A.Update", "B.Awake", "B.OnEnable"}));
    Journal().clear();
    StepFrame();
    EXPECT_EQ(JournalWithout({"LateUpdate"}), (Strings{"B.Start", "A.Update", "B.Update"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesAtFirstActivation) {
    GameObject& a = Spawn("A");
    // Must come before the component is added: on an active object Awake would run right away.
    a.SetActive(false);
    a.AddComponent<HookRecorder>();
    StepFrame();
    EXPECT_TRUE(Journal().empty());
    a.SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable"}));
    StepFrame();
    EXPECT_EQ(JournalWithout({"LateUpdate"}), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesDescendantsAndReactivationDoesNotStartAgain) {
    GameObject& root = Spawn("Root");
    GameObject& child = Spawn("Child", &root);
    GameObject& leaf = Spawn("Leaf", &child);
    leaf.AddComponent<HookRecorder>();
    StepFrame();
    Journal().clear();

    root.SetActive(false);
    EXPECT_EQ(Journal(), (Strings{"Leaf.OnDisable"}));
    // The child's own flag is untouched; only the state worked out through its ancestors changes.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    StepFrame();
    EXPECT_EQ(Journal(), (Strings{"Leaf.OnDisable"}));  // no Update while inactive

    root.SetActive(true);
    StepFrame();
    // The journal still holds the earlier OnDisable. After it come OnEnable and Update, with no
    // second Awake or Start.
    EXPECT_EQ(JournalWithout({"LateUpdate"}), (Strings{"Leaf.OnDisable", "Leaf.OnEnable", "Leaf.Update"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    GameObject& a = Spawn("A");
    // While the object is inactive no hook runs, which leaves time to disable the component before
    // its first Awake.
    a.SetActive(false);
    auto* rec = a.AddComponent<HookRecorder>();
    rec->SetEnabled(false);
    a.SetActive(true);
    StepFrame();
    EXPECT_EQ(Journal(), (Strings{"A.Awake"}));
    // Start was still owed: it waits for the component to be enabled, not just awoken.
    rec->SetEnabled(true);
    StepFrame();
    EXPECT_EQ(JournalWithout({"LateUpdate"}), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(Lifecycle, OnDestroyRunsAtEndOfFrameAfterEveryoneElsesLateUpdate) {
    GameObject& a = Spawn("A");
    GameObject& b = Spawn("B");
    auto* ra = a.AddComponent<HookRecorder>();
    b.AddComponent<HookRecorder>();
    StepFrame();
    // Set after the first frame, so A has started and the destruction falls in the frame being
    // recorded.
    ra->onHook = [&a](HookRecorder&, const std::string& hook) {
        if (hook == "Update") engine::Destroy(&a);
    };
    Journal().clear();
    StepFrame();
    // Once destroyed in Update, A gets no LateUpdate; its OnDisable and OnDestroy wait until B has
    // had its own.
    EXPECT_EQ(Journal(), (Strings{"A.Update", "B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

// A hook that throws loses only that call: the object's other hooks and everyone else's run.
struct Thrower : HookRecorder {
    std::string failIn;
    // Throws before the base records anything, so a hook that fails leaves no entry in the
    // journal.
    void Awake() override { Fail("Awake"); HookRecorder::Awake(); }
    void Update() override { Fail("Update"); HookRecorder::Update(); }
    void Fail(const std::string& hook) {
        if (hook == failIn) throw std::runtime_error("boom in " + hook);
    }
};

TEST_F(Lifecycle, ExceptionInHookIsLoggedWithPathAndEndsOnlyThatCall) {
    struct Case {
        std::string failIn;
        Strings expected;
    };
    const Case cases[] = {
        {"Update", {"Bad.Awake", "Bad.OnEnable", "Good.Awake", "Good.OnEnable", "Bad.Start", "Good.Start", "Good.Update", "Bad.LateUpdate", "Good.LateUpdate"}},
        {"Awake", {"Bad.OnEnable", "Good.Awake", "Good.OnEnable", "Bad.Start", "Good.Start", "Bad.Update", "Good.Update", "Bad.LateUpdate", "Good.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failIn);
        Journal().clear();
        logs().Clear();
        GameObject& parent = Spawn("Panel");
        GameObject& bad = Spawn("Bad", &parent);
        // `failIn` has to be set before Awake runs, and adding the component to an active object
        // would run it at once.
        bad.SetActive(false);
        bad.AddComponent<Thrower>()->failIn = c.failIn;
        bad.SetActive(true);
        Spawn("Good").AddComponent<HookRecorder>();
        StepFrame();
        EXPECT_EQ(Journal(), c.expected);
        // One frame has run, so the failing hook has thrown exactly once. The check is fatal and
        // prints the whole log.
        ASSERT_EQ(logs().Count(engine::LogLevel::Exception), 1u) << logs().Dump();
        EXPECT_TRUE(logs().Contains("Panel/Bad"));
        EXPECT_TRUE(logs().Contains("boom in " + c.failIn));
        // Both cases use the same names, so the objects must be gone before the next one. Bad goes
        // with its parent, and since destruction waits for the end of a frame, one more frame is
        // stepped.
        engine::Destroy(&parent);
        engine::Destroy(engine::GameObject::FindGlobal("Good"));
        StepFrame();
    }
}

TEST_F(Lifecycle, AppFocusPauseAndQuitReachActiveComponents) {
    Spawn("A").AddComponent<HookRecorder>();
    GameObject& off = Spawn("Off");
    off.AddComponent<HookRecorder>();
    // Deactivated after it awoke, so it shows that application events pass over inactive objects.
    off.SetActive(false);
    Journal().clear();
    app().SetFocus(false);
    app().SetFocus(false);  // no change, no call
    app().SetPaused(true);
    app().SetPaused(false);
    app().SetFocus(true);
    app().Quit();
    // Quit called between frames reaches the component at once, without another step.
    EXPECT_EQ(Journal(), (Strings{"A.Unfocus", "A.Pause", "A.Resume", "A.Focus", "A.Quit"}));
    EXPECT_TRUE(app().hasQuit());
}

TEST_F(Lifecycle, QuitAskedDuringFrameHappensAtItsEnd) {
    auto* rec = Spawn("A").AddComponent<HookRecorder>();
    rec->onHook = [this](HookRecorder&, const std::string& hook) {
        if (hook == "Update") app().Quit();
    };
    Journal().clear();
    StepFrame();
    // The frame is finished first: LateUpdate still runs after the request, and Quit comes last.
    EXPECT_EQ(Journal(), (Strings{"A.Start", "A.Update", "A.LateUpdate", "A.Quit"}));
    StepFrame();  // a quit engine runs no more frames
    EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(Lifecycle, ShutdownDestroysEverythingWithHooks) {
    Spawn("A").AddComponent<HookRecorder>();
    GameObject& keep = Spawn("Keep");
    keep.AddComponent<HookRecorder>();
    // Being kept across scene loads does not spare an object from shutdown.
    engine::DontDestroyOnLoad(&keep);
    StepFrame();
    Journal().clear();
    ShutdownEngine();
    // OnDisable entries are left out, so only the order of the destructions is checked.
    EXPECT_EQ(JournalWithout({"OnDisable"}), (Strings{"A.OnDestroy", "Keep.OnDestroy"}));
    // Brings the engine up again, so the test ends with it running as the others do.
    RestartEngine();
}
