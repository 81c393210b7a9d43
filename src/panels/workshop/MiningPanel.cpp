// MiningPanel: the mine's taps, the factory list and the coins waiting.
#include "panels/workshop/MiningPanel.h"

#include <algorithm>

#include "core/EventManager.h"
#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "economy/RuntimeFactoryData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/workshop/FactoryItem.h"
#include "panels/workshop/MineShopPanel.h"
#include "panels/workshop/WorkshopUi.h"
#include "ui/PrefabManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/LockedLook.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

// The page turns taps and the mine's events into animation, sound and texts, while the amounts
// come from the mine itself. Start subscribes, builds the factory items and fingers, draws the
// header and only then announces the page. After that, manual taps and automatic touches share the
// press animation and the gain label, and Update redraws the header when the waiting coins differ
// from the amount last shown. Closing and destruction both end the subscriptions.
void MiningPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("factoriesRoot", &MiningPanel::factoriesRoot)
        .Ref("outputText", &MiningPanel::outputText)
        .Ref("producedText", &MiningPanel::producedText)
        .Ref("collectBtn", &MiningPanel::collectBtn)
        .Ref("tapGainText", &MiningPanel::tapGainText)
        .Ref("shopBtn", &MiningPanel::shopBtn)
        .Ref("mine", &MiningPanel::mine)
        .Ref("fingersRoot", &MiningPanel::fingersRoot)
        .Ref("pfFinger", &MiningPanel::pfFinger);
}

void MiningPanel::Start() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_closeStartMainUI>(this, &MiningPanel::close),
        bus.Subscribe<EventType::UI_TapMine>(this, &MiningPanel::OnTapMine),
        bus.Subscribe<EventType::AutoTap>(this, &MiningPanel::OnAutoTap),
        bus.Subscribe<EventType::UI_RefreshUnlockFactory>(this, &MiningPanel::RefreshHeader),
        bus.Subscribe<EventType::UI_RefreshUnlockSlot>(this, &MiningPanel::OnRefreshSlot)};
    BindClick(collectBtn, this, &MiningPanel::OnClickCollect);
    BindClick(shopBtn, this, &MiningPanel::OnClickShop);
    // The locked look is set once here, so a shop that unlocks while the page exists keeps it
    // until the page is made again; OnClickShop asks for the current state itself.
    if (engine::Button* b = shopBtn.Get())
        ShowLockedLook(b->gameObject(), !DataManager::Instance().IsUnlocked(FunctionType::MineShop));
    SetText(tapGainText, "");
    BuildFactories();
    BuildFingers();
    RefreshHeader();
    // Raised last, so listeners find the factory items, fingers and header already in place.
    bus.Dispatch<EventType::OnEnterMiningPanel>();
}

void MiningPanel::BuildFactories() {
    engine::GameObject* root = factoriesRoot.Get();
    const Mining* mining = EconomyManager::Instance().mining();
    if (!root || !mining) {
        engine::Log::Warning("MiningPanel: no factory list or no mine; the page shows no factories");
        return;
    }
    // Items are created in the order the mine lists its factories, which is also their order under
    // the root. The first template without a FactoryItem ends the building, since the same
    // template would fail for the others too.
    for (const RuntimeFactoryData& factory : mining->Factories()) {
        engine::GameObject* entry = PrefabManager::Instance().Create(kItemTemplate, root);
        auto* item = entry ? entry->GetComponent<FactoryItem>() : nullptr;
        if (!item) {
            engine::Log::Error("MiningPanel: the template \"WorkShopItem\" gave no factory item");
            return;
        }
        // Load passes the id right after creation, before the item's first frame, where it begins
        // to follow events.
        item->Load(factory.id);
    }
    // Done once after all items are in, as each one adds to the height of the list.
    RebuildLayout(root);
}

// Works without a mine too, showing zeros and a disabled collect button. The waiting sum joins
// online production and coins from time away, and must be built the same way as in Update, or the
// comparison there would redraw the header every frame.
void MiningPanel::RefreshHeader() {
    const Mining* mining = EconomyManager::Instance().mining();
    const std::int64_t rate = mining ? mining->GetTotalOutput() : 0;
    const std::int64_t waiting = mining ? mining->Produced() + mining->AwayCoins() : 0;
    SetText(outputText, "总产量 " + WorkshopUi::PerHour(rate));
    SetText(producedText, "已产出 " + WorkshopUi::Coins(waiting));
    // Remembered for Update. The initial -1 cannot equal a real amount, so the first comparison
    // can't mistake an undrawn header for a current one.
    m_shownWaiting = waiting;
    if (engine::Button* b = collectBtn.Get()) b->SetInteractable(waiting > 0);
}

// Even k stands on the right, odd k on the left, and each pair shares a height. For k = 13 the
// side is -1 and the place 6, so column 1, row 1, giving (-162, 40). Places repeat after 20
// fingers: k = 20 lands on k = 0 at (120, 80).
engine::Vec2 MiningPanel::FingerPosition(int k) {
    const float side = k % 2 == 0 ? 1.0f : -1.0f;
    const int place = (k / 2) % 10;
    const int column = place / 5;
    const int row = place % 5;
    return {side * (120.0f + 42.0f * static_cast<float>(column)), 80.0f - 40.0f * static_cast<float>(row)};
}

void MiningPanel::BuildFingers() {
    engine::GameObject* root = fingersRoot.Get();
    engine::GameObject* prefab = pfFinger.Get();
    if (!root || !prefab) return;
    // Capped at 20 because FingerPosition has only 20 distinct places; more fingers would lie on
    // top of each other.
    const int count = std::min(Mining::FingerCount(), 20);
    for (int k = 0; k < count; ++k) {
        engine::GameObject* finger = engine::Instantiate(*prefab, root);
        const engine::Vec2 at = FingerPosition(k);
        finger->transform().SetLocalPosition(at);
        // Each points at the mine: leftwards on its right, rightwards on its left.
        SetSprite(finger->GetComponent<engine::Image>(), at.x > 0 ? "image/workshop/fingerLeft" : "image/workshop/fingerRight");
        // The prefab is kept inactive, so each copy has to be switched on, here after it has its
        // place and picture.
        finger->SetActive(true);
        // The index in this list equals k in FingerPosition, which OnAutoTap relies on to find a
        // finger's home.
        m_fingers.emplace_back(finger);
    }
}

void MiningPanel::PressMine() {
    engine::GameObject* picture = mine.Get();
    if (!picture) return;
    // A new tap starts the press again from the mine's own size.
    engine::Tweens::Kill(picture);
    picture->transform().SetLocalScale({1.0f, 1.0f});
    // Scales from 1 to 0.92 and back in 0.06 seconds each way, 0.12 in all.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::ScaleTo(picture, kPressedScale, kPressSeconds))
        .Append(engine::Tweens::ScaleTo(picture, 1.0f, kPressSeconds));
}

// A touch that paid nothing leaves an earlier gain and its remaining time alone. A paying one
// replaces the text, without adding the amounts up, and restarts the second for which it stays.
void MiningPanel::ShowGain(std::int64_t coins) {
    if (coins <= 0) return;
    SetText(tapGainText, "+" + WorkshopUi::Coins(coins));
    m_gainShown = true;
    m_sinceGain = 0.0f;
}

// The place of the tap is not used. Sound, press and TutorialTap follow even without a mine, and
// TutorialTap comes last so that its listeners run after the tap has been counted.
void MiningPanel::OnTapMine(engine::Vec2) {
    Mining* mining = EconomyManager::Instance().mining();
    const std::int64_t coins = mining ? mining->TapMine() : 0;
    SoundManager::Instance().PlaySound(kTapSound);
    PressMine();
    ShowGain(coins);
    EventManager::Instance().Dispatch<EventType::TutorialTap>();
}

// Only shows a touch: the mine is read through a const pointer and nothing is paid here. With no
// fingers built, the animation and sound are skipped but the gain and header are still updated.
void MiningPanel::OnAutoTap() {
    const Mining* mining = EconomyManager::Instance().mining();
    if (!m_fingers.empty()) {
        // The fingers take turns, as the mine counts their touches.
        const std::size_t k = m_nextFinger % m_fingers.size();
        m_nextFinger = k + 1;
        if (engine::GameObject* finger = m_fingers[k].Get()) {
            const engine::Vec2 home = FingerPosition(static_cast<int>(k));
            // Stops a stroke still running and puts the finger back home; otherwise two movements
            // could compete for its position.
            engine::Tweens::Kill(finger);
            finger->transform().SetLocalPosition(home);
            // The reach points towards the centre from either side: a finger at 120 moves to 106
            // and back, one at -120 to -106.
            const float reach = home.x > 0 ? -14.0f : 14.0f;
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::MoveLocalX(finger, home.x + reach, kPressSeconds))
                .Append(engine::Tweens::MoveLocalX(finger, home.x, kPressSeconds));
        }
        SoundManager::Instance().PlaySound(kTapSound);
        PressMine();
    }
    ShowGain(mining ? mining->FingerTouchCoins() : 0);
    RefreshHeader();
}

// Compares the waiting coins each frame but builds strings only on a change. A change in the
// hourly rate alone is not noticed here; that arrives through the factory and slot events.
// Unscaled time lets the gain label expire even while the game is paused.
void MiningPanel::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // The coins waiting change with the mine's clock; the texts are made again only then.
    if (const Mining* mining = EconomyManager::Instance().mining();
        mining && mining->Produced() + mining->AwayCoins() != m_shownWaiting)
        RefreshHeader();
    if (!m_gainShown) return;
    m_sinceGain += dt;
    if (m_sinceGain < kGainLabelSeconds) return;
    SetText(tapGainText, "");
    m_gainShown = false;
}

// The factory passed with the event is ignored because the header shows totals over all of them.
void MiningPanel::OnRefreshSlot(RuntimeFactoryData) { RefreshHeader(); }

void MiningPanel::OnClickCollect() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Mining* mining = EconomyManager::Instance().mining();
    const std::int64_t paid = mining ? mining->CollectProduced() : 0;
    if (paid > 0) TipsManager::Instance().ShowTip("获得" + WorkshopUi::Coins(paid) + "金币");
    else TipsManager::Instance().ShowTip("暂无可收取的金币");
    // Redraws at once, so the collect button is disabled as soon as nothing is left to collect.
    RefreshHeader();
}

void MiningPanel::OnClickShop() {
    SoundManager::Instance().PlaySound(kButtonSound);
    if (!DataManager::Instance().IsUnlocked(FunctionType::MineShop)) {
        TipsManager::Instance().ShowTip(kShopLockedTip);
        return;
    }
    UIManager::Instance().OpenUI(MineShopPanel::kName, nullptr, {});
}

void MiningPanel::Unsubscribe() { m_subscriptions.Clear(); }

// Ends the subscriptions before asking for destruction, so no further event reaches a page on its
// way out. OnDestroy clears them again, which covers a page destroyed without this event.
void MiningPanel::close() {
    Unsubscribe();
    if (!IsDestroyed()) engine::Destroy(gameObject());
}

void MiningPanel::OnDestroy() { Unsubscribe(); }
