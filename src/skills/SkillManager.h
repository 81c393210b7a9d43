// The battle's keeper of skills: takes acquired skills by name, counts timed skills down,
// spends consumables, puts carried skills and running auras onto every new tower, stores the
// timed skills between levels and clears everything when the battle ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/ActorParams.h"
#include "battle/BattleSkillSystem.h"
#include "core/EventManager.h"

class BattleManager;
class TowerActor;
class TowerBuffComponent;
class BaseSkill;
class AuraManager;
class AuraMono;
class SkillPool;

// A plain object owned by the battle manager for the whole run (not one of the registry's
// managers). Everything runs on the main thread.
// Warning: subscribes SaveTempBuffs to Battle_SaveTempBuff in
// its constructor and unsubscribes them in its destructor; it must not be copied or moved.
class SkillManager final : public BattleSkillSystem {
public:
    // Seconds left of one timed skill; changed in place.
    struct Timer {
        explicit Timer(float seconds) : remaining(seconds) {}
        float remaining;
    };

    explicit SkillManager(BattleManager* battle);
    ~SkillManager() override;
    SkillManager(const SkillManager&) = delete;
    SkillManager& operator=(const SkillManager&) = delete;

    // At a battle's start or resume, after the battle screen is open and before the board is
    // rebuilt: prepares the aura strip and brings the stored timed skills back.
    void Init() override;
    // The player took the skill of that display name. With extend, a running timed skill's
    // time is lengthened by its duration; without, restarted.
    void ActivateSkill(const std::string& name, bool extend) override;
    // A timed skill stored at the last level change, with its seconds left; not activated.
    void RestoreTimedSkill(const std::string& name, float secondsLeft);
    // Once per frame while the battle runs unpaused: counts down and ends expired skills.
    void UpdateTimedSkills() override;
    // Spends one use of a held consumable skill; false when not held or not consumable.
    bool UseSkill(const std::string& name) override;
    // A tower the board created: its carried skill ids (rows of Table_skill), artifact stacks,
    // strengthen stacks and damage additions.
    void AttachTowerSkills(TowerActor& tower, const std::optional<std::vector<int>>& skillIds, int artifactCount,
                           int strengthenCount, const std::optional<std::vector<RankDpsAddData>>& dpsAdds) override;
    // Applies the named skill to the component when it is a buff skill; otherwise nothing.
    void ApplyBuffSkill(TowerBuffComponent& component, const std::string& name);
    // Gives the tower every running aura.
    void ApplyAurasToTower(TowerActor& tower) override;
    // Stores the names and seconds left of the timed skills.
    void SaveTempBuffs();
    // The battle is over: resets every skill object, drops the timers, auras and the skill cache.
    void EndBattle() override;

    // Read access for the battle screens and tests.
    const std::vector<std::string>& GetSkillNames() const { return skillNames; }
    const std::vector<std::pair<BaseSkill*, Timer>>& GetTimedSkills() const { return timedSkills; }
    bool HasSkill(const std::string& name) const;
    // The timer of a running timed skill of that name, or none.
    const Timer* FindTimer(const std::string& name) const;
    AuraManager& GetAuraManager() { return *auraManager; }
    AuraMono& GetAuraMono() { return *auraMono; }
    SkillPool& GetSkillPool() { return *skillPool; }
    // The two tests on a skill's class name: an aura ("Aura" anywhere in it, so the gold
    // aura too) and a registered aura (an aura other than "GoldAura").
    static bool IsAura(const BaseSkill& skill);
    static bool IsRegisteredAura(const BaseSkill& skill);
    BattleManager* GetBattle() const { return battle; }

private:
    Timer* FindTimerOf(const BaseSkill* skill);
    void RemoveFirstName(const std::string& name);

    std::unique_ptr<AuraManager> auraManager;
    std::unique_ptr<AuraMono> auraMono;
    std::unique_ptr<SkillPool> skillPool;
    // Insertion order is the countdown order and the stored order; at most one timer per skill.
    std::vector<std::pair<BaseSkill*, Timer>> timedSkills;
    std::vector<std::string> skillNames;
    BattleManager* battle = nullptr;
    std::vector<BaseSkill*> expiredSkills;
    Core::Events::ScopedConnection m_onSaveTempBuff;
};

// The seam's binding: each battle run gets a skill manager; offers are drawn by level.
class SkillManagerMaker final : public BattleSkillSystem::Maker {
public:
    std::unique_ptr<BattleSkillSystem> Create(BattleManager& battle) override;
    std::vector<int> RandomSkill(int selectLevel, bool rankedEndless, int count) override;
};
