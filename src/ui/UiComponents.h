// Registers the screen framework's component types under the names templates use.
#pragma once

class UiComponents {
public:
    // The engine's widgets and every component of the screen framework (panels of other
    // subsystems register their own). Safe to call again; the managers call it at Init.
    static void RegisterAll();
};
