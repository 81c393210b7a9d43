// Registers the foundation's component types under the names templates use.
#pragma once

class CoreComponents {
public:
    // Called by the start-up wiring; calling it again changes nothing.
    static void RegisterAll();
};
