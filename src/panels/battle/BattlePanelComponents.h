// The component names of the battle screens' templates.
#pragma once

namespace BattlePanelComponents {
// The battle screen, its HUD readouts, the battle dialogs, the result screens, the battle
// tab, the line-up panels and the leaderboard with its rows and bubbles. Safe to call more
// than once.
void RegisterAll();
// Installs the hooks through which the battle reaches its screens; also run when the program
// starts, so it holds whenever the screens are linked in. Safe to call again.
void InstallLayerHooks();
}  // namespace BattlePanelComponents
