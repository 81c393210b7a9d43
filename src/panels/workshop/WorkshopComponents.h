// Registers the workshop screens' component types under the names their templates use, and
// gives the mine the way to open its offline income dialog.
#pragma once

class WorkshopComponents {
public:
    // Safe to call again.
    static void RegisterAll();
    // The mine's way to its offline income dialog; set at start-up (not from a static
    // initialiser: the hook is a static of another file).
    static void InstallHooks();
};
