/*
 * Covers the screen with a countdown panel in place of a rewarded video and reports back through
 * two callbacks. Open builds the widgets and hands over the callbacks, Update counts down and
 * reports the reward once at zero, and Close removes the panel and reports the closing. Earning
 * the reward does not close the panel; closing before zero gives up the reward.
 */
#include "services/AdvertOverlay.h"

#include <cmath>
#include <string>

#include "core/SimpleWidgets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentType.h"
#include "engine/object/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The game's one close button, at the top right corner.
engine::Button* MakeCloseButton(engine::GameObject* parent) {
    const auto look = engine::Resources::Load<engine::Template>(AdvertOverlay::kCloseTemplatePath);
    engine::GameObject* object = look ? engine::Instantiate(*look, parent) : nullptr;
    // Without the template a plain button with the same object name and corner is made, so the
    // panel can still be closed.
    if (!object) return SimpleWidgets::MakeButton(parent, "CloseButton", {{1, 1}, {1, 1}, {-90, -90}, {120, 120}}, "关闭");
    object->SetName("CloseButton");
    if (engine::RectTransform* rt = object->rectTransform()) {
        rt->SetAnchorMin({1, 1});
        rt->SetAnchorMax({1, 1});
        // The anchors sit on the parent's top right corner, so negative offsets move the button
        // inwards.
        rt->SetAnchoredPosition({-70, -70});
        rt->SetSizeDelta({96, 96});
    }
    return object->GetComponent<engine::Button>();
}

}  // namespace

AdvertOverlay* AdvertOverlay::Open(const char* useName, double lengthSeconds, std::function<void()> onRewarded,
                                   std::function<void()> onClosed) {
    using namespace SimpleWidgets;
    engine::GameObject* root = MakeCanvas(kObjectName, kSortingOrder);
    // A scene change would otherwise remove the panel before Close could report the closing.
    engine::DontDestroyOnLoad(root);
    engine::Image* panel = MakeImage(root, "Panel", WidgetRect::Fill(), engine::Color{0.03f, 0.03f, 0.05f, 0.96f}, true);
    // The advert's use is the game's own name for it: logged, not shown to the player.
    engine::Log::Info(std::string("advert stand-in for ") + useName);
    MakeText(panel->gameObject(), "Title", WidgetRect::At(0, 200, 700, 120), "广告", 44);
    MakeText(panel->gameObject(), "Hint", WidgetRect::At(0, -150, 700, 80), "看完广告即可获得奖励", 30);
    engine::Text* countdown = MakeText(panel->gameObject(), "Countdown", WidgetRect::At(0, 0, 700, 160), "", 64);
    engine::Button* close = MakeCloseButton(panel->gameObject());

    auto* overlay = root->AddComponent<AdvertOverlay>();
    // Zero, a negative length and NaN all become 0, and the reward then comes with the first
    // Update.
    overlay->m_remaining = lengthSeconds > 0.0 ? lengthSeconds : 0.0;
    overlay->m_onRewarded = std::move(onRewarded);
    overlay->m_onClosed = std::move(onClosed);
    overlay->m_countdown = engine::Ref<engine::Text>(countdown);
    overlay->m_closeButton = engine::Ref<engine::Button>(close);
    close->onClick.AddListener(overlay, &AdvertOverlay::Close);
    overlay->ShowCountdown();
    return overlay;
}

void AdvertOverlay::Update() {
    if (m_rewarded || m_closed) return;
    // Real time: the advert plays on whatever the game's own clock does.
    m_remaining -= engine::Time::unscaledDeltaTime();
    if (m_remaining <= 0.0) {
        m_remaining = 0.0;
        // Set before the callback, so the reward is reported once and later frames return early.
        m_rewarded = true;
        if (m_onRewarded) m_onRewarded();
    }
    ShowCountdown();
}

void AdvertOverlay::ShowCountdown() {
    engine::Text* text = m_countdown.Get();
    if (!text) return;
    // Rounded up, so 4.2 seconds left reads 5 and the last fraction reads 1, never 0.
    if (m_rewarded || m_remaining <= 0.0) text->SetText("奖励已获得");
    else text->SetText(std::to_string(static_cast<int>(std::ceil(m_remaining))) + " 秒后获得奖励");
}

void AdvertOverlay::Close() {
    if (m_closed) return;
    m_closed = true;
    // Moved to a local so it outlives the destroyed overlay's state. It runs last, when the panel
    // is already marked closed and a second Close does nothing.
    auto onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    m_onRewarded = nullptr;
    engine::Destroy(gameObject());
    if (onClosed) onClosed();
}

engine::Button* AdvertOverlay::closeButton() const { return m_closeButton.Get(); }
