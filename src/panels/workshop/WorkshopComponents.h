// Registers the workshop screens' component types under the names their templates use.
#pragma once

class WorkshopComponents {
public:
    // Called by the start-up wiring; calling it again changes nothing.
    static void RegisterAll();
};
