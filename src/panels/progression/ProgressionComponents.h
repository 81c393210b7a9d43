// Registers the progression screens' component types under the names their templates use,
// with the animation events they answer.
#pragma once

class ProgressionComponents {
public:
    // Called by the start-up wiring; calling it again changes nothing.
    static void RegisterAll();
};
