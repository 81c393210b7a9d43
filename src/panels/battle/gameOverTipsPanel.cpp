// gameOverTipsPanel: ending the run or going on.
#include "panels/battle/gameOverTipsPanel.h"

#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Asks whether to end the run and passes the answer on as events. OnUIOpen picks the question by
// the mode number, and both buttons resume the loop, then close. Just the ending button raises
// TouchOnGameOver.
void gameOverTipsPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("breakBtn", &gameOverTipsPanel::breakBtn)
        .Ref("ovreBtn", &gameOverTipsPanel::ovreBtn)
        .Ref("nameText", &gameOverTipsPanel::nameText)
        .Ref("tipsText", &gameOverTipsPanel::tipsText);
}

void gameOverTipsPanel::OnUICreate() {
    BindClick(breakBtn, this, &gameOverTipsPanel::TouchbreakBtn);
    BindClick(ovreBtn, this, &gameOverTipsPanel::TouchOvreBtn);
}

void gameOverTipsPanel::OnUIOpen(UICallback, UIArgs args) {
    PlaySound(kButtonSound);
    const int kind = ArgAt<int>(args, 0, "gameOverTipsPanel");
    if (kind < 0 || kind > 2) return;
    SetLabel(nameText, kTitle);
    // Kinds 0 and 2 share the restart question; 1 has its own.
    SetLabel(tipsText, kind == 1 ? kEndlessQuestion : kRestartQuestion);
}

void gameOverTipsPanel::TouchOvreBtn() {
    PlaySound(kButtonSound);
    auto& bus = EventManager::Instance();
    // Resumes before the end is announced: the result screen opens under a pause of its own, which
    // a later resume would lift.
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::TouchOnGameOver>();
    PlaySound(kPopupSound);
    Close(true);
}

void gameOverTipsPanel::TouchbreakBtn() {
    PlaySound(kButtonSound);
    EventManager::Instance().Dispatch<EventType::Battle_GameLoopStop>(false);
    PlaySound(kPopupSound);
    Close(true);
}
