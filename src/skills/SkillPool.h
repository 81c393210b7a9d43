// The battle's cache of skill objects: one object per skill name, made on the first request
// from the row of that name in the running battle's table, by the class the row names.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BaseSkill;
class BattleManager;

// The skill classes by the class-name texts of the design rows' className column. The
// mining table writes "ZorBitLevelUp" where the others write "ZorbitLevelUp"; both name the
// one class.
class SkillFactory {
public:
    using Maker = std::function<std::unique_ptr<BaseSkill>(int id)>;

    // The object of the class named, built from the row id; throws std::invalid_argument for
    // a text that names no skill class.
    static std::unique_ptr<BaseSkill> Create(std::string_view className, int id);
    static bool IsKnown(std::string_view className);
};

// The cache is class-wide: every instance works on the same entries. Main thread only.
class SkillPool {
public:
    // The object serving that name in this battle, or none when the running battle's table
    // (mining fight tested first) has no row of that name or the row names no class. A
    // class-name text that names no skill class throws; nothing is cached then.
    BaseSkill* GetSkill(std::string_view name);
    // Reset on every cached skill object, in the order they were made.
    void BroadcastToSkills(BattleManager& battle);
    // Drops every skill object; the next battle makes new ones from its own table.
    void Clear();

    // The cached names in the order they were added.
    static std::vector<std::string> CachedNames();
    static bool IsCached(std::string_view name);

private:
    static std::vector<std::pair<std::string, std::unique_ptr<BaseSkill>>> skillCache;
};
