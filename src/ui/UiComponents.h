// Registers the screen framework's component types under the names templates use.
#pragma once

class UiComponents {
public:
    // Every component of the screen framework (panels of other subsystems register their
    // own). Called by the start-up wiring; calling it again changes nothing.
    static void RegisterAll();
};
