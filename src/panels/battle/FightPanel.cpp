// FightPanel: the chosen chapter.
#include "panels/battle/FightPanel.h"

#include "engine/object/ComponentDescriptor.h"

void FightPanel::Describe(engine::ComponentDescriptor& d) { d.Field("curChapter", &FightPanel::curChapter); }

void FightPanel::Register() { engine::RegisterComponent<FightPanel>("FightPanel"); }
