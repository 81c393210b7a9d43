// The levels of the player's techniques (the tech tree researched with tech coins), the copy of
// them a battle runs with, the techniques bought during a ranked endless trial, and the
// lookups of the two technique tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/TSingleton.h"
#include "data/TechniqueType.h"
#include "tables/Table_RankEndlessTechniqueData.h"
#include "tables/Table_technique.h"

// A lazily created singleton; loads its three stored maps when first used.
class TechniqueData : public TSingleton<TechniqueData> {
    friend class TSingleton<TechniqueData>;

public:

    // Levels, 0 for a technique not learned.
    int GetTechLevel(TechniqueType type) const;
    // The copy taken when the running battle started: research finishing during a battle
    // changes the board of the next battle only.
    int GetBattleTechLevel(TechniqueType type) const;
    // The battle's Reborn level: the floor of the chapter and mining boards.
    int GetRebornLevel() const { return GetBattleTechLevel(TechniqueType::Reborn); }
    int GetRankEndlessTechLevel(RankEndlessTechniqueType type) const;

    // "type|level", the key of both technique tables.
    static std::string MakeTableKey(int type, int level);
    // The two decimal integers of a key; anything else throws std::invalid_argument.
    static std::pair<int, int> ParseTableKey(const std::string& key);

    // Rows by type and level; a level without a row throws TableKeyNotFound.
    static Table_technique::Data GetTechRow(TechniqueType type, int level);
    static Table_RankEndlessTechniqueData::Data GetRankEndlessTechRow(RankEndlessTechniqueType type, int level);
    // The largest level among the table's keys of the type; 0 when it has none.
    static int GetTechMaxLevel(TechniqueType type);
    static int GetRankEndlessTechMaxLevel(RankEndlessTechniqueType type);

    // Pays the tech coins of the next level; false (nothing paid) at the largest level or
    // when the coins do not cover it. The level itself rises with LevelUpTech.
    bool PayTechUpgrade(TechniqueType type);
    // One level more (1 when absent); raises UI_kejiTimeUpOver, stores the levels and
    // recomputes the formation's damage.
    void LevelUpTech(TechniqueType type);
    // The same for a ranked technique (UI_kejiTimeUpOver carries the ranked kind).
    void LevelUpRankEndlessTech(RankEndlessTechniqueType type);
    // Empties the ranked levels when a ranked trial starts or is reopened.
    void ResetRankEndlessTech();
    // Copies every learned level into the battle levels (battle levels of types no longer
    // learned stay) and stores them; run when a battle starts.
    void SnapshotForBattle();

    // The kj_th effect at its learned level, 0 when not learned (single precision).
    float GetTechValueKjTh() const;
    // Base value of a kind: the third field of its level-1 unit level row.
    static std::int64_t GetUnitBaseValue(int kind);

    const std::map<TechniqueType, int>& TechLevels() const { return m_techLevels; }
    const std::map<TechniqueType, int>& BattleLevels() const { return m_battleLevels; }
    const std::map<RankEndlessTechniqueType, int>& RankLevels() const { return m_rankLevels; }

private:
    TechniqueData();

    std::map<TechniqueType, int> m_techLevels;
    std::map<TechniqueType, int> m_battleLevels;
    std::map<RankEndlessTechniqueType, int> m_rankLevels;
};
