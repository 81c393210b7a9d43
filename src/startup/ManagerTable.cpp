// The game's managers in registry order. The order is the order of every pass:
// the timer manager fires after the panel manager has updated and before sounds, the event
// bus is third so that it exists for every later manager, and so on.
#include "startup/ManagerTable.h"

#include "battle/ActorManager.h"
#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "data/DataManager.h"
#include "data/LocalDataManager.h"
#include "economy/ActorCntManager.h"
#include "economy/EconomyManager.h"
#include "quests/QuestFeatureManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

std::vector<ManagerSlot> FixedManagerTable() {
    return {
        ManagerSlot::Of<TutorialManager>("TutorialManager"),
        ManagerSlot::Of<DataManager>("DataManager"),
        ManagerSlot::Of<Core::Events::EventManager>("EventManager"),
        ManagerSlot::Of<ScreenMatchManager>("ScreenMatchManager"),
        ManagerSlot::Of<TipsManager>("TipsManager"),
        ManagerSlot::Of<UIManager>("UIManager"),
        ManagerSlot::Of<TimerManager>("TimerManager"),
        ManagerSlot::Of<SoundManager>("SoundManager"),
        ManagerSlot::Of<ResourceManager>("ResourceManager"),
        ManagerSlot::Of<PrefabManager>("PrefabManager"),
        ManagerSlot::Of<LocalDataManager>("LocalDataManager"),
        ManagerSlot::Of<InputManager>("InputManager"),
        ManagerSlot::Of<BattleManager>("BattleManager"),
        ManagerSlot::Of<ActorManager>("ActorManager"),
        ManagerSlot::Of<ActorCntManager>("ActorCntManager"),
        // The owners of what the unlocks open come after the fifteen: their Init reads the
        // unlock mask the data manager read, and the mine and the achievement records exist
        // before any manager's after-initialisation pass (the start screen opens there).
        ManagerSlot::Of<EconomyManager>("EconomyManager"),
        ManagerSlot::Of<QuestFeatureManager>("QuestFeatureManager"),
    };
}
