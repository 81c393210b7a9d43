// The skill offers: three skill ids drawn by weight from the skill table of the running
// battle mode, no id twice in one offer.
#pragma once

#include <map>
#include <optional>
#include <vector>

struct SkillTableData;

// Static only. Every weighted choice goes through RandomSelect over the engine's shared
// random generator, so a test can script the draws.
class LevelDividedSkill {
public:
    // The draw behind every offer: ranked endless when asked for, else the mining draw while
    // a mining fight runs, else the chapter draw.
    static std::vector<int> RandomSkill(int selectLevel, bool rankedEndless, int count);
    // Every Table_endless_skill row weighted by its level's share of the odds row.
    static std::vector<int> RandomEndlessSkill(int selectLevel, int count);
    // Every Table_mining_skill row with equal odds.
    static std::vector<int> RandomMiningSkill(int count);
    // A ranked endless row's weight on odds row selectLevel; 0 when it is not offered (a
    // technique skill that would pass its technique's highest level, or a level other than
    // 1 to 3).
    static float GetEndlessWeight(int selectLevel, const SkillTableData& row);
    // New cards for the refresh advert: the next odds row up, at most 4.
    static std::vector<int> RandomRefreshSkill(int selectLevel);

    // Table_skill ids by skill level 1 to 3, built on the first chapter draw; none before.
    static const std::optional<std::map<int, std::vector<int>>>& levelSkillsOrNone() { return levelSkills; }
    // A fresh process has not built levelSkills (tests only).
    static void ResetForTests() { levelSkills.reset(); }

private:
    static std::vector<int> RandomChapterSkill(int selectLevel, int count);
    static const std::map<int, std::vector<int>>& LevelSkills();

    static inline std::optional<std::map<int, std::vector<int>>> levelSkills;
};
