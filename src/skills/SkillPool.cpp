/*
 * Turns a skill name into a live skill object. A request first scans the shared cache; on a miss
 * the row found in the running battle's table supplies a class name and id, and the factory's
 * registry builds the object. Callers get raw pointers while the cache keeps ownership, so these
 * stay valid only until the cache is cleared.
 */
#include "skills/SkillPool.h"

#include <map>
#include <stdexcept>
#include <string>

#include "battle/BattleManager.h"
#include "skills/Artifact.h"
#include "skills/Aura.h"
#include "skills/BaseSkill.h"
#include "skills/BuffSkill.h"
#include "skills/ConsumableSkills.h"
#include "skills/SkillBattle.h"
#include "skills/rankDpsAdd.h"

namespace {

template <class T>
SkillFactory::Maker MakerOf() {
    return [](int id) -> std::unique_ptr<BaseSkill> { return std::make_unique<T>(id); };
}

const std::map<std::string, SkillFactory::Maker, std::less<>>& Registry() {
    // Built on the first call and then reused; std::less<> lets find take a string_view without
    // building a std::string.
    static const std::map<std::string, SkillFactory::Maker, std::less<>> registry = {
        {"BuffSkill", MakerOf<BuffSkill>()},
        {"Aura", MakerOf<Aura>()},
        {"GoldAura", MakerOf<GoldAura>()},
        {"Artifact", MakerOf<Artifact>()},
        {"rankArtifact", MakerOf<rankArtifact>()},
        {"rankDpsAdd", MakerOf<rankDpsAdd>()},
        {"BiggerZorbit", MakerOf<BiggerZorbit>()},
        {"ZorbitLevelUp", MakerOf<ZorbitLevelUp>()},
        {"ZorBitLevelUp", MakerOf<ZorbitLevelUp>()},
        {"MoreZorbit", MakerOf<MoreZorbit>()},
        {"RankEndlessTechniqueUp", MakerOf<RankEndlessTechniqueUp>()},
        {"EndlessAttack", MakerOf<EndlessAttack>()},
    };
    return registry;
}

}  // namespace

std::vector<std::pair<std::string, std::unique_ptr<BaseSkill>>> SkillPool::skillCache;

std::unique_ptr<BaseSkill> SkillFactory::Create(std::string_view className, int id) {
    auto it = Registry().find(className);
    if (it == Registry().end()) throw std::invalid_argument("no skill class named \"" + std::string(className) + "\"");
    return it->second(id);
}

bool SkillFactory::IsKnown(std::string_view className) { return Registry().find(className) != Registry().end(); }

BaseSkill* SkillPool::GetSkill(std::string_view name) {
    // A hit returns before any table is consulted, so an entry left from another battle would
    // still answer for its name.
    for (const auto& [cached, skill] : skillCache)
        if (cached == name) return skill.get();

    const SkillTableData* row = FindSkillByName(SkillBattle::PoolSkillTable(BattleManager::Instance()), name);
    if (!row || row->className.empty()) return nullptr;
    std::unique_ptr<BaseSkill> skill = SkillFactory::Create(row->className, row->id);
    // Growing the vector moves only the owning pointers, so skill pointers handed out earlier stay
    // valid.
    return skillCache.emplace_back(std::string(name), std::move(skill)).second.get();
}

void SkillPool::BroadcastToSkills(BattleManager& battle) {
    // Reset must not add a cache entry: growth could invalidate this loop's iterators.
    for (const auto& entry : skillCache)
        if (entry.second) entry.second->Reset(battle);
}

// SkillManager::EndBattle empties its timers and auras first, since they hold raw pointers to
// these objects.
void SkillPool::Clear() { skillCache.clear(); }

std::vector<std::string> SkillPool::CachedNames() {
    std::vector<std::string> names;
    for (const auto& entry : skillCache) names.push_back(entry.first);
    return names;
}

bool SkillPool::IsCached(std::string_view name) {
    for (const auto& entry : skillCache)
        if (entry.first == name) return true;
    return false;
}
