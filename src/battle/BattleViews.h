// The component names of the battle's view templates (monster, tower, bullet, hit-point label,
// size node).
#pragma once

namespace BattleViews {
// Called by the start-up wiring; calling it again changes nothing.
void RegisterAll();
}  // namespace BattleViews
