// The component names of the battle's view templates (monster, tower, bullet, hit-point label,
// size node).
#pragma once

namespace BattleViews {
// Called by the start-up wiring; calling it again changes nothing.
void RegisterAll();

// The collider layer of the bullet views (their templates say so): bullets touch monsters,
// never one another.
constexpr int kBulletLayer = 8;
// Tells the running application's contact pass so; the game calls it as it starts.
void KeepBulletsApart();
}  // namespace BattleViews
