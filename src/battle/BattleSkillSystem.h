// What the battle needs of its skills: the skill system of one run, which the battle owns and
// drives, and the maker of one. The skills act on the battle's towers and so sit above the
// battle; the start-up wiring binds the maker to them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Seam.h"

class BattleManager;
class TowerActor;
struct RankDpsAddData;

class BattleSkillSystem {
public:
    virtual ~BattleSkillSystem() = default;

    // At a battle's start or resume, after the battle screen is open and before the board is
    // rebuilt.
    virtual void Init() = 0;
    // The battle is over: every skill, timer and aura is dropped.
    virtual void EndBattle() = 0;
    // Once per frame while the battle runs unpaused.
    virtual void UpdateTimedSkills() = 0;
    // Spends one use of a held consumable skill; false when not held or not consumable.
    virtual bool UseSkill(const std::string& name) = 0;
    // The player took the skill of that display name.
    virtual void ActivateSkill(const std::string& name, bool extend) = 0;
    // A tower the board created: its carried skills, artifact and strengthen stacks and damage
    // additions; then every running aura.
    virtual void AttachTowerSkills(TowerActor& tower, const std::optional<std::vector<int>>& skillIds,
                                   int artifactCount, int strengthenCount,
                                   const std::optional<std::vector<RankDpsAddData>>& dpsAdds) = 0;
    virtual void ApplyAurasToTower(TowerActor& tower) = 0;

    class Maker {
    public:
        virtual ~Maker() = default;
        // The skill system of the battle manager's run.
        virtual std::unique_ptr<BattleSkillSystem> Create(BattleManager& battle) = 0;
        // LevelDividedSkill.RandomSkill: `count` skill card ids of an offer.
        virtual std::vector<int> RandomSkill(int selectLevel, bool rankedEndless, int count) = 0;
    };
    static inline Seam<Maker> Skills{"BattleSkillSystem::Skills"};
};
