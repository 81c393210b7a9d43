// Registers the milestone, achievement and dispatch-quest screens' component types under
// the names their templates use.
#pragma once

class QuestScreens {
public:
    // Safe to call again; the progression screens' registration calls it.
    static void RegisterAll();
    // Adds RegisterAll to the progression screens' registration; also run when the program
    // starts, so it holds whenever these screens are linked in. Safe to call again.
    static void InstallLayerHooks();
};
