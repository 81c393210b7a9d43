// withdrawPanel: the advert undo and declining it.
#include "panels/battle/withdrawPanel.h"

#include "core/EventManager.h"
#include "data/LevelEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"
#include "services/AdManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Offers to undo in exchange for an advert, or to decline. Both ways dispatch Battle_GameLoopStop
// with false before anything else and end in Close; the flag given on opening decides whether
// declining also ends the run.
void withdrawPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("breakBtn", &withdrawPanel::breakBtn).Ref("AdBtn", &withdrawPanel::AdBtn);
}

void withdrawPanel::OnUICreate() {
    PlaySound(kButtonSound);
    BindClick(AdBtn, this, &withdrawPanel::TouchAbBtn);
    BindClick(breakBtn, this, &withdrawPanel::TouchbreakBtn);
}

void withdrawPanel::OnUIOpen(UICallback, UIArgs args) {
    over = ArgAt<bool>(args, 0, "withdrawPanel");
    AdManager::Instance().LoadRewardVideo(AdType::Retreat);
}

void withdrawPanel::TouchAbBtn() {
    PlaySound(kButtonSound);
    ShowAdvert(WhileAlive(this, &withdrawPanel::AdWithdraw));
}

// Runs as the advert's callback, not on the click, so until then the panel stays open and the undo
// is not dispatched.
void withdrawPanel::AdWithdraw() {
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::Battle_OnRegret>();
    bus.Dispatch<EventType::UI_OnRegretBtnShow>(false);
    Close(true);
}

void withdrawPanel::TouchbreakBtn() {
    PlaySound(kButtonSound);
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    // Declining leads to the endless result screen only if the panel was opened with over set;
    // otherwise it just closes.
    if (over) {
        const LevelEndlessData& endless = LevelEndlessData::Instance();
        bus.Dispatch<EventType::UI_ShowEndlessOverPanel>(endless.level, endless.IsBoardBetter());
    }
    Close(true);
}

void withdrawPanel::Close(bool flag) {
    // Drops the pending advert callbacks, so that a late reward does not undo a move after the
    // player has declined.
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
