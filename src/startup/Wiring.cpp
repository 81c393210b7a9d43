// The start-up wiring. Read top to bottom, it is the list of what each layer registers (its
// component types, by the names templates use), binds (the seams a lower layer declares and a
// higher one fills), connects (the events a lower layer raises that a higher one answers where
// no manager of its own listens) and resets with each new engine run (a new test starts as a
// new process would). Nothing else in the game registers or binds, and no static initialiser
// does: what a program has does not depend on which object files the linker happened to pull
// in.
#include "startup/Wiring.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/ActorManager.h"
#include "battle/BaseActor.h"
#include "battle/BattleManager.h"
#include "battle/BattleScreen.h"
#include "battle/BattleSkillSystem.h"
#include "battle/BattleViews.h"
#include "battle/MonsterMono.h"
#include "core/CoreComponents.h"
#include "core/EventManager.h"
#include "core/LockUtility.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "core/RootManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/WordFilter.h"
#include "data/BattleFormular.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/LocalDataManager.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TimeDataCom.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerLevelMax.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "economy/ActorCntManager.h"
#include "economy/EconomyManager.h"
#include "economy/Shop.h"
#include "engine/object/ComponentType.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Log.h"
#include "panels/battle/BattlePanelComponents.h"
#include "panels/battle/MainPanel.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "panels/battle/rank/ReceiveRecordData.h"
#include "panels/progression/ProgressionComponents.h"
#include "panels/quests/QuestScreens.h"
#include "panels/workshop/OfflineIncomeDialog.h"
#include "panels/workshop/WorkshopComponents.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsUtil.h"
#include "services/ServiceComponents.h"
#include "skills/BuffManager.h"
#include "skills/LevelDividedSkill.h"
#include "skills/SkillComponents.h"
#include "skills/SkillManager.h"
#include "skills/SkillPool.h"
#include "skills/TempBuffData.h"
#include "startup/GameCore.h"
#include "startup/LoadScene.h"
#include "startup/ManagerTable.h"
#include "startup/startAnimePanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/dialogs/DamageText.h"
#include "ui/input/InputHelper.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/sound/AudioPlayManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UiComponents.h"
#include "ui/UIManager.h"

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

// What each layer resets when an engine run ends, so that the next run in this process starts
// as a new process would: every manager and record of the layer and every class-wide value it
// keeps. Each is added beside its layer's registration in WireGame, and they run highest layer
// first, the reverse of that order, so that nothing is reset while a layer above may still
// reach it. Monotonic ids (bus handler tokens, advert ids, write stamps) keep counting: an id
// is never reused within one process. Handles (`Ref`) turn null with their objects by
// themselves. What a program or test injects (the clock source, the save file's step probe,
// the engine's settings) is its environment, not the run's state, and stays.

// core: an empty bus (handlers of the old run's objects must not reach the next one); no
// timers, ids from 1, the engine's clock; no manager table or manager list; no once-per-run
// lock; the screen match and the seeded draw as at start-up; the word list unread.
void ResetCore() {
    Core::Events::EventManager::Instance().Destroy();
    TimerManager::Instance().Init();
    TimerManager::Instance().SetGameClock(nullptr);
    RootManager::Instance().ResetState();
    RootManager::AllManagersInitialised = false;
    LockUtility::ResetExecutionLocks();
    Utils::ResetScreenMatch();
    RandomUtils::ResetSeededRange();
    WordFilter::ResetInstanceForTests();
}

// data: the store closed and every record read from it forgotten (the unlock mask, the
// levels, the towers and the local data among them); writes since the last flush are lost,
// as when the app is killed.
void ResetData() {
    SaveDataManager::ResetForTests();
    SaveDataManager::SetOlderSettings(nullptr);
    DataManager::ResetInstanceForTests();
    DataManager::OldVersionTimeFix = false;
    PlayerData::ResetInstanceForTests();
    TechniqueData::ResetInstanceForTests();
    LevelData::ResetInstanceForTests();
    LevelEndlessData::ResetInstanceForTests();
    LevelRankEndlessData::ResetInstanceForTests();
    TowerData::ResetInstanceForTests();
    TowerMiningData::ResetInstanceForTests();
    TowerRankEndlessData::ResetInstanceForTests();
    TowerEndlessData::ResetInstanceForTests();
    TowerLevelMax::ResetInstanceForTests();
    TimeDataCom::ResetInstanceForTests();
    MiningBossDataCom::ResetInstanceForTests();
    LocalDataManager::ResetInstanceForTests();
    BattleFormular::ResetCacheForTests();
}

// services: no loaded advert and no pending reward of the last run; the analytics warn again.
void ResetServices() {
    AdManager::ResetInstanceForTests();
    AnalyticsUtil::ResetWarnings();
}

// ui: the managers empty, the sound switch as stored, no template of the run before, the
// damage labels' zig-zag from its start.
void ResetUi() {
    SoundManager::ResetInstanceForTests();
    ScreenMatchManager::Instance().ResetState();
    AudioPlayManager::ResetSwitch();
    ResourceManager::Instance().Destroy();
    InputManager::Instance().ResetState();
    InputHelper::Reset();
    TipsManager::Instance().Destroy();
    UIManager::Instance().Destroy();
    PrefabManager::Instance().Destroy();
    DamageText::outCnt = 0;
    DamageText::r_l = false;
}

// economy: the shop's offers, the mine and the stamina forgotten.
void ResetEconomy() {
    Shop::ResetForTests();
    EconomyManager::ResetInstanceForTests();
    ActorCntManager::ResetInstanceForTests();
}

// quests: the dispatch quests and the achievement records forgotten.
void ResetQuests() {
    QuestFeatureManager::ResetInstanceForTests();
    AchievementData::ResetInstanceForTests();
}

// battle: a new battle manager, no actors, no pools or templates of the old run's objects,
// and no word from a tutorial that is gone.
void ResetBattle() {
    ActorManager::Instance().Clear();
    if (BattleManager::HasInstance()) BattleManager::ResetInstanceForTests();
    BattleManager::tutorialState = {};
    BaseActor::pools().clear();
    BaseActor::templates().clear();
    MonsterMono::dmgTextPool().Clear();
}

// skills: no skill object, buff, kept skill timer or level skill list of the last run.
void ResetSkills() {
    SkillPool().Clear();
    BuffManager::Clear();
    TempBuffData::Clear();
    LevelDividedSkill::ResetForTests();
}

// panels: the leaderboard's rankings and the reward record read from the server forgotten.
void ResetPanels() {
    EndlessRankPanel::ForgetRankings();
    ReceiveRecordData::Forget();
}

// tutorial: the manager reads the stored step again.
void ResetTutorial() { TutorialManager::ResetInstanceForTests(); }

// The layers' resets, in the order their layers are registered.
std::vector<void (*)()>& LayerResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

// Adds a layer's reset once for the whole process, however often the game is wired; the first
// one also gives the engine the hook that runs them all.
void ResetWith(void (*reset)()) {
    auto& resets = LayerResets();
    if (resets.empty()) engine::Application::AddResetHook(&ResetLayers);
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

}  // namespace

void WireGame(std::string_view skip) {
    using engine::RegisterComponent;

    // engine: widgets, colliders, audio source, animator; the asset loaders.
    engine::RegisterEngineTypes();

    // core
    CoreComponents::RegisterAll();
    Bind<ManagerTable, FixedManagers>(RootManager::GameTable, skip);
    ResetWith(&ResetCore);

    // tables: design data, built once on first read and never changed; nothing to reset.

    // data
    Bind<LockUtility::Store, SaveDataManager::LockStore>(LockUtility::SaveStore, skip);
    ResetWith(&ResetData);

    // services
    ServiceComponents::RegisterAll();
    ResetWith(&ResetServices);

    // ui (the screen framework)
    UiComponents::RegisterAll();
    ResetWith(&ResetUi);

    // economy, quests: nothing to register; their managers own the mine, the shop's data, the
    // dispatch quests and the achievements, and listen to what the layers below raise.
    ResetWith(&ResetEconomy);
    ResetWith(&ResetQuests);

    // battle
    BattleViews::RegisterAll();
    ResetWith(&ResetBattle);

    // skills
    SkillComponents::RegisterAll();
    Bind<BattleSkillSystem::Maker, SkillManagerMaker>(BattleSkillSystem::Skills, skip);
    ResetWith(&ResetSkills);

    // panels: the battle screens, the progression screens, the quest screens, the workshop.
    BattlePanelComponents::RegisterAll();
    Bind<BattleScreen::Locator, MainPanel::OpenScreen>(BattleScreen::Screens, skip);
    ProgressionComponents::RegisterAll();
    QuestScreens::RegisterAll();
    WorkshopComponents::RegisterAll();
    ResetWith(&ResetPanels);

    // tutorial
    TutorialManager::RegisterComponents();
    Bind<MainPanel::SettingsLock, TutorialSettingsLock>(MainPanel::Tutorial, skip);
    ResetWith(&ResetTutorial);

    // start-up: the root object, the loading scene, the first launch's intro.
    RegisterComponent<GameCore>("GameCore");
    RegisterComponent<LoadScene>("LoadScene");
    RegisterComponent<startAnimePanel>(startAnimePanel::kName);
    // (start-up keeps no state of its own: the root object ends with its run.)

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

void ResetLayers() {
    const auto& resets = LayerResets();
    for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset) (*reset)();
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
