// The registry rows that bring up the screen framework without the battle and player data:
// the table the game's screen tests start from (header only, so the engine-level support
// library links no game code).
#pragma once

#include <vector>

#include "core/EventManager.h"
#include "core/RootManager.h"
#include "core/TimerManager.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

// In the fixed table's order; callers put their extra managers before or after.
inline std::vector<ManagerSlot> ScreenManagerSlots() {
    return {
        ManagerSlot::Of<Core::Events::EventManager>("EventManager"),
        ManagerSlot::Of<ScreenMatchManager>("ScreenMatchManager"),
        ManagerSlot::Of<TipsManager>("TipsManager"),
        ManagerSlot::Of<UIManager>("UIManager"),
        ManagerSlot::Of<TimerManager>("TimerManager"),
        ManagerSlot::Of<SoundManager>("SoundManager"),
        ManagerSlot::Of<ResourceManager>("ResourceManager"),
        ManagerSlot::Of<PrefabManager>("PrefabManager"),
        ManagerSlot::Of<InputManager>("InputManager"),
    };
}
