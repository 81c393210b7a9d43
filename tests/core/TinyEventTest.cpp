// Listener lists: subscriptions changed while a dispatch of the same list runs.
#include "core/TinyEvent.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using Core::Events::EventHandler;
using Core::Events::TinyEvent;

namespace {

// Listener points to a Harness and Harness holds Listeners by value, so one must be declared ahead
// and On defined after both.
class Harness;

struct Listener {
    int id = 0;
    Harness* harness = nullptr;
    void On();
};

enum class Op { Add, Remove, Raise, Throw };
// Only Add and Remove read the target; for Raise and Throw it is a filler.
struct Step {
    Op op;
    int target = 0;
};

class Harness {
public:
    using List = TinyEvent<void()>;

    Harness() {
        // Each listener points back to this harness, and the handlers point to the listeners, so a
        // Harness must stay where it was built. A copy would report to the old one.
        for (int i = 0; i < 4; ++i) listeners[i] = Listener{i, this};
    }
    // Makes a new handler on each call. Removal works because handlers compare equal by owner and
    // method, not by identity.
    EventHandler<void()> H(int i) { return EventHandler<void()>::Bind(&listeners[i], &Listener::On); }

    // Each listener performs its steps the first time it is called, and only then.
    void Called(int id) {
        calls += (calls.empty() ? "" : " ") + std::to_string(id);
        auto it = steps.find(id);
        if (it == steps.end()) return;
        // The steps are copied and their entry erased before any of them runs. A Raise step calls
        // this same listener again from inside the loop; with the entry still there it would raise
        // without end.
        const std::vector<Step> todo = it->second;
        steps.erase(it);
        for (const Step& s : todo) {
            switch (s.op) {
                case Op::Add: list.AddListener(H(s.target)); break;
                case Op::Remove: list.RemoveListener(H(s.target)); break;
                // Calls Dispatch directly, not Raise(), so the inner calls are added to the same
                // record instead of clearing it.
                case Op::Raise: list.Dispatch(); break;
                case Op::Throw: throw std::runtime_error("handler failed");
            }
        }
    }

    std::string Raise() {
        calls.clear();
        list.Dispatch();
        return calls;
    }

    List list;
    Listener listeners[4];
    std::map<int, std::vector<Step>> steps;
    std::string calls;
};

void Listener::On() { harness->Called(id); }

struct Case {
    const char* name;
    std::vector<int> subscribed;
    std::map<int, std::vector<Step>> steps;  // done by a listener during the first dispatch
    const char* firstDispatch;
    const char* nextDispatch;
    int logged = 0;  // error and exception lines
};

class TinyEventChanges : public ::testing::TestWithParam<Case> {};

// The first raise lets the listeners do their steps; the second, with the steps used up, shows
// which subscriptions were left and in what order.
TEST_P(TinyEventChanges, ApplyInTheOrderMadeOnceTheOutermostDispatchEnds) {
    const Case& c = GetParam();
    LogCapture log;
    Harness h;
    for (int i : c.subscribed) ASSERT_TRUE(h.list.AddListener(h.H(i)));
    h.steps = c.steps;

    EXPECT_EQ(h.Raise(), c.firstDispatch);
    // Changes wait for the outermost dispatch to end, so a depth stuck above 0, say after a throw,
    // would hold them back for good.
    EXPECT_EQ(h.list.DispatchDepth(), 0);
    EXPECT_EQ(h.Raise(), c.nextDispatch);
    EXPECT_EQ(log.ProblemCount(), static_cast<std::size_t>(c.logged));
}

// In NestedDispatchKeepsTheOuterWalk the outer walk calls 0 and then 1, which removes 0 and
// raises. The inner walk skips 0 and calls 1 and 2, and the outer one then finishes with 2, giving
// "0 1 1 2 2". In NestedAddWaitsForTheOutermostEnd the new listener 2 is missing even from the
// inner walk, and joins only for the next dispatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, TinyEventChanges,
    ::testing::Values(
        // A removed handler's owner may already be gone, so it is not called later in the walk.
        Case{"RemovedByEarlierHandler", {0, 1, 2}, {{0, {{Op::Remove, 1}}}}, "0 2", "0 2"},
        Case{"RemovedByLaterHandler", {0, 1, 2}, {{2, {{Op::Remove, 0}}}}, "0 1 2", "1 2"},
        Case{"AddedDuringDispatchWaitsForTheNext", {0}, {{0, {{Op::Add, 1}}}}, "0", "0 1"},
        Case{"AddedThenRemovedStaysOut", {0}, {{0, {{Op::Add, 1}, {Op::Remove, 1}}}}, "0", "0"},
        Case{"RemovedThenAddedStaysIn", {0, 1}, {{0, {{Op::Remove, 1}, {Op::Add, 1}}}}, "0", "0 1"},
        Case{"AddedTwiceIsSubscribedOnce", {0}, {{0, {{Op::Add, 1}, {Op::Add, 1}}}}, "0", "0 1", 1},
        Case{"SelfRemovalEndsOnlyItself", {0, 1}, {{0, {{Op::Remove, 0}}}}, "0 1", "1"},
        // The inner dispatch calls everyone; the outer walk then goes on without skipping 2.
        Case{"NestedDispatchKeepsTheOuterWalk", {0, 1, 2}, {{1, {{Op::Remove, 0}, {Op::Raise, 0}}}}, "0 1 1 2 2", "1 2"},
        Case{"NestedAddWaitsForTheOutermostEnd", {0, 1}, {{0, {{Op::Add, 2}, {Op::Raise, 0}}}}, "0 0 1 1", "0 1 2"},
        Case{"ThrowingHandlerEndsThatDispatchOnly", {0, 1, 2}, {{1, {{Op::Throw, 0}}}}, "0 1", "0 1 2", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TinyEvent, EqualHandlerTwiceIsRefusedAndLogged) {
    LogCapture log;
    Harness h;
    EXPECT_TRUE(h.list.AddListener(h.H(0)));
    EXPECT_FALSE(h.list.AddListener(h.H(0)));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "The TinyEvent already has the del : "), 1u);
    EXPECT_EQ(h.Raise(), "0");
}

TEST(TinyEvent, ThrowingHandlerIsLoggedAndTheListStaysIntact) {
    LogCapture log;
    Harness h;
    for (int i = 0; i < 3; ++i) h.list.AddListener(h.H(i));
    // Listener 1 queues a change and then throws, so listener 2 is not reached in this dispatch
    // but is still subscribed for the next.
    h.steps = {{1, {{Op::Add, 3}, {Op::Throw, 0}}}};
    EXPECT_EQ(h.Raise(), "0 1");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "handler failed"), 1u);
    EXPECT_EQ(h.list.DispatchDepth(), 0);
    EXPECT_EQ(h.Raise(), "0 1 2 3");  // the change made before the throw was applied
}

TEST(TinyEvent, SameMethodOnTwoOwnersAreTwoHandlers) {
    Harness h;
    EXPECT_TRUE(h.list.AddListener(h.H(0)));
    EXPECT_TRUE(h.list.AddListener(h.H(1)));
    // The two handlers share a method and differ only in their owner; comparing methods alone
    // would remove the wrong one or both.
    h.list.RemoveListener(h.H(0));
    EXPECT_EQ(h.Raise(), "1");
}

TEST(TinyEvent, RemovingAnAbsentHandlerDoesNothing) {
    Harness h;
    h.list.AddListener(h.H(0));
    h.list.RemoveListener(h.H(2));
    EXPECT_EQ(h.Raise(), "0");
}

TEST(TinyEvent, ClearDuringADispatchEndsTheWalk) {
    Harness h;
    // Clearer leaves no mark in the record, so an empty result means that the listener subscribed
    // after it was not called.
    struct Clearer {
        TinyEvent<void()>* list;
        void On() { list->Clear(); }
    } clearer{&h.list};
    h.list.AddListener(EventHandler<void()>::Bind(&clearer, &Clearer::On));
    h.list.AddListener(h.H(0));
    EXPECT_EQ(h.Raise(), "");
    EXPECT_EQ(h.list.Count(), 0u);
}

struct Base {
    int calls = 0;
    void OnBase(int) { ++calls; }
};
struct Derived : Base {};

TEST(TinyEvent, BindingThroughADerivedPointerEqualsTheDeclaringClass) {
    Derived d;
    TinyEvent<void(int)> list;
    // &Base::OnBase is a member of Base even when bound through a Derived pointer. Bind has to
    // reduce both forms to the same owner and method, or the duplicate would be accepted and the
    // removal below would miss.
    list.AddListener(EventHandler<void(int)>::Bind(&d, &Base::OnBase));
    EXPECT_FALSE(list.AddListener(EventHandler<void(int)>::Bind(static_cast<Base*>(&d), &Base::OnBase)));
    list.RemoveListener(EventHandler<void(int)>::Bind(static_cast<Base*>(&d), &Base::OnBase));
    list.Dispatch(1);
    // The one subscription was made through the derived pointer and removed through the base
    // pointer, so nothing is left to call.
    EXPECT_EQ(d.calls, 0);
}

}  // namespace
