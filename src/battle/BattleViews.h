// The component names of the battle's view templates (monster, tower, bullet, hit-point label,
// size node), registered at start-up, with those of the screens the battle is played on.
#pragma once

namespace BattleViews {
// Safe to call more than once.
void RegisterAll();
// The battle screens' registration (their components, the DPS and chapter rows, the skills'
// pop-ups): the screens sit above the battle and install it from their own code.
inline void (*RegisterScreens)() = nullptr;
}  // namespace BattleViews
