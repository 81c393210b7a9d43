// The component names of the battle screens' templates.
#pragma once

namespace BattlePanelComponents {
// The battle screen, its HUD readouts, the battle dialogs, the result screens, the battle
// tab, the line-up panels and the leaderboard with its rows and bubbles. Safe to call more
// than once.
void RegisterAll();
}  // namespace BattlePanelComponents
