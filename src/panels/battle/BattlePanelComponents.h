// The component names of the battle screens' templates.
#pragma once

namespace BattlePanelComponents {
// The battle screen, its HUD readouts, the battle dialogs, the result screens, the battle
// tab, the line-up panels and the leaderboard with its rows and bubbles. Called by the start-up
// wiring; calling it again changes nothing.
void RegisterAll();
}  // namespace BattlePanelComponents
