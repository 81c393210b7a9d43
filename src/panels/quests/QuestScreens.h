// Registers the milestone, achievement and dispatch-quest screens' component types under
// the names their templates use.
#pragma once

class QuestScreens {
public:
    // Called by the start-up wiring; calling it again changes nothing.
    static void RegisterAll();
};
