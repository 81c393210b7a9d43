/*
 * Runs the game without drawing, on a temporary data folder, and logs the events the battle
 * raises. SetUp prepares the save store, and StartGame then attaches the listeners before it
 * creates GameCore, so events of the launch itself are logged too. RestartGame drops the
 * listeners, the log and the engine but keeps the folder, so the next launch finds only what was
 * flushed. Tests act through the event bus or the scripted input and read the results from the log
 * or the managers.
 */
#include "BattleFixture.h"

#include "core/RootManager.h"
#include "core/Utils.h"
#include "data/BoardArrays.h"
#include "data/ProgressFixture.h"
#include "data/SaveDataManager.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Settings.h"
#include "startup/GameCore.h"
#include "startup/Wiring.h"
#include "tutorial/TutorialManager.h"

using Core::Events::EventType;

void BattleFixture::ConfigureApplication(engine::ApplicationConfig& config) {
    config.renderer = std::make_unique<engine::NullRenderer>(engine::Vec2i{750, 1334});
}

void BattleFixture::SetUp() {
    EngineFixture::SetUp();
    Utils::ResetScreenMatch();
    // The data folder has to be set before SaveDataManager::Init opens the store, and the tutorial
    // values can be written only after that.
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    Startup::ResetLayers();
    SaveDataManager::Init();
    PastTheTutorial();
}

void BattleFixture::PastTheTutorial() {
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, 99001);  // a chain after the last one
}

void BattleFixture::StartGame() {
    // Installed again on every start, because a restart replaces the application this input
    // belongs to.
    input = &engine::ScriptedInput::Install(app());
    Record();
    engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
    StepFrame(2);
}

void BattleFixture::RestartGame() {
    // Connections are released while the event bus they belong to still exists. Clearing the log
    // makes Count cover the new run only; syncedHp and the last results carry over.
    m_connections.clear();
    events.clear();
    RestartEngine();
    SaveDataManager::Init();
    StartGame();
}

void BattleFixture::TearDown() {
    m_connections.clear();
    EngineFixture::TearDown();
    // Cleared last, so that no later test inherits this test's data folder.
    engine::Settings::Clear();
}

void BattleFixture::Record() {
    auto& bus = Bus();
    // The name is captured as a pointer, so it must be a string literal or something else that
    // outlives the connection.
    const auto note = [this](EventType type, const char* name) {
        m_connections.emplace_back(Bus().AddListener(type, [this, name] { events.emplace_back(name); }));
        (void)type;
    };
    note(EventType::UI_GameNextLevelStop, "UI_GameNextLevelStop");
    note(EventType::UI_ShowJiNengBtn, "UI_ShowJiNengBtn");
    note(EventType::UI_Revive, "UI_Revive");
    note(EventType::UI_SortShow, "UI_SortShow");
    note(EventType::BattleStart, "BattleStart");
    note(EventType::OnEndlessStart, "OnEndlessStart");
    note(EventType::TowerCompose, "TowerCompose");
    note(EventType::Battle_OnExitBossLevel, "Battle_OnExitBossLevel");
    note(EventType::UI_HideTimeTextAndTimeStrip, "UI_HideTimeTextAndTimeStrip");
    note(EventType::Battle_OnTechAffectTowerUpdate, "Battle_OnTechAffectTowerUpdate");
    m_connections.emplace_back(bus.AddListener(EventType::UI_Revive, [] {}));
    m_connections.emplace_back(bus.AddListener(EventType::UI_ShowGameOverPanel,
                                               [this](bool won, int level, BigInteger, BigInteger) {
                                                   events.emplace_back("UI_ShowGameOverPanel");
                                                   lastGameOverWon = won;
                                                   lastGameOverLevel = level;
                                               }));
    m_connections.emplace_back(bus.AddListener(EventType::UI_ShowEndlessOverPanel, [this](int, bool) {
        events.emplace_back("UI_ShowEndlessOverPanel");
    }));
    m_connections.emplace_back(bus.AddListener(EventType::UI_ShowRankEndlessOverPanel, [this](int, BigInteger) {
        events.emplace_back("UI_ShowRankEndlessOverPanel");
    }));
    // The result is part of the logged name, so Count needs the full text including "(true)" or
    // "(false)".
    m_connections.emplace_back(bus.AddListener(EventType::UI_MiningFightingGameOver, [this](bool won) {
        events.emplace_back(won ? "UI_MiningFightingGameOver(true)" : "UI_MiningFightingGameOver(false)");
    }));
    m_connections.emplace_back(bus.AddListener(EventType::UI_OnRegret, [this](bool) { events.emplace_back("UI_OnRegret"); }));
    m_connections.emplace_back(bus.AddListener(EventType::UI_RankEndlessUpFen, [this](int score) {
        events.emplace_back("UI_RankEndlessUpFen");
        lastScore = score;
    }));
    // Hit points go to their own list and never into events, so Count returns 0 for UI_OnSyncHp.
    m_connections.emplace_back(bus.AddListener(EventType::UI_OnSyncHp, [this](BigInteger hp, BigInteger, float) {
        syncedHp.push_back(hp);
    }));
}

// Matches names exactly. A name that is never recorded gives 0, so a misspelt one would satisfy a
// check for zero.
int BattleFixture::Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events)
        if (e == name) ++n;
    return n;
}

// Goes straight to the bus and bypasses the scripted input. Pass false for settle to look at the
// board before the new towers exist.
void BattleFixture::Swipe(engine::KeyCode key, bool settle) {
    Bus().Dispatch(EventType::OnSomeKeyDown, key);
    if (settle) Settle();
}

void BattleFixture::Settle() { StepSeconds(0.2); }

std::optional<BoardGrid> BattleFixture::StoredBoard(const SaveKeys::StringKey& key) { return BoardArrays::LoadBoardKey(key); }
