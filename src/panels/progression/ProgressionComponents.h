// Registers the progression screens' component types under the names their templates use,
// with the animation events they answer.
#pragma once

class ProgressionComponents {
public:
    // Safe to call again. Runs at start-up (static registration from the profile panel's
    // file, which the loading scene links in); tests may call it themselves.
    static void RegisterAll();
};
