// What the battle needs of its skills: the skill manager it owns for a run, the calls it makes
// on it, and the draw of a skill offer. The skills act on the battle's towers and so sit above
// the battle; they install these from their own code, set whenever a program links them.
#pragma once

#include <optional>
#include <string>
#include <vector>

class BattleManager;
class SkillManager;
class TowerActor;
struct RankDpsAddData;

struct BattleSkills {
    static inline SkillManager* (*Create)(BattleManager* battle) = nullptr;
    static inline void (*Delete)(SkillManager* skills) = nullptr;

    // SkillManager's Init, EndBattle, UpdateTimedSkills, UseSkill, ActivateSkill,
    // AttachTowerSkills and ApplyAurasToTower.
    static inline void (*Init)(SkillManager& skills) = nullptr;
    static inline void (*EndBattle)(SkillManager& skills) = nullptr;
    static inline void (*UpdateTimedSkills)(SkillManager& skills) = nullptr;
    static inline bool (*UseSkill)(SkillManager& skills, const std::string& name) = nullptr;
    static inline void (*ActivateSkill)(SkillManager& skills, const std::string& name, bool extend) = nullptr;
    static inline void (*AttachTowerSkills)(SkillManager& skills, TowerActor& tower,
                                            const std::optional<std::vector<int>>& skillIds, int artifactCount,
                                            int strengthenCount,
                                            const std::optional<std::vector<RankDpsAddData>>& dpsAdds) = nullptr;
    static inline void (*ApplyAurasToTower)(SkillManager& skills, TowerActor& tower) = nullptr;

    // LevelDividedSkill.RandomSkill: `count` skill card ids of an offer.
    static inline std::vector<int> (*RandomSkill)(int selectLevel, bool rankedEndless, int count) = nullptr;

    // Owns the battle's skill manager across the layer line.
    struct Deleter {
        void operator()(SkillManager* skills) const {
            if (skills && Delete) Delete(skills);
        }
    };
};
