// endlessStartPanel: the saved line-up and the endless start.
#include "panels/battle/endlessStartPanel.h"

#include <string>

#include "core/EventManager.h"
#include "data/LevelEndlessData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Shows the saved line-up and starts an endless run from it. OnUICreate wires the two buttons, and
// OnUIOpen reads the counts, best level and board again at each opening, so the screen keeps no
// state of its own. The use button closes StartPanel, raises StartEndless and then closes this
// screen; the other button just closes it.
void endlessStartPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("towerCom", &endlessStartPanel::towerCom)
        .Ref("useBtn", &endlessStartPanel::useBtn)
        .Ref("breakBtn", &endlessStartPanel::breakBtn)
        .Ref("tNumText", &endlessStartPanel::tNumText)
        .Ref("levelText", &endlessStartPanel::levelText);
}

void endlessStartPanel::OnUICreate() {
    BindClick(breakBtn, this, &endlessStartPanel::TouchbreakBtn);
    BindClick(useBtn, this, &endlessStartPanel::TouchUseBtn);
}

void endlessStartPanel::OnUIOpen(UICallback, UIArgs) {
    // Zorbits in the line-up over the player's total: 12 of 30 reads "12/30".
    SetLabel(tNumText, std::to_string(TowerEndlessData::Instance().GetFormationZorbitCount()) + "/" +
                           std::to_string(PlayerData::Instance().GetTotalPopulation()));
    // Read with 0 as its default: a player who never saved a line-up sees level 0.
    SetLabel(levelText, std::to_string(SaveDataManager::LoadInt(SaveKeys::BestLevelEndless, 0)));
    ShowBoard(towerCom.Get(), LoadSavedLineup());
}

void endlessStartPanel::TouchbreakBtn() {
    PlaySound(kButtonSound);
    Close(true);
}

void endlessStartPanel::TouchUseBtn() {
    UIManager::Instance().CloseUI("StartPanel", true);
    PlaySound(kButtonSound);
    // The true asks for a start from the saved line-up, the one shown here.
    EventManager::Instance().Dispatch<EventType::StartEndless>(true);
    Close(true);
}
