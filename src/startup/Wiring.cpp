// The start-up wiring. Read top to bottom, it is the list of what each layer registers (its
// component types, by the names templates use), binds (the seams a lower layer declares and a
// higher one fills), connects (the events a lower layer raises that a higher one answers where
// no manager of its own listens) and resets with each new engine run (a new test starts as a
// new process would). Nothing else in the game registers or binds, and no static initialiser
// does: what a program has does not depend on which object files the linker happened to pull
// in.
#include "startup/Wiring.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/ActorManager.h"
#include "battle/BaseActor.h"
#include "core/Pool.h"
#include "battle/BattleManager.h"
#include "battle/BattleScreen.h"
#include "battle/BattleSkillSystem.h"
#include "battle/BattleViews.h"
#include "core/CoreComponents.h"
#include "core/EventManager.h"
#include "core/LockUtility.h"
#include "core/RootManager.h"
#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "economy/EconomyManager.h"
#include "economy/Shop.h"
#include "engine/object/ComponentType.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Log.h"
#include "panels/battle/BattlePanelComponents.h"
#include "panels/battle/MainPanel.h"
#include "panels/progression/ProgressionComponents.h"
#include "panels/quests/QuestScreens.h"
#include "panels/workshop/OfflineIncomeDialog.h"
#include "panels/workshop/WorkshopComponents.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsUtil.h"
#include "services/ServiceComponents.h"
#include "skills/SkillComponents.h"
#include "skills/SkillManager.h"
#include "startup/GameCore.h"
#include "startup/LoadScene.h"
#include "startup/ManagerTable.h"
#include "startup/startAnimePanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/UiComponents.h"
#include "ui/input/InputHelper.h"
#include "ui/sound/AudioPlayManager.h"

namespace Startup {

namespace {

// One seam of the check: its name and whether it is bound.
struct SeamEntry {
    const char* (*name)();
    bool (*bound)();
};

template <auto& seam>
constexpr SeamEntry Entry() {
    return {[] { return seam.Name(); }, [] { return seam.Bound(); }};
}

// Every seam of the game, lowest layer first.
constexpr SeamEntry kSeams[] = {
    Entry<RootManager::GameTable>(),      // core ← start-up: the manager table
    Entry<LockUtility::SaveStore>(),      // core ← data: the save store behind the locks
    Entry<BattleSkillSystem::Skills>(),   // battle ← skills: a run's skill system, the offers
    Entry<BattleScreen::Screens>(),       // battle ← panels: the open battle screen
    Entry<MainPanel::Tutorial>(),         // panels ← tutorial: the settings button's lock
};

template <class Interface, class Impl>
void Bind(Seam<Interface>& seam, std::string_view skip) {
    if (skip == seam.Name()) seam.Unbind();
    else seam.Bind(std::make_unique<Impl>());
}

// Reset hooks are kept for the whole process: added once, however often the game is wired.
void AddResetHooks() {
    static bool added = false;
    if (added) return;
    added = true;
    using engine::Application;
    // core: an empty bus (handlers of the old run's objects must not reach the next one); no
    // timers, ids from 1.
    Application::AddResetHook([] { Core::Events::EventManager::Instance().Destroy(); });
    Application::AddResetHook([] { TimerManager::Instance().Init(); });
    // data: the store closed and the records read from it forgotten; writes since the last
    // flush are lost, as when the app is killed.
    Application::AddResetHook([] {
        SaveDataManager::ResetForTests();
        PlayerData::ResetInstanceForTests();
        TechniqueData::ResetInstanceForTests();
    });
    // services: no loaded advert and no pending reward of the last run.
    Application::AddResetHook([] { AdManager::ResetInstanceForTests(); });
    // ui: the managers empty, the sound switch as stored, no template of the run before.
    Application::AddResetHook([] { SoundManager::ResetInstanceForTests(); });
    Application::AddResetHook([] { ScreenMatchManager::Instance().ResetState(); });
    Application::AddResetHook([] { AudioPlayManager::SetClose(false); });
    Application::AddResetHook([] { ResourceManager::Instance().Destroy(); });
    Application::AddResetHook([] { InputManager::Instance().ResetState(); });
    Application::AddResetHook([] { InputHelper::Reset(); });
    Application::AddResetHook([] { TipsManager::Instance().Destroy(); });
    Application::AddResetHook([] { UIManager::Instance().Destroy(); });
    Application::AddResetHook([] { PrefabManager::Instance().Destroy(); });
    // economy: the shop's offers forgotten.
    Application::AddResetHook(&Shop::ResetForTests);
    // economy, quests: the mine, the dispatch quests and the achievement records forgotten.
    Application::AddResetHook([] {
        EconomyManager::ResetInstanceForTests();
        QuestFeatureManager::ResetInstanceForTests();
        AchievementData::ResetInstanceForTests();
    });
    // battle: a new battle manager, no actors, no pools of the old run's objects, and no word
    // from a tutorial that is gone.
    Application::AddResetHook([] { ActorManager::Instance().Clear(); });
    Application::AddResetHook([] {
        if (BattleManager::HasInstance()) BattleManager::ResetInstanceForTests();
        BattleManager::tutorialState = {};
    });
    Application::AddResetHook([] { BaseActor::pools().clear(); });
}

}  // namespace

void WireGame(std::string_view skip) {
    using engine::RegisterComponent;

    // engine: widgets, colliders, audio source, animator; the asset loaders.
    engine::RegisterEngineTypes();

    // core
    CoreComponents::RegisterAll();
    Bind<ManagerTable, FixedManagers>(RootManager::GameTable, skip);

    // data
    Bind<LockUtility::Store, SaveDataManager::LockStore>(LockUtility::SaveStore, skip);

    // services
    ServiceComponents::RegisterAll();

    // ui (the screen framework)
    UiComponents::RegisterAll();

    // economy, quests: nothing to register; their managers own the mine, the shop's data, the
    // dispatch quests and the achievements, and listen to what the layers below raise.

    // battle
    BattleViews::RegisterAll();

    // skills
    SkillComponents::RegisterAll();
    Bind<BattleSkillSystem::Maker, SkillManagerMaker>(BattleSkillSystem::Skills, skip);

    // panels: the battle screens, the progression screens, the quest screens, the workshop.
    BattlePanelComponents::RegisterAll();
    Bind<BattleScreen::Locator, MainPanel::OpenScreen>(BattleScreen::Screens, skip);
    ProgressionComponents::RegisterAll();
    QuestScreens::RegisterAll();
    WorkshopComponents::RegisterAll();

    // tutorial
    TutorialManager::RegisterComponents();
    Bind<MainPanel::SettingsLock, TutorialSettingsLock>(MainPanel::Tutorial, skip);

    // start-up: the root object, the loading scene, the first launch's intro.
    RegisterComponent<GameCore>("GameCore");
    RegisterComponent<LoadScene>("LoadScene");
    RegisterComponent<startAnimePanel>(startAnimePanel::kName);

    AddResetHooks();

    std::string unbound;
    for (const SeamEntry& seam : kSeams)
        if (!seam.bound()) unbound += std::string(unbound.empty() ? "" : ", ") + seam.name();
    if (!unbound.empty()) throw std::runtime_error("start-up: seams left unbound: " + unbound);
}

std::vector<Core::Events::ScopedConnection> ConnectLayers() {
    using Core::Events::EventType;
    auto& bus = Core::Events::EventManager::Instance();
    std::vector<Core::Events::ScopedConnection> connections;
    // services ← data: the records' analytics events.
    connections.emplace_back(bus.AddListener<EventType::TrackAnalytics>([](const std::string& key, const nlohmann::json& properties) {
                                                 AnalyticsUtil::Track(std::string_view(key), properties);
                                             }));
    // panels ← economy: the mine's income while the game was away.
    connections.emplace_back(bus.AddListener<EventType::OfflineIncomeReady>([](std::int64_t coins, double seconds) {
        OfflineIncomeDialog::Show(coins, seconds);
    }));
    return connections;
}

bool WireGameOrReport() {
    try {
        WireGame();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine::Log::Error(e.what());
        return false;
    }
}

}  // namespace Startup
