// Registers the workshop screens' component types under the names their templates use, and
// gives the mine the way to open its offline income dialog.
#pragma once

class WorkshopComponents {
public:
    // Safe to call again.
    static void RegisterAll();
    // The mine's way to its offline income dialog, and RegisterAll added to the progression
    // screens' registration (the workshop page is one of the start screen's tabs); set at
    // start-up. Safe to call again.
    static void InstallHooks();
};
