// MiningGameOverPanel: the result, the rewards shown and the way back.
#include "panels/battle/MiningGameOverPanel.h"

#include "battle/MiningComponent.h"
#include "core/EventManager.h"
#include "data/MiningBossDataCom.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

// Shows how a mining fight ended and leads back out of it. OnUIOpen keeps the result in isWin and
// fills either the loss or the win side; touchBreakBtn reads the same flag later to decide about
// the boss, then lets the battle loop go on, reports the end of the game and closes the panel.
void MiningGameOverPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("logo", &MiningGameOverPanel::logo)
        .Ref("logoText", &MiningGameOverPanel::logoText)
        .Ref("logoTextD", &MiningGameOverPanel::logoTextD)
        .Ref("loseNode", &MiningGameOverPanel::loseNode)
        .Ref("winNode", &MiningGameOverPanel::winNode)
        .Ref("goldText", &MiningGameOverPanel::goldText)
        .Ref("RapCntText", &MiningGameOverPanel::RapCntText)
        .Ref("popText", &MiningGameOverPanel::popText)
        .Ref("breakBtn", &MiningGameOverPanel::breakBtn);
}

void MiningGameOverPanel::OnUICreate() { BindClick(breakBtn, this, &MiningGameOverPanel::touchBreakBtn); }

void MiningGameOverPanel::OnUIOpen(UICallback, UIArgs args) {
    isWin = ArgAt<bool>(args, 0, "MiningGameOverPanel");
    if (!isWin) {
        // The logo and the label colours stay as the template has them.
        SetText(logoText, kLossTitle);
        SetText(logoTextD, kLossTitle);
        SetActive(loseNode, true);
        SetActive(winNode, false);
        return;
    }
    SetText(logoTextD, kWinTitle);
    SetText(logoText, kWinTitle);
    // Colour channels run from 0 to 1, hence the division: 254 / 255 is about 0.996. Only this
    // label is recoloured, and only after a win.
    if (engine::Text* under = logoTextD.Get()) under->SetColor({254.0f / 255.0f, 242.0f / 255.0f, 196.0f / 255.0f, 1.0f});
    SetActive(loseNode, false);
    SetActive(winNode, true);
    SetSprite(logo, "image/chengg");
    ShowMiningRewards(goldText.Get(), popText.Get(), RapCntText.Get());
}

void MiningGameOverPanel::touchBreakBtn() {
    PlaySound(kButtonSound);
    if (isWin) {
        // The fight's cell comes from the saved position. The boss is removed before OnGameOver
        // goes out, so its listeners already find it gone; after a loss it stays in the data.
        const MiningCell cell = MiningComponent::LoadBossPos();
        MiningBossDataCom::Instance().RemoveBossAt(cell.x, cell.y);
    }
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::OnGameOver>();
    Close(true);
}

void MiningGameOverPanel::Close(bool flag) {
    PlaySound(kPopupSound);
    BaseUI::Close(flag);
}
