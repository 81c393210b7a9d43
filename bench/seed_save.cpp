// Prepares a data folder for bench/window_vs_bare.sh: a player past the first play and the
// tutorial, either resting on the start screen ("start"), in the first level of a chapter
// with a row of Zorbits ("battle"), or in chapter 8 with a full board of 16 ("heavy"), which
// the game resumes at its next launch.
//
//   bench_seed_save DIR start|battle|heavy
//
// Exits non-zero with the reason on stderr when the state was not reached or not saved.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/BoardGrid.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "startup/GameCore.h"
#include "startup/Wiring.h"
#include "tutorial/TutorialManager.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "bench_seed_save: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[2] : "";
    if (mode != "start" && mode != "battle" && mode != "heavy") return Fail("usage: bench_seed_save DIR start|battle|heavy");
    const std::filesystem::path dir = argv[1];
    const bool battle = mode != "start", heavy = mode == "heavy";
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    if (!Startup::WireGameOrReport()) return 1;
    if (!engine::Resources::Locate("ui_prefab/panel/MainPanel", ".json")) return Fail("the game's assets were not found (set ZORBITS_ASSETS_DIR)");
    std::filesystem::create_directories(dir);
    // Settings as the game reads them, so that the same pass phrase seals the save.
    engine::Settings::Load(engine::Settings::DefaultConfigDir(), 1, argv);
    engine::Settings::Set(engine::Settings::kDataDir, dir.string());
    engine::ApplicationConfig config;
    config.dataDir = dir;
    config.renderer = std::make_unique<engine::NullRenderer>(engine::Vec2i{750, 1334});
    auto app = std::make_unique<engine::Application>(std::move(config));
    SaveDataManager::Init();
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, 99001);
    if (battle) {
        // One row of the weakest Zorbits: the first level's monster stands long enough to
        // be measured, with bullets in flight all the while. Heavy: every cell, levels 1 and
        // 2 in turn (nothing merges), against chapter 8's far stronger monster.
        BoardGrid board{};
        for (int r = heavy ? 0 : kBoardSize - 1; r < kBoardSize; ++r)
            for (int c = 0; c < kBoardSize; ++c) board[r][c] = heavy ? (r + c) % 2 + 1 : 1;
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(board));
    }
    engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
    for (int i = 0; i < 3; ++i) app->Step(1.0 / 60.0);
    if (battle) {
        Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::OnGameStart>(heavy ? 8 : 1, false);
        for (int i = 0; i < 3; ++i) app->Step(1.0 / 60.0);
        const BattleManager& battle = BattleManager::Instance();
        const std::size_t zorbits = heavy ? kBoardSize * kBoardSize : kBoardSize;
        if (!battle.chapterComponent || battle.towerList.size() != zorbits || battle.monsterList.size() != 1)
            return Fail("the chapter did not start with its Zorbits and its monster");
        // Chapter 8 opens with a skill offer that would hold the battle: left unanswered, none.
        BattleFormular::SaveCards(std::nullopt);
        BattleFormular::SetSkillSelectable(0);
    }
    if (!SaveDataManager::Flush()) return Fail("the save could not be written to " + dir.string());
    // Ended as a closed window would: the chapter stays stored and is resumed.
    std::_Exit(0);
}
