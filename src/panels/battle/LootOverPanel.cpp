// LootOverPanel: the sweep's result and its doubling.
#include "panels/battle/LootOverPanel.h"

#include "core/BigNumber.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"
#include "services/AdManager.h"

using namespace BattlePanelUi;

// Shows the totals of a sweep that LootPanel has already paid and saved. The confirm button
// therefore just closes, while the advert button arranges for the same amounts to be added once
// more.
void LootOverPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("adBtn", &LootOverPanel::adBtn)
        .Ref("okBtn", &LootOverPanel::okBtn)
        .Ref("goldText", &LootOverPanel::goldText)
        .Ref("fushiText", &LootOverPanel::fushiText);
}

void LootOverPanel::OnUIOpen(UICallback, UIArgs args) {
    // Tech coins come first, as LootPanel passes them. Both arguments have the same type, so a
    // swapped order would go unnoticed by the compiler.
    fushiNum = ArgAt<BigInteger>(args, 0, "LootOverPanel");
    goldNum = ArgAt<BigInteger>(args, 1, "LootOverPanel");
    SetText(goldText, BigNumber::Format(goldNum));
    SetText(fushiText, BigNumber::Format(fushiNum));
}

void LootOverPanel::Start() {
    BindClick(adBtn, this, &LootOverPanel::touchCloseBtn);
    BindClick(okBtn, this, &LootOverPanel::touchOkBtn);
    AdManager::Instance().LoadRewardVideo(AdType::DoubleReward);
}

void LootOverPanel::touchCloseBtn() {
    PlaySound(kButtonSound);
    PlaySound(kPopupSound);
    // The amounts are captured by value because the panel closes on the next line, before the
    // reward may arrive.
    ShowAdvert([fushi = fushiNum, gold = goldNum] { AdDouble(fushi, gold); });
    Close(true);
}

void LootOverPanel::AdDouble(const BigInteger& fushi, const BigInteger& gold) {
    PlayerData& player = PlayerData::Instance();
    // Adds the plain amount, not twice it: 500 gold from the sweep plus 500 here makes the double.
    player.AddCoin(gold);
    player.AddTechCoin(fushi);
    SaveDataManager::Checkpoint();
}

void LootOverPanel::touchOkBtn() {
    PlaySound(kButtonSound);
    PlaySound(kPopupSound);
    Close(true);
}
