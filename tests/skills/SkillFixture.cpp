/*
 * Starts the game on a test engine for each skills test and gives the tests short ways into the
 * battle. SetUp builds the game root and steps two frames; the battle helpers rely on that, since
 * they go through the BattleManager singleton. A test usually picks a mode, adds towers, scripts
 * the random draws, runs skills and then reads the result through BuffOf and ParamOf. The random
 * source belongs to the engine and not to the fixture, so TearDown has to take it out again.
 */
#include "SkillFixture.h"

#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/BattleViews.h"
#include "battle/ChapterComponent.h"
#include "battle/MiningComponent.h"
#include "battle/RankEndlessComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "core/EventManager.h"
#include "core/RootManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "data/BattleFormular.h"
#include "data/LevelData.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Settings.h"
#include "services/AdManager.h"
#include "skills/LevelDividedSkill.h"
#include "skills/SkillComponents.h"
#include "skills/SkillManager.h"
#include "skills/SkillPool.h"
#include "startup/GameCore.h"
#include "startup/Wiring.h"
#include "support/ScreenManagers.h"
#include "ui/InputManager.h"
#include "ui/PrefabManager.h"
#include "ui/ResourceManager.h"
#include "ui/ScreenMatchManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

void SkillFixture::SetUp() {
    ScreenFixture::SetUp();
    Startup::ResetLayers();
    Utils::ResetScreenMatch();
    // The test's own data directory has to be set before SaveDataManager::Init, so that saves are
    // looked for there from the start.
    engine::Settings::Set(engine::Settings::kDataDir, dataDir().string());
    SaveDataManager::Init();
    // The manager table must be in place before GameCore is added, because the first frame
    // initialises the managers from it.
    RootManager::Instance().SetManagerTable(ScreenManagerSlots());
    engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
    // The first frame initialises the managers (building the Dialog tree); the second starts
    // what they built.
    StepFrame(2);
}

void SkillFixture::TearDown() {
    // Without this a script set by one test would go on feeding draws to the next.
    engine::Random::SetSource(nullptr);
    ScreenFixture::TearDown();
    // Cleared after the base teardown, so whatever shuts down there still finds its settings.
    engine::Settings::Clear();
    Utils::ResetScreenMatch();
}

BattleManager& SkillFixture::battle() { return BattleManager::Instance(); }

// The battle's skill system is the game's skill manager (the wiring makes it one).
SkillManager& SkillFixture::skills() { return static_cast<SkillManager&>(*battle().skillManager); }

// All three components are dropped before one is made, so at most one mode is active and None
// leaves the battle without any. Skills are not ended here; tests that change mode midway call
// EndBattle themselves.
void SkillFixture::SetMode(Mode mode) {
    auto& b = battle();
    b.chapterComponent.reset();
    b.rankEndlessComponent.reset();
    b.miningComponent.reset();
    switch (mode) {
        case Mode::Chapter: b.chapterComponent = std::make_unique<ChapterComponent>(&b); break;
        case Mode::RankEndless: b.rankEndlessComponent = std::make_unique<RankEndlessComponent>(); break;
        case Mode::Mining: b.miningComponent = std::make_unique<MiningComponent>(&b); break;
        case Mode::None: break;
    }
}

// Sets the level and leaves the rest of the parameters at their defaults. The helper adds no auras
// or artifacts itself; tests do that with ApplyAurasToTower or AttachTowerSkills.
TowerActor& SkillFixture::AddTower(int level) {
    TowerParam param;
    param.attrParam->level = level;
    TowerActor* tower = battle().CreateTower(param);
    EXPECT_TRUE(tower);
    return *tower;
}

TowerBuffComponent& SkillFixture::BuffOf(TowerActor& tower) { return *tower.GetActorComponent<TowerBuffComponent>(); }

// This is a reference to the tower's own totals and not a copy, so a test that keeps it sees later
// changes.
BuffParam& SkillFixture::ParamOf(TowerActor& tower) { return *BuffOf(tower).buff; }

engine::GameObject& SkillFixture::OpenBattleScreen() {
    engine::GameObject* panel = UIManager::Instance().OpenUI("MainPanel");
    EXPECT_TRUE(panel);
    return *panel;
}

void SkillFixture::ScriptRandom(std::vector<double> values) {
    engine::Random::SetSource([values = std::move(values), next = std::size_t{0}]() mutable {
        // Once the values run out the last one repeats: {0.2, 0.9} gives 0.2, 0.9, 0.9 and so on.
        // The list therefore needs at least one value. The position is held in the lambda, so each
        // new script starts at its first value.
        const double v = values[next < values.size() ? next : values.size() - 1];
        ++next;
        return v;
    });
}

engine::GameObject* SkillFixture::At(std::string_view path) {
    engine::GameObject* object = engine::GameObject::FindGlobal(path);
    // A missing object marks the test as failed but does not stop it, and the caller still
    // receives the null pointer.
    if (!object) ADD_FAILURE() << "no object at \"" << path << "\"";
    return object;
}
