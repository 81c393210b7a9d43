// The handbook: list, entries and the detail dialog with its two unlocks.
#include "panels/progression/HandBook.h"

#include <any>
#include <cstdio>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/redPotMono.h"
#include "services/AdManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {
// The picture of a Zorbit not reached yet: its tile's outline in black. Any lighter shade
// leaves its number and colour showing under the "?".
const engine::Color kSilhouette{0.0f, 0.0f, 0.0f, 1.0f};

// Number of Zorbits granted with a picture unlock, by coins or by advert. The tip in
// ScheduleZorbitTip spells out its own 10, so the two have to change together.
constexpr int kZorbitsPerUnlock = 10;

// Parses the price from the table's text. A text that is not a number counts as 0, which the
// balance check in OnClickUnlock lets through.
BigInteger UnlockCost(const Table_zorbitStatic::Data& record) {
    BigInteger cost;
    if (!BigInteger::TryParse(record.unlockPrice, cost)) cost = 0;
    return cost;
}

}  // namespace

// --- HandbookItem ---

void HandbookItem::Describe(engine::ComponentDescriptor& d) {
    d.Ref("icon", &HandbookItem::icon)
        .Ref("nameText", &HandbookItem::nameText)
        .Ref("mask", &HandbookItem::mask)
        .Ref("isUnlock", &HandbookItem::isUnlock)
        .Ref("redPot", &HandbookItem::redPot)
        .Ref("itemBtn", &HandbookItem::itemBtn);
}

// Pads the level to at least two digits, as the picture names expect: 7 gives "07", 12 gives "12"
// and 120 stays "120". The buffer has room for any 32-bit int with its sign and terminator.
std::string HandbookItem::TowerPicturePath(int level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", level);
    return std::string(kTowerFolder) + "/" + digits;
}

// Fills the entry by comparing its id with the highest level reached. With level 5 reached, entry
// 5 shows its picture, plus the unlock mark if its photo is still locked, while entry 6 is masked
// and drawn as a silhouette.
void HandbookItem::Load(const Table_zorbitStatic::Data& record) {
    const int reached = TowerEndlessData::Instance().GetBaseTowerLevel();
    zorbitData = record;
    SetText(nameText, record.name);
    SetActive(mask, reached < record.id);
    SetActive(isUnlock, reached >= record.id && !PlayerData::Instance().IsPhotoUnlocked(record.id));
    // Kept as a member because OnClickItem hands the same sprite to the dialog.
    towerSprite = LoadSprite(TowerPicturePath(record.id));
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(towerSprite);
        // A Zorbit not reached yet is a dark shape under its "?": its number stays a secret.
        image->SetColor(reached < record.id ? kSilhouette : engine::Color::White());
    }
    // A reloaded item is wired already.
    if (!m_onRefreshUnlock.Connected()) {
        m_onRefreshUnlock =
            EventManager::Instance().Subscribe<EventType::UI_RefreshUnlockPicture>(this, &HandbookItem::RefreshUnlock);
        BindClick(itemBtn, this, &HandbookItem::OnClickItem);
    }
    if (redPotMono* dot = redPot.Get()) {
        // The red dot is known by its object's name, so the name is set before init. Entry 5
        // becomes "HandbookItem_4"; OnClickItem builds the same key to clear it, so both places
        // must use id - 1.
        dot->gameObject()->SetName("HandbookItem_" + std::to_string(record.id - 1));
        dot->init();
        dot->gameObject()->SetActive(reached >= record.id);
    }
}

// The event names no entry, so each one checks its own id again and hides its mark if its photo
// has been unlocked.
void HandbookItem::RefreshUnlock() {
    const bool reached = TowerEndlessData::Instance().GetBaseTowerLevel() >= zorbitData.id;
    SetActive(isUnlock, reached && !PlayerData::Instance().IsPhotoUnlocked(zorbitData.id));
}

void HandbookItem::OnClickItem() {
    // A masked entry is a Zorbit not reached yet: nothing to show or unlock.
    if (TowerEndlessData::Instance().GetBaseTowerLevel() < zorbitData.id) return;
    PlayerData& player = PlayerData::Instance();
    // The order and the exact types matter: HandBookDialog::OnUIOpen reads record, tile sprite and
    // photo sprite by position with any_cast, and skips a value of another type without an error.
    UIArgs args{zorbitData, towerSprite, LoadSprite(player.getPlayerPhotoPath(zorbitData.id))};
    UIManager::Instance().OpenUI("HandBookDialog", nullptr, std::move(args));
    player.DecRedDot("HandbookItem_" + std::to_string(zorbitData.id - 1));
}

// Ends the subscription made in Load, so a destroyed entry is not called on the next unlock.
void HandbookItem::OnDestroy() { m_onRefreshUnlock.Disconnect(); }

// --- HandBook ---

void HandBook::Describe(engine::ComponentDescriptor& d) {
    d.Ref("content", &HandBook::content).Ref("pfBookItem", &HandBook::pfBookItem);
}

// Creates the list once, from the table. Without the template or the container it stays empty.
void HandBook::Start() {
    HandbookItem* prefab = pfBookItem.Get();
    if (!prefab || !content.Get()) return;
    for (const auto& [level, record] : Table_zorbitStatic::Rows()) {
        // Lists what has been reached plus one entry to come: at level 5 the entries run up to id
        // 6, the last one masked. Leaving the loop at the first larger id relies on the rows
        // coming in ascending order.
        if (record.id > TowerEndlessData::Instance().GetBaseTowerLevel() + 1) break;
        engine::GameObject* entry = engine::Instantiate(*prefab->gameObject(), content.Get());
        // Activated explicitly, since a copy takes over the template's active state.
        entry->SetActive(true);
        if (auto* item = entry->GetComponent<HandbookItem>()) item->Load(record);
    }
}

// --- HandBookDialog ---

void HandBookDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("nameText", &HandBookDialog::nameText)
        .Ref("icon", &HandBookDialog::icon)
        .Ref("icon1", &HandBookDialog::icon1)
        .Ref("info1", &HandBookDialog::info1)
        .Ref("info2", &HandBookDialog::info2)
        .Ref("description", &HandBookDialog::description)
        .Ref("buttons", &HandBookDialog::buttons)
        .Ref("cover", &HandBookDialog::cover)
        .Ref("needRes", &HandBookDialog::needRes)
        .Ref("tips", &HandBookDialog::tips)
        .Ref("GetButton", &HandBookDialog::GetButton)
        .Ref("unlockBtn", &HandBookDialog::unlockBtn)
        .Ref("unlockAdBtn", &HandBookDialog::unlockAdBtn)
        .Ref("closeBtn", &HandBookDialog::closeBtn);
}

void HandBookDialog::OnUICreate() {
    BindClick(unlockBtn, this, &HandBookDialog::OnClickUnlock);
    BindClick(unlockAdBtn, this, &HandBookDialog::OnClickUnlockAd);
    if (engine::Button* b = closeBtn.Get())
        b->onClick.AddListener([self = engine::Ref<HandBookDialog>(this)] {
            if (HandBookDialog* dialog = self.Get()) dialog->Close(true);
        });
}

// Fills the dialog from the arguments HandbookItem packed, then chooses between the unlock buttons
// and the note for a photo already unlocked.
void HandBookDialog::OnUIOpen(UICallback, UIArgs args) {
    SoundManager::Instance().PlaySound(kButtonSound);
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    // The sprites are read only when all three arguments are there, the record below even when it
    // comes alone. The pointer form of any_cast gives null on a wrong type instead of throwing, so
    // the old picture or record then stays.
    if (args.size() >= 3) {
        if (const auto* s = std::any_cast<SpritePtr>(&args[1]); s && icon.Get()) icon.Get()->SetSprite(*s);
        if (const auto* s = std::any_cast<SpritePtr>(&args[2]); s && icon1.Get()) icon1.Get()->SetSprite(*s);
    }
    if (!args.empty())
        if (const auto* record = std::any_cast<Table_zorbitStatic::Data>(&args[0])) zorbitData = *record;
    SetText(nameText, zorbitData.name);
    SetText(info1, "形态：" + zorbitData.form);
    SetText(info2, "职业：" + zorbitData.profession);
    SetText(description, zorbitData.desc);
    // These branches switch objects in one direction only and build on the state the dialog has
    // when it opens: buttons visible, tips and cover hidden.
    if (PlayerData::Instance().IsPhotoUnlocked(zorbitData.id)) {
        SetActive(buttons, false);
        SetActive(tips, true);
    } else {
        const BigInteger cost = UnlockCost(zorbitData);
        SetText(needRes, BigNumber::Format(cost));
        // Darkens the button when the coins fall short; a balance equal to the price is enough.
        // This is display only, and OnClickUnlock compares again.
        if (PlayerData::Instance().TechCoin < cost) SetActive(cover, true);
    }
    AdManager::Instance().LoadRewardVideo(AdType::Picture);
    // Done after the price is written, because the new text can change the width the button's
    // first child has to fit.
    if (engine::Button* b = GetButton.Get()) RebuildLayout(ChildAt(b->gameObject(), 0));
}

void HandBookDialog::ScheduleZorbitTip() const {
    // The timer manager's own call: the tip comes after the dialog has closed.
    const std::string name = PlayerData::GetZorbitName(1).value_or("");
    // The name is captured by value and the dialog not at all, because both callers close the
    // dialog well before the 300 milliseconds are over.
    TimerManager::Instance().DelayExecByMs(300.0f, [name](TimerArgs&) {
        TipsManager::Instance().ShowTip("获得" + name + "X 10");
    });
}

// Unlocks the photo for coins. The price is worked out again from the record and checked against
// the present balance, so a balance that changed since opening is respected.
void HandBookDialog::OnClickUnlock() {
    PlayerData& player = PlayerData::Instance();
    const BigInteger cost = UnlockCost(zorbitData);
    // The cover only darkens the button (it is the button's child, so a tap on it still
    // presses the button): the balance is what decides.
    if (player.TechCoin < cost) {
        SoundManager::Instance().PlaySound(kButtonSound);
        TipsManager::Instance().ShowTip(kTechCoinShortTip);
        return;
    }
    SoundManager::Instance().PlaySound(kRewardSound);
    player.SubTechCoin(cost);
    player.UnlockPhoto(zorbitData.id, true, false);
    // Sent after UnlockPhoto, because the entries respond by asking IsPhotoUnlocked again; sent
    // earlier, they would keep their unlock mark.
    EventManager::Instance().Dispatch<EventType::UI_RefreshUnlockPicture>();
    ScheduleZorbitTip();
    // Adds to type 1, the same type whose name ScheduleZorbitTip shows, so a change of type has to
    // be made in both.
    player.AddPopulation(kZorbitsPerUnlock, 1, false);
    // Saved once payment, unlock and bonus are all applied, so the checkpoint holds the complete
    // exchange.
    SaveDataManager::Checkpoint();
    Close(true);
}

// The other way to the same unlock: an advert takes the place of the coins. Nothing is granted
// here; that waits for the reward callback.
void HandBookDialog::OnClickUnlockAd() {
    SoundManager::Instance().PlaySound(kRewardSound);
    AdManager& ads = AdManager::Instance();
    ads.rewardCallback = [self = engine::Ref<HandBookDialog>(this)] {
        if (HandBookDialog* dialog = self.Get()) dialog->OnUnlockAdRewarded();
    };
    ads.ShowRewardVideo();
}

// Grants the same photo and bonus as OnClickUnlock but takes no coins. Here too the unlock
// precedes the event, and the checkpoint follows all the changes.
void HandBookDialog::OnUnlockAdRewarded() {
    ScheduleZorbitTip();
    PlayerData& player = PlayerData::Instance();
    player.UnlockPhoto(zorbitData.id, true, false);
    player.AddPopulation(kZorbitsPerUnlock, 1, false);
    EventManager::Instance().Dispatch<EventType::UI_RefreshUnlockPicture>();
    SaveDataManager::Checkpoint();
    Close(true);
}

// Clears the advert callbacks before the base class closes the dialog, so that a reward callback
// left over from it does not linger in the shared manager.
void HandBookDialog::Close(bool flag) {
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
