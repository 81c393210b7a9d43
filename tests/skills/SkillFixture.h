// SkillFixture: a headless engine with the save store open, the screen managers in the
// registry driven by a root GameCore, the persistent "Dialog" tree, scripted input, every
// progress record and the battle manager fresh per test; helpers to put towers on a board,
// switch the battle mode and script the shared random generator.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/ActorParams.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "support/ScreenFixture.h"

class BattleManager;
class SkillManager;

class SkillFixture : public ScreenFixture {
protected:
    enum class Mode { None, Chapter, RankEndless, Mining };

    void SetUp() override;
    void TearDown() override;

    BattleManager& battle();
    SkillManager& skills();
    // Sets exactly that mode component of the battle manager (none: all cleared).
    void SetMode(Mode mode);

    // A tower of that level appended to the battle's tower list, with the components and the
    // view the battle gives a tower.
    TowerActor& AddTower(int level);
    static TowerBuffComponent& BuffOf(TowerActor& tower);
    static BuffParam& ParamOf(TowerActor& tower);

    // An open "MainPanel" holding the aura strip " 界面功能/AuraView/list/strip".
    engine::GameObject& OpenBattleScreen();

    // Every draw returns the next value in turn, the last one repeating.
    static void ScriptRandom(std::vector<double> values);

    // The object at a scene path, or nullptr (with a failure).
    engine::GameObject* At(std::string_view path);
    static constexpr const char* kHintBox = "Dialog/UIRoot/HintBoxUI";
};
