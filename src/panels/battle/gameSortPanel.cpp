// gameSortPanel: the advert reorder and declining it.
#include "panels/battle/gameSortPanel.h"

#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"
#include "services/AdManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Offers a reorder of the board in return for an advert. Opening loads the video, ab shows it, and
// AdReorder does the work once the advert calls back. Accepting and declining both resume the loop
// and raise Battle_ChaterOnReorder; Battle_OnReorder is raised just for the advert.
void gameSortPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("abBtn", &gameSortPanel::abBtn).Ref("breakBtn", &gameSortPanel::breakBtn);
}

void gameSortPanel::OnUICreate() {
    BindClick(abBtn, this, &gameSortPanel::ab);
    BindClick(breakBtn, this, &gameSortPanel::touchBreakBtn);
}

void gameSortPanel::OnUIOpen(UICallback, UIArgs) {
    PlaySound(kButtonSound);
    AdManager::Instance().LoadRewardVideo(AdType::ReOrder);
}

void gameSortPanel::ab() {
    PlaySound(kButtonSound);
    ShowAdvert(WhileAlive(this, &gameSortPanel::AdReorder));
}

void gameSortPanel::AdReorder() {
    auto& bus = EventManager::Instance();
    // Comes before the resume, so the loop goes on with the reorder already requested.
    bus.Dispatch<EventType::Battle_OnReorder>();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::Battle_ChaterOnReorder>();
    PlaySound(kPopupSound);
    Close(true);
}

void gameSortPanel::touchBreakBtn() {
    PlaySound(kButtonSound);
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::Battle_ChaterOnReorder>();
    // Drops the advert callbacks, so that a late one cannot act on a declined offer.
    AdManager::Instance().ClearCallbacks();
    PlaySound(kPopupSound);
    Close(true);
}
