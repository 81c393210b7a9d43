// The checked forms of the event bus: a raise or a handler whose types are not the event's
// declared ones is ill-formed (these checks are made when this file is compiled), and the
// forms that build reach the handlers.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/TechniqueType.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using Core::Events::ScopedConnection;
using Core::Events::TechniqueLevelUp;

namespace {

// Pairs of handlers, one that fits an event's declaration and one that misses it in a single
// respect: order, width, count or result. Those with empty bodies, and UseSkill, are only named in
// the compile-time checks; the others record their calls in `seen` for the tests that run.
struct Hud {
    std::vector<std::string> seen;
    void OnLevel(int level, bool endless) { seen.push_back("level " + std::to_string(level)); }
    void OnLevelSwapped(bool endless, int level) {}
    void OnLevelWide(std::int64_t level, bool endless) {}
    void OnCoin() { seen.push_back("coin"); }
    void OnCoinWithAmount(int amount) {}
    void OnHp(const BigInteger& hp, const BigInteger& max, float fraction) { seen.push_back("hp " + hp.ToString()); }
    void OnHpDouble(const BigInteger& hp, const BigInteger& max, double fraction) {}
    void OnResearch(TechniqueType type) {}
    bool UseSkill(const std::string& name) { return true; }
    void UseSkillWithoutResult(const std::string& name) {}
};

// Answers whether a checked raise with these argument types would compile. A call refused by the
// constraints in Dispatch's declaration makes the concept false; an error inside its body would
// stop the build instead, so the type rules have to stand in the declaration for the negative
// checks to work.
template <EventType E, class... Ts>
concept CanRaise = requires(EventManager& bus, const Ts&... args) { bus.Dispatch<E>(args...); };
// The same question for a queued raise, which has to hold to the declared types although its
// handlers run later.
template <EventType E, class... Ts>
concept CanQueue = requires(EventManager& bus, const Ts&... args) { bus.DispatchQueued<E>(args...); };
// The method pointer is itself a template argument, so its exact signature is known when the
// concept is evaluated.
template <EventType E, auto Method>
concept CanSubscribe = requires(EventManager& bus, Hud* hud) { bus.Subscribe<E>(hud, Method); };
// Takes the type of a callable, which lets the checks below pass a lambda through decltype without
// creating a variable for it.
template <EventType E, class F>
concept CanListen = requires(EventManager& bus, F function) { bus.AddListener<E>(function); };

// Raises: the declared types in the declared order, a text literal as text.
static_assert(CanRaise<EventType::UI_OnLevelUpdate, int, bool>);
// bool and int convert to each other silently, so an ordinary function call would accept this
// swap; the event's list has to be compared type by type.
static_assert(!CanRaise<EventType::UI_OnLevelUpdate, bool, int>, "arguments in another order");
static_assert(!CanRaise<EventType::UI_OnLevelUpdate, std::int64_t, bool>, "a wider integer");
static_assert(!CanRaise<EventType::UI_OnLevelUpdate, int>, "an argument missing");
static_assert(!CanRaise<EventType::UI_OnLevelUpdate, int, bool, int>, "an argument too many");
static_assert(CanRaise<EventType::UI_OnCoinUpdate>);
static_assert(!CanRaise<EventType::UI_OnCoinUpdate, int>);
// The arguments are passed as const references, so char[5] stands for a literal of four letters
// and its terminator.
static_assert(CanRaise<EventType::UI_bossName, char[5]>);
static_assert(CanRaise<EventType::UI_bossName, std::string>);
static_assert(!CanRaise<EventType::UI_bossName, int>);
static_assert(CanQueue<EventType::UI_OnSyncHp, BigInteger, BigInteger, float>);
static_assert(!CanQueue<EventType::UI_OnSyncHp, BigInteger, BigInteger, double>, "a double is not a float");
static_assert(CanRaise<EventType::UI_kejiTimeUpOver, TechniqueLevelUp>);
// A TechniqueLevelUp can be made from a bare TechniqueType, as the expected list in the first test
// does, but a raise does not make that conversion: the caller has to write the wrapper out.
static_assert(!CanRaise<EventType::UI_kejiTimeUpOver, TechniqueType>, "the bare kind is not the declared argument");
static_assert(!CanRaise<EventType::UI_kejiTimeUpOver, RankEndlessTechniqueType>);
// This event is open to subscription only: UseSkill with its bool result is accepted further down,
// while a raise is refused even with the right argument.
static_assert(!CanRaise<EventType::Battle_UseSkill, std::string>, "no raise reaches a handler with a result");
// This event can be neither raised nor subscribed to in the checked form, even with no arguments
// at all.
static_assert(!CanRaise<EventType::Battle_OnEnterNormalLevel>, "a value nobody uses");

// Handlers: the method's or lambda's argument list (by value or const reference) and result.
static_assert(CanSubscribe<EventType::UI_OnLevelUpdate, &Hud::OnLevel>);
static_assert(!CanSubscribe<EventType::UI_OnLevelUpdate, &Hud::OnLevelSwapped>);
static_assert(!CanSubscribe<EventType::UI_OnLevelUpdate, &Hud::OnLevelWide>);
static_assert(CanSubscribe<EventType::UI_OnCoinUpdate, &Hud::OnCoin>);
static_assert(!CanSubscribe<EventType::UI_OnCoinUpdate, &Hud::OnCoinWithAmount>);
static_assert(CanSubscribe<EventType::UI_OnSyncHp, &Hud::OnHp>);
static_assert(!CanSubscribe<EventType::UI_OnSyncHp, &Hud::OnHpDouble>);
static_assert(!CanSubscribe<EventType::UI_kejiTimeUpOver, &Hud::OnResearch>);
static_assert(CanSubscribe<EventType::Battle_UseSkill, &Hud::UseSkill>);
static_assert(!CanSubscribe<EventType::Battle_UseSkill, &Hud::UseSkillWithoutResult>);
static_assert(!CanSubscribe<EventType::Battle_OnEnterNormalLevel, &Hud::OnCoin>, "a value nobody uses");
static_assert(CanListen<EventType::UI_OnLevelUpdate, decltype([](int, bool) {})>);
// Const references count as the same argument list as plain values, so a handler may choose
// either.
static_assert(CanListen<EventType::UI_OnLevelUpdate, decltype([](const int&, const bool&) {})>);
static_assert(!CanListen<EventType::UI_OnLevelUpdate, decltype([](bool, int) {})>);
static_assert(CanListen<EventType::UI_kejiTimeUpOver, decltype([](const TechniqueLevelUp&) {})>);
static_assert(!CanListen<EventType::UI_kejiTimeUpOver, decltype([](TechniqueType) {})>);

// The bus is one instance shared by the whole process, so it is emptied on both sides of each
// test; a handler left behind would otherwise point at a destroyed Hud.
class EventDeclarationTest : public ::testing::Test {
protected:
    void SetUp() override { bus.Destroy(); }
    void TearDown() override { bus.Destroy(); }
    EventManager& bus = EventManager::Instance();
};

TEST_F(EventDeclarationTest, TheCheckedFormsReachTheirHandlers) {
    Hud hud;
    std::vector<TechniqueLevelUp> levelUps;
    // The connections are declared after the objects their handlers use. Locals are destroyed in
    // reverse order, so each subscription ends before its target goes.
    ScopedConnection level = bus.Subscribe<EventType::UI_OnLevelUpdate>(&hud, &Hud::OnLevel);
    ScopedConnection coin = bus.Subscribe<EventType::UI_OnCoinUpdate>(&hud, &Hud::OnCoin);
    ScopedConnection hp = bus.Subscribe<EventType::UI_OnSyncHp>(&hud, &Hud::OnHp);
    ScopedConnection tech = bus.AddListener<EventType::UI_kejiTimeUpOver>(
        [&](const TechniqueLevelUp& levelUp) { levelUps.push_back(levelUp); });

    bus.Dispatch<EventType::UI_OnLevelUpdate>(4, false);
    bus.Dispatch<EventType::UI_OnCoinUpdate>();
    // The f suffix matters: with 0.5 the argument would be a double and this line would not
    // compile.
    bus.DispatchQueued<EventType::UI_OnSyncHp>(BigInteger(7), BigInteger(9), 0.5f);
    EXPECT_EQ(hud.seen, (std::vector<std::string>{"level 4", "coin"})) << "the queued raise waits for the bus's pass";
    bus.Update();
    EXPECT_EQ(hud.seen, (std::vector<std::string>{"level 4", "coin", "hp 7"}));

    bus.Dispatch<EventType::UI_kejiTimeUpOver>(TechniqueLevelUp{TechniqueType::Crit});
    bus.Dispatch<EventType::UI_kejiTimeUpOver>(TechniqueLevelUp{RankEndlessTechniqueType::doubleShoot});
    // Both kinds of technique arrive through the one declared argument type, and the comparison
    // also checks that each kept its kind.
    EXPECT_EQ(levelUps, (std::vector<TechniqueLevelUp>{TechniqueType::Crit, RankEndlessTechniqueType::doubleShoot}));
}

// The generic form with the event as a value meets the checked one: both are the same lists.
TEST_F(EventDeclarationTest, GenericAndCheckedFormsMeet) {
    Hud hud;
    ScopedConnection level = bus.Subscribe<EventType::UI_OnLevelUpdate>(&hud, &Hud::OnLevel);
    // Here the event is a run-time value, so the compiler cannot check the arguments against it; 2
    // and true have to be exactly int and bool to find the handler subscribed through the checked
    // form.
    bus.Dispatch(EventType::UI_OnLevelUpdate, 2, true);
    ScopedConnection coin = bus.Subscribe(EventType::UI_OnCoinUpdate, &hud, &Hud::OnCoin);
    bus.Dispatch<EventType::UI_OnCoinUpdate>();
    EXPECT_EQ(hud.seen, (std::vector<std::string>{"level 2", "coin"}));
}

}  // namespace
