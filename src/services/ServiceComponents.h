// Registers the services' component types under the names templates use.
#pragma once

class ServiceComponents {
public:
    // Called by the start-up wiring; calling it again changes nothing.
    static void RegisterAll();
};
