// Registers the milestone, achievement and dispatch-quest screens' component types under
// the names their templates use.
#pragma once

class QuestScreens {
public:
    // Safe to call again; the progression screens' registration calls it.
    static void RegisterAll();
};
