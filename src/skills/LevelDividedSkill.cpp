/*
 * Draws the skill offers. RandomSkill chooses the mode's draw, and each draw fills a fresh
 * selector for every pick, leaving out the ids already in the result. The chapter draw picks a
 * level first and then a skill within it, the ranked endless draw gives each row its own weight,
 * and the mining draw treats its rows alike. An offer holds fewer ids than asked for when a
 * selector comes up empty, so callers must go by the size of the result.
 */
#include "skills/LevelDividedSkill.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "core/RandomSelect.h"
#include "data/TechniqueData.h"
#include "engine/runtime/Log.h"
#include "skills/SkillBattle.h"
#include "tables/Table_endless_selectLevel.h"
#include "tables/Table_endless_skill.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_selectLevel.h"
#include "tables/Table_skill.h"

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// One pick from a fresh selector. A selector without a positive weight has nothing to give:
// the offer stops short instead of failing the battle that asked for it.
bool DrawInto(const RandomSelect<int>& selector, std::vector<int>& result) {
    // Written as a negated comparison, the test also turns away a total that is not a number.
    if (!(selector.Total() > 0.0f)) {
        engine::Log::Error("LevelDividedSkill: no skill left to offer");
        return false;
    }
    result.push_back(selector.GetRandom());
    return true;
}

}  // namespace

std::vector<int> LevelDividedSkill::RandomSkill(int selectLevel, bool rankedEndless, int count) {
    // Ranked endless goes by the caller's flag, while the mining fight is read from the battle
    // itself.
    if (rankedEndless) return RandomEndlessSkill(selectLevel, count);
    if (SkillBattle::InMining(BattleManager::Instance())) return RandomMiningSkill(count);
    return RandomChapterSkill(selectLevel, count);
}

// Groups the chapter table by level on first use and returns the kept map afterwards. The three
// levels have an entry from the start, so a level without rows gives an empty list and the
// at(level) of the chapter draw does not throw. Rows of another level are left out.
const std::map<int, std::vector<int>>& LevelDividedSkill::LevelSkills() {
    if (!levelSkills) {
        std::map<int, std::vector<int>> built{{1, {}}, {2, {}}, {3, {}}};
        for (const auto& [id, row] : Table_skill::Rows()) {
            auto it = built.find(row.level);
            if (it != built.end()) it->second.push_back(id);
        }
        levelSkills = std::move(built);
    }
    return *levelSkills;
}

std::vector<int> LevelDividedSkill::RandomChapterSkill(int selectLevel, int count) {
    const auto& byLevel = LevelSkills();
    const auto& odds = Table_selectLevel::Rows().At(selectLevel);
    // The level is drawn before the skill, so the number of skills in a level does not change that
    // level's chance: with weights 70, 20 and 10, level 1 has 70 chances in 100 whether it holds 5
    // skills or 50.
    RandomSelect<int> levels;
    levels.Add(1, static_cast<float>(odds.weight1));
    levels.Add(2, static_cast<float>(odds.weight2));
    levels.Add(3, static_cast<float>(odds.weight3));

    std::vector<int> result;
    for (int pick = 0; pick < count; ++pick) {
        if (!(levels.Total() > 0.0f)) break;
        const int level = levels.GetRandom();
        RandomSelect<int> skills;
        for (int id : byLevel.at(level))
            if (!Contains(result, id)) skills.Add(id, 1.0f);
        // The drawn level may have no id left while another still has some; the offer ends here
        // all the same, and no second level is drawn for this pick.
        if (!DrawInto(skills, result)) break;
    }
    return result;
}

float LevelDividedSkill::GetEndlessWeight(int selectLevel, const SkillTableData& row) {
    if (auto tech = SkillBattle::TechniqueStepOf(row.id)) {
        auto& techniques = TechniqueData::Instance();
        // Reaching the highest level is allowed, passing it is not: with a highest level of 10 and
        // a current level of 9, a step of 1 stays on offer and a step of 2 gets weight 0.
        if (TechniqueData::GetRankEndlessTechMaxLevel(tech->type) <
            techniques.GetRankEndlessTechLevel(tech->type) + tech->step)
            return 0.0f;
    }
    // The count takes in the row itself, so for a row of this table the division below never meets
    // zero. Rows already drawn or past their technique's limit are counted too.
    int sameLevel = 0;
    for (const auto& [id, other] : Table_endless_skill::Rows())
        if (other.level == row.level) ++sameLevel;

    const auto& odds = Table_endless_selectLevel::Rows().At(selectLevel);
    int weight = 0;
    switch (row.level) {
        case 1: weight = odds.weight1; break;
        case 2: weight = odds.weight2; break;
        case 3: weight = odds.weight3; break;
        default: return 0.0f;
    }
    // Splits the level's odds evenly over its rows: a weight of 60 over 12 rows gives each one 5,
    // so the level's share does not grow with its number of rows.
    return static_cast<float>(weight) / static_cast<float>(sameLevel);
}

std::vector<int> LevelDividedSkill::RandomEndlessSkill(int selectLevel, int count) {
    std::vector<int> result;
    for (int pick = 0; pick < count; ++pick) {
        RandomSelect<int> skills;
        for (const auto& [id, row] : Table_endless_skill::Rows()) {
            if (Contains(result, id)) continue;
            const float weight = GetEndlessWeight(selectLevel, row);
            if (weight != 0.0f) skills.Add(id, weight);
        }
        if (!DrawInto(skills, result)) break;
    }
    return result;
}

std::vector<int> LevelDividedSkill::RandomMiningSkill(int count) {
    std::vector<int> result;
    for (int pick = 0; pick < count; ++pick) {
        RandomSelect<int> skills;
        for (const auto& [id, row] : Table_mining_skill::Rows())
            if (!Contains(result, id)) skills.Add(id, 1.0f);
        if (!DrawInto(skills, result)) break;
    }
    return result;
}

std::vector<int> LevelDividedSkill::RandomRefreshSkill(int selectLevel) {
    // Select level 2 draws from odds row 3, and 4 stays at 4. The false keeps this draw off the
    // ranked endless table; during a mining fight the level has no effect, as that draw takes
    // none.
    return RandomSkill(std::min(selectLevel + 1, 4), false, 3);
}
