/*
 * Shares one Buff object per type and value among all towers, and refreshes a tower's icons after
 * each change to its totals.
 */
#include "skills/BuffManager.h"

#include "battle/TowerBuffComponent.h"
#include "skills/Buff.h"

std::vector<std::unique_ptr<Buff>> BuffManager::buffs;

void BuffManager::Clear() { buffs.clear(); }

Buff* BuffManager::FindBuff(int type, int value) {
    for (const auto& buff : buffs)
        if (buff->type == type && buff->value == value) return buff.get();
    return nullptr;
}

void BuffManager::AddBuff(TowerBuffComponent& tower, int type, int value) {
    Buff* buff = FindBuff(type, value);
    // The vector may move its elements as it grows, but each Buff stays at its heap address, so
    // the pointer remains valid.
    if (!buff) buff = buffs.emplace_back(std::make_unique<Buff>(type, value)).get();
    buff->Apply(*tower.buff);
    tower.RefreshBuffIcons();
}

void BuffManager::RemoveBuff(TowerBuffComponent& tower, int type, int value) {
    Buff* buff = FindBuff(type, value);
    if (!buff) return;
    buff->Revert(*tower.buff);
    tower.RefreshBuffIcons();
}
