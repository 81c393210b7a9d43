// The only way skills change a tower's stats: buffs folded into and out of its totals.
#pragma once

#include <memory>
#include <vector>

class Buff;
class TowerBuffComponent;

// Static only. Buffs are made once per (type, value) and kept for the whole run, across
// battles; a tower keeps only its totals, and whoever added a buff removes it by naming the
// same kind and amount again.
class BuffManager {
public:
    // Folds the buff in (making it on first use) and refreshes the tower's markers.
    static void AddBuff(TowerBuffComponent& tower, int type, int value);
    // Folds it out; a pair never added changes nothing and refreshes nothing.
    static void RemoveBuff(TowerBuffComponent& tower, int type, int value);
    static Buff* FindBuff(int type, int value);

    static std::size_t BuffCount() { return buffs.size(); }
    // No buff of an earlier run.
    static void Clear();

private:
    static std::vector<std::unique_ptr<Buff>> buffs;
};
