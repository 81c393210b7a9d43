// revivePanel: countdown, advert revive and giving up.
#include "panels/battle/revivePanel.h"

#include <string>

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/LevelData.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"
#include "services/AdManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

void revivePanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("breakBtn", &revivePanel::breakBtn).Ref("AdBtn", &revivePanel::AdBtn).Ref("numTxt", &revivePanel::numTxt);
}

void revivePanel::OnUICreate() {
    BindClick(AdBtn, this, &revivePanel::TouchAbBtn);
    BindClick(breakBtn, this, &revivePanel::TouchbreakBtn);
}

void revivePanel::OnUIOpen(UICallback, UIArgs) {
    PlaySound(kButtonSound);
    num = kSeconds;
    // numTxt keeps the template's text until the first tick.
    DelayExecByMs(kTickMs, [tick = WhileAlive(this, &revivePanel::timeBreak)](TimerArgs&) { tick(); });
    AdManager::Instance().LoadRewardVideo(AdType::Revive);
}

void revivePanel::timeBreak() {
    if (adnow) return;
    --num;
    SetText(numTxt, std::to_string(num));
    if (num > 0) {
        DelayExecByMs(kTickMs, [tick = WhileAlive(this, &revivePanel::timeBreak)](TimerArgs&) { tick(); });
        EventManager::Instance().Dispatch<EventType::UI_DayGetOver>();
        return;
    }
    GiveUp();
}

void revivePanel::TouchAbBtn() {
    // Stops the countdown for good, even when no advert is delivered: the player then has to
    // try the advert again or give up.
    adnow = true;
    PlaySound(kButtonSound);
    ShowAdvert(WhileAlive(this, &revivePanel::AdRevive));
}

void revivePanel::TouchbreakBtn() {
    PlaySound(kButtonSound);
    GiveUp();
}

void revivePanel::GiveUp() {
    const LevelData& progress = LevelData::Instance();
    EventManager::Instance().Dispatch<EventType::UI_ShowGameOverPanel>(false, progress.passedLevels,
                                      BigInteger(progress.chapterCoin), BigInteger(progress.chapterTechCoin));
    Close(true);
}

void revivePanel::AdRevive() {
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_Revive>();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    Close(true);
}

void revivePanel::Close(bool flag) {
    // A revive granted after the dialog has gone would resume a battle already given up.
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
