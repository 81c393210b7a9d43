// The quest screens' component names.
#include "panels/quests/QuestScreens.h"

#include "engine/object/ComponentType.h"
#include "panels/quests/ArchivementPanel.h"
#include "panels/quests/FightSubScreen.h"
#include "panels/quests/LiChengBeiPanel.h"
#include "panels/quests/QuestDialogs.h"
#include "panels/quests/QuestPanel.h"

// Ties each component class of these screens to a text name in the engine's registry, inside the
// initialiser of a static local, which C++ runs only on the first call.
void QuestScreens::RegisterAll() {
    static const bool done = [] {
        using engine::RegisterComponent;
        // The strings are what templates look up, so renaming a class must leave its string as it
        // is unless the templates change too.
        RegisterComponent<FightSubScreen>("FightSubScreen");
        // milestone track
        RegisterComponent<LiChengBeiPanel>("LiChengBeiPanel");
        RegisterComponent<LichenbeiData>("LichenbeiData");
        // achievements
        RegisterComponent<ArchivementPanel>("ArchivementPanel");
        RegisterComponent<ArchivementItemComponent>("ArchivementItemComponent");
        // dispatch quests
        RegisterComponent<QuestPanel>("QuestPanel");
        RegisterComponent<QuestItem>("QuestItem");
        RegisterComponent<QuestEntrance>("QuestEntrance");
        RegisterComponent<QuestInfoDialog>("QuestInfoDialog");
        RegisterComponent<FinishQuestDialog>("FinishQuestDialog");
        // The value itself means nothing; it gives the static something to hold.
        return true;
    }();
    (void)done;
}
