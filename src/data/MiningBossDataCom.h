// The bosses met on the mining map, each with its cell, hit points and flags; the whole list
// is stored as JSON after every change.
#pragma once

#include <deque>
#include <string>

#include "core/TSingleton.h"
#include "data/MiningBossData.h"

class MiningBossDataCom : public TSingleton<MiningBossDataCom> {
    friend class TSingleton<MiningBossDataCom>;

public:

    // Bosses returned by pointer stay valid until Clear.
    MiningBossData* FindBossAt(int x, int y);
    // The boss at the cell, whatever type is asked for; else, unless the type is empty, a new
    // boss of that type set up for the cell, added and stored. A type that cannot be set up
    // throws (std::invalid_argument) and adds nothing.
    MiningBossData* GetOrCreateBoss(int x, int y, const std::string& type);
    void Add(const MiningBossData& boss);
    void Save() const;
    // The skills of a fight against the boss at the cell have been chosen.
    void ClearSkillChoice(int x, int y);
    // Every boss at the cell is marked beaten; no record is removed.
    void RemoveBossAt(int x, int y);
    void Clear();

    const std::deque<MiningBossData>& Bosses() const { return m_bosses; }

private:
    MiningBossDataCom();

    std::deque<MiningBossData> m_bosses;
};
