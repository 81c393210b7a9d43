// The component names of the battle's view templates (monster, tower, bullet, hit-point label,
// size node, DPS row, chapter row), registered at start-up.
#pragma once

namespace BattleViews {
// Safe to call more than once.
void RegisterAll();
}  // namespace BattleViews
