// The levels of the player's techniques (the tech tree, researched with tech coins).
// Warning: the research loop's share only (levels, paying and levelling up); the battle copy,
// the ranked endless levels and the table look-ups join it with the progress records.
#pragma once

#include <map>

#include "core/TSingleton.h"
#include "data/TechniqueType.h"

// A lazily created singleton; loads "techType2Level" and "tmep_techType2Level" when first used.
class TechniqueData : public TSingleton<TechniqueData> {
    friend class TSingleton<TechniqueData>;

public:
    // 0 when not learned.
    int GetTechLevel(TechniqueType type) const;
    // The copy taken when a battle starts ("tmep_techType2Level"); 0 when not learned.
    int GetBattleTechLevel(TechniqueType type) const;
    // The battle level of Reborn: the board floors go by it.
    int GetRebornLevel() const { return GetBattleTechLevel(TechniqueType::Reborn); }
    // The largest level among the technique table's keys of the type; 0 when none.
    static int GetTechMaxLevel(TechniqueType type);
    // Pays the next level's cost in tech coins; false (nothing paid) at the largest level or
    // when the coins are short.
    bool PayTechUpgrade(TechniqueType type);
    // Level + 1 (1 when absent), raises UI_kejiTimeUpOver with the type, saves "techType2Level".
    void LevelUpTech(TechniqueType type);

    const std::map<TechniqueType, int>& TechLevels() const { return m_techLevels; }

private:
    TechniqueData();

    std::map<TechniqueType, int> m_techLevels;
    std::map<TechniqueType, int> m_battleLevels;
};
