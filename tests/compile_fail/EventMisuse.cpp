// Uses of the event bus that must not build: each case is compiled on its own by its test,
// which expects the compiler to refuse it at the declaration's check. Without a case the file
// builds, so that a refusal is the case's own and not a broken file.
#include <cstdint>
#include <string>

#include "core/EventManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

struct Hud {
    void OnLevel(int level, bool endless) {}
    void OnLevelSwapped(bool endless, int level) {}
    void OnCoin() {}
};

[[maybe_unused]] void Use(EventManager& bus, Hud& hud) {
    // The forms that build.
    bus.Dispatch<EventType::UI_OnLevelUpdate>(3, true);
    Core::Events::ScopedConnection level = bus.Subscribe<EventType::UI_OnLevelUpdate>(&hud, &Hud::OnLevel);
    Core::Events::ScopedConnection coin = bus.AddListener<EventType::UI_OnCoinUpdate>([] {});
#if defined(ZORBITS_MISUSE_raise_order)
    bus.Dispatch<EventType::UI_OnLevelUpdate>(true, 3);
#elif defined(ZORBITS_MISUSE_raise_width)
    bus.Dispatch<EventType::UI_OnLevelUpdate>(std::int64_t{3}, true);
#elif defined(ZORBITS_MISUSE_raise_extra)
    bus.Dispatch<EventType::UI_OnCoinUpdate>(1);
#elif defined(ZORBITS_MISUSE_queued_double)
    bus.DispatchQueued<EventType::Battle_OnEnterBossLevel>(20.0);
#elif defined(ZORBITS_MISUSE_handler_method)
    Core::Events::ScopedConnection wrong = bus.Subscribe<EventType::UI_OnLevelUpdate>(&hud, &Hud::OnLevelSwapped);
#elif defined(ZORBITS_MISUSE_handler_lambda)
    Core::Events::ScopedConnection wrong = bus.AddListener<EventType::ShowTip>([](int) {});
#elif defined(ZORBITS_MISUSE_not_used)
    bus.Dispatch<EventType::Battle_OnEnterNormalLevel>();
#elif defined(ZORBITS_MISUSE_generic_raise)
    // Right types, but the event as a run-time value: the game's own code may not use it.
    bus.Dispatch(EventType::UI_OnLevelUpdate, 3, true);
#elif defined(ZORBITS_MISUSE_generic_listener)
    Core::Events::ScopedConnection generic = bus.AddListener(EventType::UI_OnCoinUpdate, [] {});
#endif
}

}  // namespace
