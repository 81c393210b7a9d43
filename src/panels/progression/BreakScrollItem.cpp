// The break page's entries and the breakthrough dialog.
#include "panels/progression/BreakScrollItem.h"

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/PlayerData.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/SuccessConfirm.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// Turns a whole number into signed percentage text, so 15 becomes "+15%". The plus is fixed text,
// which suits bonuses of zero or more.
std::string Percent(int value) { return "+" + std::to_string(value) + "%"; }

// A cost of -1 from GetTowerUpgradeCost stands for "no further upgrade", so the label then reads
// "Lv.Max" instead of the number. A unit at level 12 that still has an upgrade reads "Lv.12".
std::string LevelLabel(int kind) {
    if (BattleFormular::GetTowerUpgradeCost(kind) == -1) return "Lv.Max";
    return "Lv." + std::to_string(TowerData::Instance().GetUnitLevel(kind));
}

}  // namespace

// --- BreakScrollItem ---

void BreakScrollItem::Describe(engine::ComponentDescriptor& d) {
    // The strings are the names under which the references are registered, so renaming a member
    // here means keeping its string in step with whatever data uses it. The parent reference is
    // not registered because Load sets it at run time.
    d.Ref("IconImage", &BreakScrollItem::IconImage)
        .Ref("StarLevel", &BreakScrollItem::StarLevel)
        .Ref("LevelText", &BreakScrollItem::LevelText)
        .Ref("NameText", &BreakScrollItem::NameText)
        .Ref("DpsText", &BreakScrollItem::DpsText)
        .Ref("LockedText", &BreakScrollItem::LockedText)
        .Ref("BreakButton", &BreakScrollItem::BreakButton)
        .Ref("ConsumeText", &BreakScrollItem::ConsumeText)
        .Ref("ButtonCover", &BreakScrollItem::ButtonCover)
        .Ref("ConsumeTextCover", &BreakScrollItem::ConsumeTextCover)
        .Ref("TipMaxLevel", &BreakScrollItem::TipMaxLevel)
        .Ref("dialogTemplate", &BreakScrollItem::dialogTemplate);
}

// Sets up the entry for one type and may be called again to show another. The kind has to be
// stored first, since ShowLevelText, Refresh and the event handlers read it. A type without a name
// gets an empty text.
void BreakScrollItem::Load(int zorbitKind, engine::GameObject* dialogParent) {
    parent = engine::Ref<engine::GameObject>(dialogParent);
    kind = zorbitKind;
    SetSprite(IconImage, PlayerData::GetTowerSpritePath(kind));
    ShowLevelText();
    SetText(NameText, PlayerData::GetZorbitName(kind).value_or(""));
    // A reloaded item is wired already.
    if (m_subscriptions.Empty()) {
        BindClick(BreakButton, this, &BreakScrollItem::OpenDialog);
        auto& bus = EventManager::Instance();
        // The handles are kept as a member so that OnDestroy can drop them; while they are held,
        // the bus calls back into this object.
        m_subscriptions = Core::Events::Subscriptions{
            bus.Subscribe<EventType::RefreshStarLevel>(this, &BreakScrollItem::OnRefreshStarLevel),
            bus.Subscribe<EventType::UpGradeZorbit>(this, &BreakScrollItem::OnUpGradeZorbit)};
    }
    Refresh();
}

void BreakScrollItem::ShowLevelText() { SetText(LevelText, LevelLabel(kind)); }

// Copies the dialog template under the parent given to Load. Nothing opens while the template is
// missing or the entry still has kind 0, its value before Load. The copy is filled before it is
// activated, so the template's placeholder texts are not shown.
void BreakScrollItem::OpenDialog() {
    BreakDialog* prefab = dialogTemplate.Get();
    if (!prefab || kind == 0) return;
    engine::GameObject* dialog = engine::Instantiate(*prefab->gameObject(), parent.Get());
    if (auto* d = dialog->GetComponent<BreakDialog>()) d->Load(kind);
    dialog->SetActive(true);
}

// Recomputes the entry from the current star, unit level and stone balance. Kind 0 means Load has
// not run yet, which can happen when OnEnable comes first, and there is nothing to look up then.
void BreakScrollItem::Refresh() {
    if (kind == 0) return;
    TowerEndlessData& endless = TowerEndlessData::Instance();
    const int star = endless.GetStarLevel(kind);
    const int top = endless.GetStarCount(kind);
    const int level = TowerData::Instance().GetUnitLevel(kind);
    int required = 0;
    int cost = 0;
    // The row for star + 1 is read only below the top star. At the top, required and cost stay 0,
    // and the star < top tests below keep the button, its cover and the lock text hidden.
    if (star < top) {
        const auto next = endless.GetStarData(kind, star + 1);
        required = next.needLevel;
        cost = next.stoneCost;
    }
    const int stones = PlayerData::Instance().BreakStone;
    SetText(StarLevel, std::to_string(star));
    SetText(DpsText, BigNumber::Format(BattleFormular::GetTowerAttack(kind)));
    ShowLevelText();
    // Below the top star one of three states shows. With a next star needing level 40 and 80
    // stones, level 30 gives the lock text with no button; level 40 with 50 stones gives the
    // cover; level 40 with 80 stones gives the live button. At the top star only the maximum tip
    // remains.
    SetText(LockedText, star < top && level < required ? "达到\nLv." + std::to_string(required) + "\n解锁" : "");
    SetActive(TipMaxLevel, star >= top);
    SetActive(BreakButton, star < top && level >= required && stones >= cost);
    SetActive(ButtonCover, star < top && level >= required && stones < cost);
    // The price is written to both texts because the button and its cover take turns on screen,
    // and the one shown must carry the same amount.
    SetText(ConsumeText, BigNumber::Format(cost));
    SetText(ConsumeTextCover, BigNumber::Format(cost));
}

// Receives the type whose star changed. The full refresh runs only for this entry's own type; the
// attack text is renewed for other types as well.
void BreakScrollItem::OnRefreshStarLevel(int refreshedKind) {
    if (kind == 0) return;
    if (refreshedKind == kind) Refresh();
    // Stars of a lower type raise this type's attack too.
    SetText(DpsText, BigNumber::Format(BattleFormular::GetTowerAttack(kind)));
}

// Star, level or stones may have changed while the entry was inactive, so the display is rebuilt
// when it is enabled again.
void BreakScrollItem::OnEnable() { Refresh(); }

// Drops the event subscriptions so that the bus no longer calls an entry that is gone.
void BreakScrollItem::OnDestroy() { m_subscriptions.Clear(); }

// --- BreakDialog ---

void BreakDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("IconImage", &BreakDialog::IconImage)
        .Ref("NameText", &BreakDialog::NameText)
        .Ref("CurrentLevel", &BreakDialog::CurrentLevel)
        .Ref("CurrentAddition", &BreakDialog::CurrentAddition)
        .Ref("NextLevel", &BreakDialog::NextLevel)
        .Ref("Addition", &BreakDialog::Addition)
        .Ref("Animation", &BreakDialog::Animation)
        .Ref("SuccessRate", &BreakDialog::SuccessRate)
        .Ref("ConfirmButton", &BreakDialog::ConfirmButton)
        .Ref("ButtonCover", &BreakDialog::ButtonCover)
        .Ref("ResNeed", &BreakDialog::ResNeed)
        .Ref("ResNeed1", &BreakDialog::ResNeed1)
        .Ref("ConfirmDialog", &BreakDialog::ConfirmDialog)
        .Ref("CloseButton", &BreakDialog::CloseButton);
}

void BreakDialog::Awake() {
    BindClick(ConfirmButton, this, &BreakDialog::OnClickConfirm);
    BindClick(CloseButton, this, &BreakDialog::Close);
}

// Shows the current star beside the next one. At star 2 the left side takes its bonus from row 2,
// while the right side shows 3 with the bonus, success rate and price of row 3. The caller must
// make sure a next star exists; BreakScrollItem does so by hiding its button at the top star.
void BreakDialog::Load(int zorbitKind) {
    kind = zorbitKind;
    TowerEndlessData& endless = TowerEndlessData::Instance();
    const int star = endless.GetStarLevel(kind);
    SetSprite(IconImage, PlayerData::GetTowerSpritePath(kind));
    SetText(NameText, PlayerData::GetZorbitName(kind).value_or(""));
    SetText(CurrentLevel, std::to_string(star));
    // Star 0 has no bonus to look up, so the text is "+0%" without reading a row.
    SetText(CurrentAddition, Percent(star > 0 ? endless.GetStarData(kind, star).attackBonus : 0));
    SetText(NextLevel, std::to_string(star + 1));
    const auto next = endless.GetStarData(kind, star + 1);
    SetText(Addition, Percent(next.attackBonus));
    SetText(SuccessRate, "成功率:" + std::to_string(next.successRate) + "%");
    SetText(ResNeed, std::to_string(next.stoneCost));
    SetText(ResNeed1, std::to_string(next.stoneCost));
}

// The attempt is settled by TryBreakthrough before anything is shown; the animation merely
// presents a result that already stands. Playing it differently or cutting it short does not
// change the outcome.
void BreakDialog::OnClickConfirm() {
    bool success = false;
    TowerEndlessData::Instance().TryBreakthrough(kind, success);
    const char* clip = success ? "success" : "fail";
    SoundManager::Instance().PlaySound("突破开始");
    // Blocks a second attempt while this one plays out. Fail turns the button back on; Success
    // closes the dialog instead.
    if (engine::Button* b = ConfirmButton.Get()) b->SetInteractable(false);
    engine::Animator* animator = Animation.Get();
    // The state is checked as well as the animator, because the animation is what later calls
    // Success or Fail. Without that check a missing state would leave the dialog waiting with its
    // button disabled.
    if (animator && animator->HasState(clip)) {
        animator->Play(clip);
        return;
    }
    if (success) {
        Success();
    } else {
        PlayFailSoundEffect();
        Fail();
    }
}

void BreakDialog::Success() {
    SoundManager::Instance().PlaySound("突破成功");
    if (SuccessConfirm* prefab = ConfirmDialog.Get()) {
        // The card is created beside the dialog, under the same parent, because Close destroys the
        // dialog right afterwards and would take a child card with it.
        engine::GameObject* card = engine::Instantiate(*prefab->gameObject(), gameObject()->parent());
        if (auto* confirm = card->GetComponent<SuccessConfirm>()) confirm->Load(kind);
        card->SetActive(true);
    }
    Close();
}

void BreakDialog::Fail() {
    if (engine::Button* b = ConfirmButton.Get()) b->SetInteractable(true);
    TipsManager::Instance().ShowTip("突破失败");
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // Compares the present balance with the price of the next star. With 50 stones left and a
    // price of 80, the button gives way to its cover; with 80 or more it stays for another try.
    if (PlayerData::Instance().BreakStone < endless.GetStarData(kind, endless.GetStarLevel(kind) + 1).stoneCost) {
        SetActive(ButtonCover, true);
        SetActive(ConfirmButton, false);
    }
}

void BreakDialog::PlayFailSoundEffect() { SoundManager::Instance().PlaySound("突破失败"); }

void BreakDialog::Close() {
    // The check makes a repeated call harmless, for example a tap on the close button after
    // Success has already closed the dialog.
    if (!IsDestroyed()) engine::Destroy(gameObject());
}
