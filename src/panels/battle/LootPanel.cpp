// LootPanel: the chapter sweep.
#include "panels/battle/LootPanel.h"

#include <string>

#include "core/BigNumber.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "panels/battle/BattlePanelUi.h"
#include "data/Notify.h"
#include "services/AdManager.h"
#include "tables/Table_chapterData.h"
#include "ui/UIManager.h"

using namespace BattlePanelUi;

// Sums up what one chapter yields, then sells the sweep for stamina plus a ticket or an advert.
// The totals are worked out at opening and reused by each sweep. A ticket leads straight to Grant;
// an advert carries copies of the values to AdLoot, which checks the stamina again first. Grant
// pays, saves and opens the result dialog.
void LootPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("closeBtn", &LootPanel::closeBtn)
        .Ref("okBtn", &LootPanel::okBtn)
        .Ref("goldText", &LootPanel::goldText)
        .Ref("fushiText", &LootPanel::fushiText);
}

int LootPanel::LevelCountOf(int chapter) { return Table_chapterData::Rows().Get(chapter).levelCount; }

void LootPanel::OnUIOpen(UICallback, UIArgs args) {
    chapterId = ArgAt<int>(args, 0, "LootPanel");
    // The loop below adds to these members, so they must start from zero at each opening.
    fushiNum = 0;
    goldNum = 0;
    engine::Log::Info("ID = " + std::to_string(chapterId));
    const int levels = LevelCountOf(chapterId);
    // Levels count from 1 and include the last: three levels paying 10, 20 and 30 gold give 60.
    for (int level = 1; level <= levels; ++level) {
        const auto record = LevelData::GetLevelRecord(chapterId, level);
        fushiNum += BigInteger::Parse(record.kjCoin);
        goldNum += BigInteger::Parse(record.coin);
    }
    SetText(goldText, BigNumber::Format(goldNum));
    SetText(fushiText, BigNumber::Format(fushiNum));
    // Without a ticket the sweep button plays an advert first: its label and the video mark
    // say so.
    const PlayerData& player = PlayerData::Instance();
    // Mirrors the choice in touchOkBtn: one ticket of either kind is enough for the plain label.
    // It is worked out at opening, while the button decides afresh when pressed.
    const bool byAdvert = player.MopUpCard <= 0 && player.AdCard <= 0;
    if (engine::Button* ok = okBtn.Get()) {
        SetText(LabelOf(ok->gameObject()->Find("Text")), byAdvert ? kSweepByAdvertLabel : kSweepLabel);
        SetActive(ok->gameObject()->Find("videoMark"), byAdvert);
    }
}

void LootPanel::Start() {
    BindClick(closeBtn, this, &LootPanel::touchCloseBtn);
    BindClick(okBtn, this, &LootPanel::touchOkBtn);
    AdManager::Instance().LoadRewardVideo(AdType::QuickBattle);
}

void LootPanel::touchOkBtn() {
    PlaySound(kButtonSound);
    PlayerData& player = PlayerData::Instance();
    // Checked before any ticket is used, so a press with 4 stamina costs nothing and leaves this
    // panel open; 5 is enough.
    if (player.ActCnt < kStaminaCost) {
        UIManager::Instance().OpenUI("GainPowerPanel", nullptr, {});
        return;
    }
    // A sweep ticket first; an advert ticket only when no sweep ticket is left.
    if (!player.UseMopUpCard() && !player.UseAdCard()) {
        ShowAdvert([chapter = chapterId, fushi = fushiNum, gold = goldNum] { AdLoot(chapter, fushi, gold); });
        Close(true);
        return;
    }
    // The ticket route does not close this panel, so the same totals can be swept again.
    Grant(chapterId, fushiNum, goldNum, false);
}

void LootPanel::AdLoot(int chapter, const BigInteger& fushi, const BigInteger& gold) {
    // The stamina was checked before the advert; it may have been spent while it played.
    if (PlayerData::Instance().ActCnt < kStaminaCost) {
        UIManager::Instance().OpenUI("GainPowerPanel", nullptr, {});
        return;
    }
    Grant(chapter, fushi, gold, true);
}

void LootPanel::Grant(int chapter, const BigInteger& fushi, const BigInteger& gold, bool popupSound) {
    PlayerData& player = PlayerData::Instance();
    // Grant does not check the stamina itself; both callers do so beforehand.
    player.AddStamina(-kStaminaCost);
    player.AddCoin(gold);
    player.AddTechCoin(fushi);
    if (popupSound) PlaySound(kPopupSound);
    // Reports the chapter's level count as the progress, so a chapter of 20 levels passes "20".
    Notify::Achievement(Achieve::KILL_MONSTER, std::to_string(LevelCountOf(chapter)));
    // Saved before the dialog opens, so cost and reward are stored together whatever the player
    // does there.
    SaveDataManager::Checkpoint();
    UIManager::Instance().OpenUI("LootOverPanel", nullptr, UIArgs{fushi, gold});
}

void LootPanel::touchCloseBtn() {
    PlaySound(kButtonSound);
    PlaySound(kPopupSound);
    Close(true);
}
