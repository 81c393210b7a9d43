/*
 * Tests what destroying game objects and components does, and when. A destroy call takes effect in
 * two stages: handles read null at once, while hooks and the actual removal wait for the end of
 * the frame. So the tests call Destroy, check the handles, run StepFrame and then check what is
 * left. Hook order is read from a shared journal that HookRecorder components write to, which
 * makes clearing it at the right moment part of each such test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "support/EngineFixture.h"
#include "HookRecorder.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Destroys its own owner from inside Update, so the object goes away while the engine is still
// calling into it.
class SelfDestroyer : public engine::Component {
protected:
    void Update() override { engine::Destroy(gameObject()); }
};

struct Probe : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

class Destroying : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal outlives a single test, so entries from an earlier one would otherwise fail
        // the exact comparisons below.
        Journal().clear();
    }
};

TEST_F(Destroying, DestroyDuringUpdateKeepsObjectUntilEndOfFrame) {
    GameObject& parent = Spawn("Parent");
    GameObject& a = Spawn("A", &parent);
    Ref<SelfDestroyer> ref = a.AddComponent<SelfDestroyer>();
    Ref<GameObject> object = &a;
    StepFrame();
    EXPECT_FALSE(ref.Get());
    EXPECT_FALSE(object.Get());
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(Destroying, EveryHandleTurnsNullAtOnceButTheObjectLivesToTheEndOfTheFrame) {
    GameObject& root = Spawn("Root");
    GameObject& child = Spawn("Child", &root);
    GameObject& grandchild = Spawn("Grandchild", &child);
    Ref<GameObject> refs[] = {&child, &grandchild};
    Ref<Probe> component = grandchild.AddComponent<Probe>();
    // Counted after everything is spawned, so the later drop of 3 is exactly child, grandchild and
    // the Probe.
    const auto live = engine::ObjectRegistry::LiveCount();

    engine::Destroy(&child);
    for (const auto& r : refs) EXPECT_EQ(r.Get(), nullptr);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(root.Find("Child"), nullptr);
    EXPECT_EQ(root.childCount(), 1u);  // still there until the end of the frame
    EXPECT_TRUE(root.GetChild(0)->IsDestroyed());

    StepFrame();
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_EQ(engine::ObjectRegistry::LiveCount(), live - 3);
}

TEST_F(Destroying, DestroyedComponentGetsNoMoreUpdatesAndItsHooksRunAtEndOfFrame) {
    GameObject& a = Spawn("A");
    auto* probe = a.AddComponent<Probe>();
    a.AddComponent<HookRecorder>();
    StepFrame();
    ASSERT_EQ(probe->updates, 1);
    // Drops the hooks of the first frame, leaving only what the destruction causes.
    Journal().clear();
    engine::Destroy(a.GetComponent<HookRecorder>());
    EXPECT_EQ(a.GetComponent<HookRecorder>(), nullptr);
    StepFrame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
    // One update per step: the sibling component goes on as before, and only the recorder is
    // removed.
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(a.components().size(), 1u);
}

TEST_F(Destroying, CallbackHoldingAHandleDoesNothingOnceDestroyed) {
    GameObject& a = Spawn("A");
    auto* probe = a.AddComponent<Probe>();
    int calls = 0;
    // The handle is captured by value and asked on each call. Only the first call finds the
    // component, so calls ends at 1; the second comes before the frame ends and already gets null.
    std::function<void()> later = [self = Ref(probe), &calls] {
        if (auto* p = self.Get()) {
            ++p->updates;
            ++calls;
        }
    };
    later();
    engine::Destroy(&a);
    later();
    StepFrame();
    later();
    EXPECT_EQ(calls, 1);
}

TEST_F(Destroying, HandleOfFreedObjectNeverResolvesToItsSuccessor) {
    Ref<GameObject> old = &Spawn("Old");
    engine::Destroy(old.Get());
    StepFrame();
    // Slots are reused; the generation keeps the old handle dead.
    for (int i = 0; i < 8; ++i) Spawn("New" + std::to_string(i));
    EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(Destroying, OnDestroyMayDestroyOthersAndTheyGoInTheSameFrame) {
    GameObject& a = Spawn("A");
    Ref<GameObject> b = &Spawn("B");
    auto* rec = a.AddComponent<HookRecorder>();
    b->AddComponent<HookRecorder>();
    // Runs while the end-of-frame destruction is under way, so B joins the queue as it is being
    // worked off. B's hooks must still follow in this frame and leave nothing pending.
    rec->onHook = [b](HookRecorder&, const std::string& hook) {
        if (hook == "OnDestroy") engine::Destroy(b);
    };
    Journal().clear();
    engine::Destroy(&a);
    StepFrame();
    EXPECT_EQ(JournalWithout({"Start", "Update", "LateUpdate"}),
              (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(app().world().pendingDestroyCount(), 0u);
}

TEST_F(Destroying, ChildAndParentDestroyedInOneFrameAreFreedOnce) {
    GameObject& parent = Spawn("Parent");
    GameObject& child = Spawn("Child", &parent);
    child.AddComponent<HookRecorder>();
    parent.AddComponent<HookRecorder>();
    Journal().clear();
    engine::Destroy(&child);
    engine::Destroy(&parent);
    StepFrame();
    // The whole tree goes as one: every OnDisable, then every OnDestroy, each once.
    EXPECT_EQ(JournalWithout({"Start", "Update", "LateUpdate"}),
              (std::vector<std::string>{"Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
}

TEST_F(Destroying, ObjectMadeUnderADestroyedParentGoesWithIt) {
    GameObject& parent = Spawn("Parent");
    engine::Destroy(&parent);
    Ref<GameObject> late = &Spawn("Late", &parent);
    // The new child is already dead to its handle, though Destroy was called before it existed.
    EXPECT_EQ(late.Get(), nullptr);
    StepFrame();
}

TEST_F(Destroying, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject& a = Spawn("A");
    // Switched off before the component is added, so Awake does not run. Added to an active
    // object, the recorder would have been awoken and the journal would not be empty.
    a.SetActive(false);
    a.AddComponent<HookRecorder>();
    engine::Destroy(&a);
    StepFrame();
    EXPECT_TRUE(Journal().empty());
}
