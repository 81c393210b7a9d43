// The event bus: exact argument matching, handler identity, queued raises and emptying.
#include "core/EventManager.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "core/BigInteger.h"
#include "data/TechniqueType.h"

using Core::Events::Connection;
using Core::Events::EventManager;
using Core::Events::EventType;
using Core::Events::ScopedConnection;
using Core::Events::TechniqueLevelUp;

namespace {

#ifdef NDEBUG
// Reports about mismatched raises exist only in debug builds, so the expected counts depend on
// this constant and the tests pass in both kinds of build.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Records each call as text in one list, so a single comparison checks which handlers ran, with
// what values and in what order. Its methods cover the argument lists the tests need, including
// one with a result.
struct Panel {
    std::vector<std::string> seen;
    void OnLevel(int level, bool boss) { seen.push_back("level " + std::to_string(level) + (boss ? " boss" : "")); }
    void OnGameMod(bool endless, int mode) { seen.push_back("mod " + std::to_string(mode)); }
    void OnFlag(bool flag) { seen.push_back(flag ? "flag on" : "flag off"); }
    void OnText(const std::string& text) { seen.push_back("text " + text); }
    void OnCoin() { seen.push_back("coin"); }
    void OnHp(const BigInteger& hp, const BigInteger& max, float fraction) {
        seen.push_back("hp " + hp.ToString() + "/" + max.ToString());
    }
    bool UseSkill(const std::string& name) {
        seen.push_back("skill " + name);
        return true;
    }
};

// Every test works on the same process-wide bus, so it is emptied before and after each one. The
// log capture belongs to the fixture object, and gtest makes a new one per test, so counts of
// logged errors cover one test only.
class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { bus.Destroy(); }
    void TearDown() override { bus.Destroy(); }
    EventManager& bus = EventManager::Instance();
    LogCapture log;
};

TEST_F(EventManagerTest, RaiseReachesOnlyHandlersOfTheSameArgumentTypesInOrder) {
    Panel p;
    // One event can hold several handler lists, one for each list of argument types. The generic
    // form accepts the second handler here although (bool, int) is not what the event declares.
    bus.AddListener(EventType::UI_OnLevelUpdate, &p, &Panel::OnLevel);
    bus.AddListener(EventType::UI_OnLevelUpdate, &p, &Panel::OnGameMod);  // a second list: (bool, int)

    bus.Dispatch(EventType::UI_OnLevelUpdate, 3, true);
    // This raise finds the (bool, int) handler and runs it, yet still differs from the event's
    // declaration. Delivery and the debug report are therefore separate matters, and this is one
    // of the four errors counted below.
    bus.Dispatch(EventType::UI_OnLevelUpdate, false, 7);
    bus.Dispatch(EventType::UI_OnLevelUpdate, 3);          // (int): nobody
    bus.Dispatch(EventType::UI_OnLevelUpdate, 3L, true);   // (long, bool): nobody
    bus.Dispatch(EventType::UI_OnChapterUpdate, 3, true);  // another event: nobody

    EXPECT_EQ(p.seen, (std::vector<std::string>{"level 3 boss", "mod 7"}));
    // Debug builds say which raises went nowhere: all but the first differ from the catalogue.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), kDebugBuild ? 4u : 0u);
}

// Each raise whose arguments are not the event's declared ones is told, with both lists.
TEST_F(EventManagerTest, ARaiseThatDiffersFromTheCatalogueIsReportedInDebugBuilds) {
    // Each raise is a lambda without captures, which converts to a plain function pointer; that is
    // why the bus comes in as a parameter.
    struct Case {
        void (*raise)(EventManager&);
        const char* report;  // empty: the declared list, nothing reported
    };
    // No handler is subscribed while these run, so the reports come from comparing a raise with
    // the event's declared types and not with its subscribers. A literal such as "boss" counts as
    // text, and 3L is told as a 64-bit integer. The DispatchQueued case is reported although
    // Update is never called, so the check is made when the raise is queued.
    const Case cases[] = {
        {[](EventManager& b) { b.Dispatch(EventType::UI_OnLevelUpdate, 3, true); }, ""},
        {[](EventManager& b) { b.Dispatch(EventType::UI_bossName, "boss"); }, ""},
        {[](EventManager& b) { b.Dispatch(EventType::UI_OnCoinUpdate); }, ""},
        {[](EventManager& b) { b.Dispatch(EventType::OfflineIncomeReady, std::int64_t{5}, 600.0); }, ""},
        {[](EventManager& b) { b.Dispatch(EventType::UI_OnSyncHp, BigInteger(1), BigInteger(2), 0.5f); }, ""},
        {[](EventManager& b) { b.Dispatch(EventType::UI_OnLevelUpdate, 3L, true); },
         "UI_OnLevelUpdate raised with (64-bit integer, bool); its handlers take (int, bool)"},
        {[](EventManager& b) { b.Dispatch(EventType::UI_OnSyncHp, BigInteger(1), BigInteger(2), 0.5); },
         "UI_OnSyncHp raised with (big integer, big integer, double); its handlers take (big integer, big integer, float)"},
        {[](EventManager& b) { b.DispatchQueued(EventType::OfflineIncomeReady, 5, 600.0); },
         "OfflineIncomeReady raised with (int, double); its handlers take (64-bit integer, double)"},
        {[](EventManager& b) { b.Dispatch(EventType::UI_OnCoinUpdate, 1); },
         "UI_OnCoinUpdate raised with (int); its handlers take (none)"},
        // A tech's level-up carries either kind of technique in one declared argument; the bare
        // kind is not it.
        {[](EventManager& b) { b.Dispatch(EventType::UI_kejiTimeUpOver, TechniqueLevelUp{TechniqueType::Atk}); }, ""},
        {[](EventManager& b) {
             b.Dispatch(EventType::UI_kejiTimeUpOver, TechniqueLevelUp{RankEndlessTechniqueType::Atk});
         },
         ""},
        {[](EventManager& b) { b.Dispatch(EventType::UI_kejiTimeUpOver, TechniqueType::Atk); },
         "UI_kejiTimeUpOver raised with (TechniqueType); its handlers take (TechniqueType or RankEndlessTechniqueType)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // The log keeps growing through the loop, so each case is judged by the difference it
        // makes.
        const std::size_t before = log.Count(engine::LogLevel::Error);
        c.raise(bus);
        const std::size_t reported = log.Count(engine::LogLevel::Error) - before;
        // The condition groups as (debug build and a non-empty report), so a release build expects
        // no report from any case.
        EXPECT_EQ(reported, kDebugBuild && *c.report ? 1u : 0u);
        if (reported) {
            EXPECT_TRUE(log.Contains(c.report));
        }
    }
}

// A subscriber's connections are members: they end when it goes, and the bus never calls it
// after that, whichever goes first.
TEST_F(EventManagerTest, MethodSubscriptionsEndWithTheConnectionsThatHoldThem) {
    // The panel stands outside the inner block, so it is still alive when the later raises are
    // made: what keeps them from arriving is the end of the connections, not the end of the panel.
    Panel p;
    {
        ScopedConnection level = bus.Subscribe(EventType::UI_OnLevelUpdate, &p, &Panel::OnLevel);
        ScopedConnection text = bus.Subscribe(EventType::UI_bossName, &p, &Panel::OnText);
        EXPECT_TRUE(level.Connected());
        bus.Dispatch(EventType::UI_OnLevelUpdate, 2, false);
        bus.Dispatch(EventType::UI_bossName, "boss");
    }
    bus.Dispatch(EventType::UI_OnLevelUpdate, 3, false);
    bus.Dispatch(EventType::UI_bossName, "gone");
    EXPECT_EQ(p.seen, (std::vector<std::string>{"level 2", "text boss"}));

    ScopedConnection coin = bus.Subscribe(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin);
    // The other order: the bus is emptied while the connection still exists. The connection has to
    // notice this, and its later destruction must do no harm.
    bus.Destroy();
    EXPECT_FALSE(coin.Connected());
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(p.seen.size(), 2u);
    Panel* none = nullptr;
    // A null owner gives back a connection that was never connected, so the caller can test the
    // result instead of catching an exception.
    EXPECT_FALSE(bus.Subscribe(EventType::UI_OnCoinUpdate, none, &Panel::OnCoin).Connected());
}

// Subscribing again in a set replaces the old set: a screen shown twice hears each raise once.
TEST_F(EventManagerTest, ASetOfSubscriptionsAssignedAgainReplacesTheOldOne) {
    Panel p;
    Core::Events::Subscriptions set;
    // On the second pass the new set is built in full before the assignment replaces the old one.
    // For that moment both passes have subscribed the same object and methods, and letting go of
    // the old set must not take the new subscriptions along.
    for (int shown = 0; shown < 2; ++shown)
        set = Core::Events::Subscriptions(bus.Subscribe(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin),
                                          bus.Subscribe(EventType::UI_bossName, &p, &Panel::OnText));
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    bus.Dispatch(EventType::UI_bossName, "once");
    EXPECT_EQ(p.seen, (std::vector<std::string>{"coin", "text once"}));
    // Clear ends the subscriptions at once, without waiting for the set to be destroyed; the next
    // raise leaves the count at two.
    set.Clear();
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(p.seen.size(), 2u);
}

// Handlers run in subscription order; a set written in braces subscribes left to right (in
// parentheses the compiler may make the calls in any order).
TEST_F(EventManagerTest, ASetInBracesSubscribesInTheOrderWritten) {
    Panel p;
    // A method and a lambda subscribe to the same event, so they share one list and their order
    // shows in `seen`. Swapping the two initialisers would swap the recorded texts.
    Core::Events::Subscriptions set{bus.Subscribe(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin),
                                    bus.AddListener(EventType::UI_OnCoinUpdate, [&p] { p.seen.push_back("then"); })};
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(p.seen, (std::vector<std::string>{"coin", "then"}));
}

TEST_F(EventManagerTest, IntRaiseDoesNotReachABoolHandler) {
    Panel p;
    bus.AddListener(EventType::StartEndless, &p, &Panel::OnFlag);
    // In C++ both 1 and 1.0f would convert to bool without a word. The bus looks up handlers by
    // the exact types instead, so only the raise with a real bool arrives.
    bus.Dispatch(EventType::StartEndless, 1);
    bus.Dispatch(EventType::StartEndless, 1.0f);
    EXPECT_TRUE(p.seen.empty());
    bus.Dispatch(EventType::StartEndless, true);
    EXPECT_EQ(p.seen, std::vector<std::string>{"flag on"});
}

TEST_F(EventManagerTest, TextLiteralReachesATextHandler) {
    Panel p;
    bus.AddListener(EventType::UI_bossName, &p, &Panel::OnText);
    // Covers the three ways callers hold text: a literal, a character pointer and a std::string.
    // All of them have to end up in the list of handlers that take a const std::string&, or a
    // raise would be lost just because of how its text was stored.
    const char* name = "魔王";
    bus.Dispatch(EventType::UI_bossName, "A01");
    bus.Dispatch(EventType::UI_bossName, name);
    bus.Dispatch(EventType::UI_bossName, std::string("B02"));
    EXPECT_EQ(p.seen, (std::vector<std::string>{"text A01", "text 魔王", "text B02"}));
}

TEST_F(EventManagerTest, EqualHandlerSubscribedTwiceRunsOnce) {
    Panel p;
    EXPECT_TRUE(bus.AddListener(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin));
    // A handler is identified by its object and method together. The second, equal subscription
    // gives a result that tests false and logs an error, and the first one stays in place, so the
    // raise still runs the method once.
    EXPECT_FALSE(bus.AddListener(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "The TinyEvent already has the del : "), 1u);
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(p.seen.size(), 1u);
}

TEST_F(EventManagerTest, SameMethodOnTwoObjectsBothRunAndAreRemovedApart) {
    // The method is the same, but the object is part of a handler's identity, so neither
    // subscription is taken for a duplicate. Removing a's handler must leave b's alone: a hears
    // one raise, b hears two.
    Panel a, b;
    bus.AddListener(EventType::UI_OnCoinUpdate, &a, &Panel::OnCoin);
    bus.AddListener(EventType::UI_OnCoinUpdate, &b, &Panel::OnCoin);
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    bus.RemoveListener(EventType::UI_OnCoinUpdate, &a, &Panel::OnCoin);
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(a.seen.size(), 1u);
    EXPECT_EQ(b.seen.size(), 2u);
}

TEST_F(EventManagerTest, HandlerWithoutAnOwnerIsRefused) {
    // The pointer needs a declared type, since a bare nullptr would not tell the template which
    // class the method's owner has.
    Panel* none = nullptr;
    EXPECT_FALSE(bus.AddListener(EventType::UI_OnCoinUpdate, none, &Panel::OnCoin));
    // The refused handler must not be left in the list, where a raise would call a method through
    // a null pointer.
    EXPECT_NO_THROW(bus.Dispatch(EventType::UI_OnCoinUpdate));
}

TEST_F(EventManagerTest, RemovingFromAnEventWithoutListsDoesNothing) {
    Panel p;
    // Removal needs no earlier subscription, so clean-up code may call it without first checking
    // whether anything was added.
    bus.RemoveListener(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin);
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_TRUE(p.seen.empty());
}

TEST_F(EventManagerTest, HandlerWithAResultIsKeptButNoRaiseReachesIt) {
    Panel p;
    // The result type is part of what a handler is matched by: a raise looks for handlers that
    // return nothing, so this one is stored but not called. The refusal of the second, equal
    // subscription at the end shows that it really was kept.
    EXPECT_TRUE(bus.AddListener(EventType::Battle_UseSkill, &p, &Panel::UseSkill));
    bus.Dispatch(EventType::Battle_UseSkill, std::string("fire"));
    EXPECT_TRUE(p.seen.empty());
    EXPECT_FALSE(bus.AddListener(EventType::Battle_UseSkill, &p, &Panel::UseSkill));
}

TEST_F(EventManagerTest, ThrowingHandlerNeverReachesTheRaiser) {
    // The bus catches what a handler throws and logs it at the Exception level with its message.
    // The raiser carries on as if the handler had returned, so it cannot learn of the failure from
    // the call.
    bus.AddListener(EventType::UI_OnCoinUpdate, [] { throw std::runtime_error("broken panel"); });
    EXPECT_NO_THROW(bus.Dispatch(EventType::UI_OnCoinUpdate));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "broken panel"), 1u);
}

TEST_F(EventManagerTest, QueuedRaisesArriveInOrderInTheNextUpdate) {
    Panel p;
    bus.AddListener(EventType::UI_OnLevelUpdate, &p, &Panel::OnLevel);
    bus.AddListener(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin);
    // Records of different events share one queue, which is why the coin lands between the two
    // level updates and is not grouped with others of its event. Until Update runs, the records
    // only show in QueuedCount.
    bus.DispatchQueued(EventType::UI_OnLevelUpdate, 1, false);
    bus.DispatchQueued(EventType::UI_OnCoinUpdate);
    bus.DispatchQueued(EventType::UI_OnLevelUpdate, 2, true);
    EXPECT_TRUE(p.seen.empty());
    EXPECT_EQ(bus.QueuedCount(), 3u);

    bus.Update();
    EXPECT_EQ(p.seen, (std::vector<std::string>{"level 1", "coin", "level 2 boss"}));
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

TEST_F(EventManagerTest, RecordQueuedByAHandlerDuringUpdateArrivesInTheSameUpdate) {
    Panel p;
    bus.AddListener(EventType::UI_OnLevelUpdate, &p, &Panel::OnLevel);
    // The handler queues a further record while Update is already delivering. That record has to
    // be taken up before the pass ends, and not left for the next Update, so a single call
    // delivers both.
    bus.AddListener(EventType::UI_OnCoinUpdate, [this] { bus.DispatchQueued(EventType::UI_OnLevelUpdate, 9, false); });
    bus.DispatchQueued(EventType::UI_OnCoinUpdate);
    bus.Update();
    EXPECT_EQ(p.seen, std::vector<std::string>{"level 9"});
    // The marker for a pass in progress must be cleared again, even when records were added on the
    // way.
    EXPECT_FALSE(bus.IsHandlingQueue());
}

TEST_F(EventManagerTest, QueuedRaiseWithoutSubscribersIsDropped) {
    Panel p;
    // Whether anyone listens is decided at the moment of queueing: with no handler there, the
    // raise is not kept, and a handler added before the next Update does not hear it.
    bus.DispatchQueued(EventType::UI_OnCoinUpdate);
    bus.AddListener(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin);
    bus.Update();
    EXPECT_TRUE(p.seen.empty());
}

TEST_F(EventManagerTest, QueuedRecordCallsTheListAsItIsAtDelivery) {
    Panel removed, added;
    // There must be a handler when the raise is queued, or the record would be dropped at once.
    // The record holds the event and its values but not the handlers, which are looked up at
    // delivery: the removed panel hears nothing, and the one added meanwhile does.
    bus.AddListener(EventType::UI_OnCoinUpdate, &removed, &Panel::OnCoin);
    bus.DispatchQueued(EventType::UI_OnCoinUpdate);
    bus.RemoveListener(EventType::UI_OnCoinUpdate, &removed, &Panel::OnCoin);
    bus.AddListener(EventType::UI_OnCoinUpdate, &added, &Panel::OnCoin);
    bus.Update();
    EXPECT_TRUE(removed.seen.empty());
    EXPECT_EQ(added.seen.size(), 1u);
}

TEST_F(EventManagerTest, QueuedRaiseCarriesCopiesOfItsValues) {
    Panel p;
    bus.AddListener(EventType::UI_OnSyncHp, &p, &Panel::OnHp);
    BigInteger hp = BigInteger::Parse("123456789012345678901234567890");
    BigInteger max = hp;
    bus.DispatchQueued(EventType::UI_OnSyncHp, hp, max, 1.0f);
    // Both variables change after queueing and before delivery. If the record only referred to
    // them, the text would end in 6890 instead of 7890 and the maximum would read 0. It also means
    // the caller's variables may go out of scope before Update.
    hp -= BigInteger(1000);
    max = BigInteger(0);
    bus.Update();
    EXPECT_EQ(p.seen, std::vector<std::string>{"hp 123456789012345678901234567890/123456789012345678901234567890"});
}

TEST_F(EventManagerTest, DestroyDropsListenersAndPendingRecords) {
    Panel p;
    bus.AddListener(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin);
    bus.DispatchQueued(EventType::UI_OnCoinUpdate);
    // Emptying the bus discards two separate things, and each gets its own check: Update finds no
    // waiting record, and the direct raise finds no handler.
    bus.Destroy();
    bus.Update();
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_TRUE(p.seen.empty());
    // An emptied bus can be used again. Had the old handler been left behind, this equal one would
    // be refused as a duplicate.
    EXPECT_TRUE(bus.AddListener(EventType::UI_OnCoinUpdate, &p, &Panel::OnCoin));
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(p.seen.size(), 1u);
}

TEST_F(EventManagerTest, ConnectionsEndLambdaSubscriptions) {
    int calls = 0;
    // A plain Connection does not end its subscription by going out of scope; it has to be
    // disconnected by hand, unlike the scoped one in the block below.
    Connection plain = bus.AddListener(EventType::UI_OnCoinUpdate, [&] { ++calls; });
    {
        ScopedConnection scoped = bus.AddListener(EventType::UI_OnCoinUpdate, [&] { calls += 10; });
        EXPECT_TRUE(scoped.Connected());
        bus.Dispatch(EventType::UI_OnCoinUpdate);
    }
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    plain.Disconnect();
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    // The first raise runs both handlers and adds 11, the second finds only the plain one and adds
    // 1, and the third finds nobody. The different step sizes make it visible which handler ran.
    EXPECT_EQ(calls, 12);
    EXPECT_FALSE(plain.Connected());
}

TEST_F(EventManagerTest, ConnectionOutlivingTheBusContentsIsHarmless) {
    int calls = 0;
    ScopedConnection scoped = bus.AddListener(EventType::UI_OnLevelUpdate, [&](int, bool) { ++calls; });
    bus.Destroy();
    EXPECT_FALSE(scoped.Connected());
    // Disconnecting after the bus was emptied has to do nothing, since the handler it stood for is
    // already gone. The destructor relies on the same rule when the test ends.
    scoped.Disconnect();
    bus.Dispatch(EventType::UI_OnLevelUpdate, 1, true);
    EXPECT_EQ(calls, 0);
}

TEST_F(EventManagerTest, ListenerMayEmptyTheBusDuringADispatch) {
    int later = 0;
    // This handler removes itself while it is running. The bus therefore has to keep the handlers
    // of the current walk alive until the walk is over; freeing them inside Destroy would pull
    // away the lambda being executed and the one still to come.
    bus.AddListener(EventType::UI_OnCoinUpdate, [this] { bus.Destroy(); });
    bus.AddListener(EventType::UI_OnCoinUpdate, [&] { ++later; });
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(later, 1);  // the walk in progress finishes; afterwards nobody is subscribed
}

}  // namespace
