// useEndlessPanel: the saved line-up and the two chapter starts.
#include "panels/battle/useEndlessPanel.h"

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Shows the saved line-up for the chapter number given on opening and starts that chapter from
// either button. Both buttons go through StartChapter and differ only in the rearrange flag sent
// with OnGameStart.
void useEndlessPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("towerCom", &useEndlessPanel::towerCom).Ref("useBtn", &useEndlessPanel::useBtn).Ref("adBtn", &useEndlessPanel::adBtn);
}

void useEndlessPanel::OnUICreate() {
    BindClick(adBtn, this, &useEndlessPanel::TouchAdBtn);
    BindClick(useBtn, this, &useEndlessPanel::TouchUseBtn);
}

void useEndlessPanel::OnUIOpen(UICallback, UIArgs args) {
    PlaySound(kButtonSound);
    chapterId = ArgAt<int>(args, 0, "useEndlessPanel");
    ShowBoard(towerCom.Get(), LoadSavedLineup());
}

// Uses the chapterId set by OnUIOpen. The stamina is taken before the start is announced, so
// listeners of OnGameStart already find it spent.
void useEndlessPanel::StartChapter(bool rearrange) {
    PlaySound(kButtonSound);
    PlayerData::Instance().AddStamina(-kStaminaCost);
    EventManager::Instance().Dispatch<EventType::OnGameStart>(chapterId, rearrange);
    Close(true);
}

void useEndlessPanel::TouchUseBtn() { StartChapter(false); }

void useEndlessPanel::TouchAdBtn() { StartChapter(true); }
