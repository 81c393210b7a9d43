// The ties that run up the layers: the hooks through which the player data, the battle and the
// feature unlocks reach the achievements, the mine, the quests, the skills, the screens and the
// tutorial above them.
#pragma once

// Installs every one of them. Each module also installs its own when its code is linked in;
// calling them all from the start-up makes the program link every module they name. Safe to
// call again.
void InstallLayerHooks();
