// BattleFixture: a headless engine with the save store open in a temporary data folder, the
// game's manager registry started on a root GameCore, the empty battle scene registered,
// scripted input, every progress record reset, and a recorder of the battle's events.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "core/SaveKeys.h"
#include "data/BoardGrid.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

class BattleFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void ConfigureApplication(engine::ApplicationConfig& config) override;

    // Starts the registry (its first frame initialises the managers and enters the battle
    // scene). Store what the run should find before calling it.
    void StartGame();
    // Ends the run as quitting the game would not (no flush) and starts the next one on the
    // same data folder, as the next launch of the game does.
    void RestartGame();
    // Stores the tutorial as done (SetUp does): the launch resumes or opens the start screen.
    static void PastTheTutorial();

    BattleManager& Battle() { return BattleManager::Instance(); }
    Core::Events::EventManager& Bus() { return Core::Events::EventManager::Instance(); }
    // A swipe key as the input manager raises it, then the frames for the swipe to settle.
    void Swipe(engine::KeyCode key, bool settle = true);
    // Frames until the swipe's towers exist and the swipe has settled (100 ms and one frame).
    void Settle();
    // The stored grid of a key ("towerArray"), or none.
    static std::optional<BoardGrid> StoredBoard(const SaveKeys::StringKey& key);

    // Counts raises of the events the battle screen listens to.
    int Count(const std::string& name) const;
    std::vector<std::string> events;
    std::vector<BigInteger> syncedHp;
    bool lastGameOverWon = false;
    int lastGameOverLevel = -1;
    int lastScore = 0;

    engine::ScriptedInput* input = nullptr;

private:
    void Record();
    std::vector<Core::Events::ScopedConnection> m_connections;
};
