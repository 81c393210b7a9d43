// The actor model: the actor manager's pass with its deferred additions and removals, an
// actor's components and their attach order, destruction and the exact-class lookup.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/ActorType.h"
#include "battle/BaseActor.h"

namespace {

// Records its hooks and runs a scripted action in its update.
class Probe : public BaseComponent {
public:
    explicit Probe(std::vector<std::string>* journal, std::string name = "probe")
        : m_journal(journal), m_name(std::move(name)) {}
    void OnAdd() override { m_journal->push_back(m_name + ".OnAdd"); }
    void OnRemove() override { m_journal->push_back(m_name + ".OnRemove"); }
    void Update() override {
        // Written before the scripted action runs, so anything the action causes appears after
        // this entry.
        m_journal->push_back(m_name + ".Update");
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
};

// Adds nothing to Probe but a class of its own, which the exact-class lookup test needs.
class DerivedProbe : public Probe {
public:
    using Probe::Probe;
};

class ActorManagerTest : public ::testing::Test {
protected:
    // The manager is one instance shared by all tests, so it is emptied before and after each.
    // Clearing in TearDown happens while the journal still exists, which matters because the
    // probes hold a plain pointer to it.
    void SetUp() override { ActorManager::Instance().Clear(); }
    void TearDown() override { ActorManager::Instance().Clear(); }

    // The actor belongs to the manager but is not in its update list until AddActor is called.
    // Attaching the probe already writes an OnAdd entry, and the probes are kept in order of
    // creation, so probes[0] belongs to the first actor made.
    BaseActor* MakeActor(int uid, const std::string& name) {
        auto* actor = Manager().Make<BaseActor>(uid);
        probes.push_back(actor->AddComponent<Probe>(&journal, name));
        return actor;
    }
    ActorManager& Manager() { return ActorManager::Instance(); }
    // Empties the journal as it returns it, so each check sees only what happened since the
    // previous call; a bare call discards the entries of the setup.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    std::vector<Probe*> probes;
};

TEST_F(ActorManagerTest, AnActorAddedAndRemovedDuringThePassIsAbsentAfterTheNextPassStarts) {
    auto a = MakeActor(1, "a");
    auto b = MakeActor(2, "b");
    Manager().AddActor(a);
    probes[0]->onUpdate = [&] {
        Manager().AddActor(b);
        Manager().RemoveActor(b);
    };
    Take();
    Manager().Update();
    EXPECT_EQ(Take(), std::vector<std::string>{"a.Update"});
    // The addition and the removal are both still queued; neither cancels the other before the
    // next pass.
    EXPECT_EQ(Manager().PendingCount(), 2u);
    probes[0]->onUpdate = nullptr;
    Manager().Update();
    // The next pass applies both changes before it updates anyone, so b comes and goes without a
    // single update.
    EXPECT_EQ(Take(), std::vector<std::string>{"a.Update"});
    EXPECT_EQ(Manager().Actors().size(), 1u);
}

TEST_F(ActorManagerTest, AnActorCreatedDuringThePassIsFirstUpdatedInTheNextPass) {
    auto a = MakeActor(1, "a");
    auto b = MakeActor(2, "b");
    Manager().AddActor(a);
    probes[0]->onUpdate = [&] {
        Manager().AddActor(b);
        // Clears itself so that b is queued only once, although a is updated again in the second
        // pass.
        probes[0]->onUpdate = nullptr;
    };
    Take();
    Manager().Update();
    EXPECT_EQ(Take(), std::vector<std::string>{"a.Update"});
    Manager().Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update"}));
}

// Separates the two ways into the list: b is queued from inside a pass and is held back by the
// pause, while c is added between passes and joins at once.
TEST_F(ActorManagerTest, WhilePausedNothingIsUpdatedAndQueuedChangesWaitButDirectOnesApply) {
    auto a = MakeActor(1, "a");
    auto b = MakeActor(2, "b");
    auto c = MakeActor(3, "c");
    Manager().AddActor(a);
    probes[0]->onUpdate = [&] {
        Manager().AddActor(b);
        probes[0]->onUpdate = nullptr;
    };
    Manager().Update();
    Take();
    Manager().paused = true;
    Manager().AddActor(c);  // outside a pass: at once
    // These are a and c; b is still waiting in the queue.
    EXPECT_EQ(Manager().Actors().size(), 2u);
    Manager().Update();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Manager().PendingCount(), 1u);
    Manager().paused = false;
    Manager().Update();
    // c comes before b although it was added later, because b's queued addition is applied only
    // when the first pass after the pause starts.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "c.Update", "b.Update"}));
}

TEST_F(ActorManagerTest, AnActorDestroyedByItsOwnComponentStopsItsPassAndLeavesAtTheNextPass) {
    auto a = MakeActor(1, "a");
    probes.push_back(a->AddComponent<Probe>(&journal, "a2"));
    Manager().AddActor(a);
    // The actor is destroyed from inside its own update, while its component list is being walked.
    probes[0]->onUpdate = [raw = a] { raw->Destroy(); };
    Take();
    Manager().Update();
    // a2 is never updated, since the pass over the components ends with the destruction. Both
    // components are still removed, in the order they were attached.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.OnRemove", "a2.OnRemove"}));
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_EQ(a->ComponentCount(), 0u);
    // The list is not changed in the middle of a pass, so the destroyed actor still counts here
    // and is gone after the next one.
    EXPECT_EQ(Manager().Actors().size(), 1u);
    Manager().Update();
    EXPECT_TRUE(Manager().Actors().empty());
}

TEST_F(ActorManagerTest, DestroyingTwiceChangesNothingMore) {
    auto a = MakeActor(1, "a");
    Manager().AddActor(a);
    a->Destroy();
    Take();
    a->Destroy();
    EXPECT_TRUE(Take().empty());
    // This destruction happened outside a pass, so the actor left the list at once, without
    // another Update.
    EXPECT_TRUE(Manager().Actors().empty());
}

// The manager is the one owner: a list's handle turns null as the actor is destroyed, the
// object itself goes at the start of the next pass (the destroying call may still run inside
// it), and a later actor in the same storage never answers to the old handle.
TEST_F(ActorManagerTest, AnEndedActorIsFreedAtTheNextPassAndItsHandlesStayNull) {
    bool freed = false;
    class Tracer : public BaseComponent {
    public:
        explicit Tracer(bool* out) : m_out(out) {}
        // Reports when the component's memory is really released, which OnRemove alone would not
        // show.
        ~Tracer() override { *m_out = true; }

    private:
        bool* m_out;
    };
    auto* a = MakeActor(1, "a");
    a->AddComponent<Tracer>(&freed);
    Manager().AddActor(a);
    const std::vector<ActorHandle<BaseActor>> list{ActorHandle<BaseActor>(a)};
    ASSERT_EQ(list[0].Get(), a);
    a->Destroy();
    EXPECT_FALSE(list[0]);
    // Destroy has already ended the actor, yet its component still exists: the storage is kept
    // until the next pass starts.
    EXPECT_FALSE(freed);
    EXPECT_EQ(Manager().KeptCount(), 1u);
    Manager().Update();
    EXPECT_TRUE(freed);
    EXPECT_EQ(Manager().KeptCount(), 0u);
    auto* b = MakeActor(2, "b");
    // Must hold even if b was given the address a had, so the handle cannot depend on the address
    // alone.
    EXPECT_FALSE(list[0]);
    EXPECT_EQ(ActorHandle<BaseActor>(b).Get(), b);
}

TEST_F(ActorManagerTest, HandlesFromBeforeAClearStayNull) {
    const ActorHandle<BaseActor> old(MakeActor(1, "a"));
    ASSERT_TRUE(old);
    Manager().Clear();
    // Uses the same uid as the cleared actor, so a handle that looked its actor up by uid would
    // wrongly find this one.
    auto* next = MakeActor(1, "b");
    EXPECT_FALSE(old);
    EXPECT_EQ(ActorHandle<BaseActor>(next).Get(), next);
}

// An addition queued during a pass and the actor destroyed before the next one (a bullet's hit
// comes between the passes): it never joins the list, which must not hold a freed actor.
TEST_F(ActorManagerTest, AnActorDestroyedWhileItsQueuedAdditionWaitsNeverJoins) {
    auto* a = MakeActor(1, "a");
    auto* b = MakeActor(2, "b");
    Manager().AddActor(a);
    probes[0]->onUpdate = [&] {
        Manager().AddActor(b);
        probes[0]->onUpdate = nullptr;
    };
    Manager().Update();
    // At this moment b is destroyed while its addition is still queued, the case in which the next
    // pass could put a dead actor into the list.
    b->Destroy();
    Take();
    Manager().Update();
    EXPECT_EQ(Take(), std::vector<std::string>{"a.Update"});
    EXPECT_EQ(Manager().Actors(), std::vector<BaseActor*>{a});
    // Only a is left; b has been released as well as kept out of the list.
    EXPECT_EQ(Manager().KeptCount(), 1u);
}

TEST_F(ActorManagerTest, ComponentsAreFoundByTheirExactClassOnly) {
    auto actor = std::make_shared<BaseActor>(1);
    auto* derived = actor->AddComponent<DerivedProbe>(&journal, "d");
    // The lookup does not search by base class: DerivedProbe is a Probe, but asking for Probe
    // finds nothing.
    EXPECT_EQ(actor->GetActorComponent<Probe>(), nullptr);
    EXPECT_EQ(actor->GetActorComponent<DerivedProbe>(), derived);
}

TEST_F(ActorManagerTest, AComponentAttachedOnceOrQueuedThenAttachedStaysOneCopy) {
    auto actor = std::make_shared<BaseActor>(1);
    auto late = std::make_shared<Probe>(&journal, "late");
    auto* first = actor->AddComponent<Probe>(&journal, "first");
    // Adds the same component twice within one pass, so both requests go through the queue.
    first->onUpdate = [&] {
        actor->AddComponent(late);
        actor->AddComponent(late);
    };
    Take();
    actor->Update();
    EXPECT_EQ(Take(), std::vector<std::string>{"first.Update"});
    first->onUpdate = [&] { actor->AddComponent(late); };
    actor->Update();
    // The queued component is attached at the start of this pass, before first is updated, and
    // only once. The action adds it yet again during the pass, which leaves the count at 2.
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.OnAdd", "first.Update", "late.Update"}));
    EXPECT_EQ(actor->ComponentCount(), 2u);
    // Outside a pass the addition would take effect at once, so this covers the direct path for a
    // component that is already attached.
    actor->AddComponent(late);
    EXPECT_EQ(actor->ComponentCount(), 2u);
}

TEST_F(ActorManagerTest, ComponentsOutsideAPassAttachAtOnceAndSeeTheOnesBefore) {
    auto actor = std::make_shared<BaseActor>(1);
    actor->AddComponent<Probe>(&journal, "one");
    std::size_t seen = 0;
    class Counter : public BaseComponent {
    public:
        explicit Counter(std::size_t* out) : m_out(out) {}
        void OnAdd() override { *m_out = owner->ComponentCount(); }

    private:
        std::size_t* m_out;
    };
    actor->AddComponent<Counter>(&seen);
    // The count includes the Counter itself, so OnAdd runs after the component has joined the
    // actor's list.
    EXPECT_EQ(seen, 2u);
}

TEST_F(ActorManagerTest, GetActorFindsTheFirstActorWithTheUid) {
    auto a = MakeActor(4, "a");
    auto b = MakeActor(9, "b");
    Manager().AddActor(a);
    Manager().AddActor(b);
    EXPECT_EQ(Manager().GetActor(9), b);
    // An unknown uid gives nullptr, so callers have to test the result.
    EXPECT_EQ(Manager().GetActor(5), nullptr);
}

TEST_F(ActorManagerTest, TheFactoryMakesNothingForWrongArguments) {
    // The three calls fail in different ways: a bullet given a single argument, a tower given a
    // string, and a type value of 7. Each gives nullptr and no partly built actor.
    EXPECT_EQ(ActorFactory::Create(ActorType::Bullet, {1}), nullptr);
    EXPECT_EQ(ActorFactory::Create(ActorType::Tower, {std::string("1")}), nullptr);
    EXPECT_EQ(ActorFactory::Create(static_cast<ActorType>(7), {1}), nullptr);
}

}  // namespace
