// Text widgets: one-line labels, shadowed labels, amount labels and the long press.
#include "ui/widgets/TextWidgets.h"

#include <vector>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/crypto/Utf8.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"

namespace {
using Core::Events::EventManager;
using Core::Events::EventType;
}  // namespace

// --- ShowOnOneLine ---

void ShowOnOneLine(engine::Text& label, const std::string& text) {
    // The label must hold the text before it is measured, as preferredWidth is asked of the label
    // and not of a string.
    label.SetText(text);
    const engine::RectTransform* rect = label.rectTransform();
    const float width = rect ? rect->rect().width : 0.0f;
    // A label without a usable width keeps the whole text, since there is nothing to fit it to.
    if (width <= 0.0f || label.preferredWidth() <= width) return;
    // Cut at code point boundaries, never inside a character's bytes.
    std::vector<std::size_t> starts;
    // Holds the byte offset of each character's first byte. For a one-byte character followed by a
    // two-byte one the offsets are 0 and 1.
    for (std::size_t i = 0; i < text.size(); i += engine::Utf8::At(text, i).length) starts.push_back(i);
    static constexpr const char* kEllipsis = "…";
    // Tries the longest cut first and measures again each time: "abcd" is tried as "abc…", "ab…",
    // "a…" and "…". The last one stays even if it is too wide. The decrement inside the test lets
    // the unsigned counter reach 0 without wrapping in the body.
    for (std::size_t n = starts.size(); n-- > 0;) {
        label.SetText(text.substr(0, starts[n]) + kEllipsis);
        if (label.preferredWidth() <= width) return;
    }
}

// --- ShadowedText ---

void ShadowedText::Describe(engine::ComponentDescriptor& d) {
    d.Ref("_textComponent", &ShadowedText::_textComponent).Ref("_shadowComponent", &ShadowedText::_shadowComponent);
}

void ShadowedText::SetText(std::string text) {
    // From here on the member is the source for both labels, because the parameter has been moved
    // from.
    _text = std::move(text);
    if (auto* t = _textComponent.Get()) t->SetText(_text);
    if (auto* s = _shadowComponent.Get()) s->SetText(_text);
}

// --- GoldText ---

void GoldText::Describe(engine::ComponentDescriptor& d) {
    d.Field("showButton", &GoldText::showButton).Ref("goldText", &GoldText::goldText).Ref("addGoldBtn", &GoldText::addGoldBtn);
}

void GoldText::Start() {
    if (engine::GameObject* button = addGoldBtn.Get()) button->SetActive(showButton);
    // Shows the amount at once; otherwise the label would keep its template text until the first
    // coin event.
    RefreshText();
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_OnCoinUpdate>(this, &GoldText::RefreshText),
        bus.Subscribe<EventType::UI_showGolde>(this, &GoldText::showGolde)};
}

void GoldText::OnDestroy() { m_subscriptions.Clear(); }

void GoldText::RefreshText() {
    if (auto* label = goldText.Get()) label->SetText(BigNumber::Format(BigInteger(PlayerData::Instance().Coin)));
}

void GoldText::showGolde(bool show) {
    // The label is refreshed on hiding as well as on showing, so the amount is current whichever
    // way the object is switched.
    gameObject()->SetActive(show);
    RefreshText();
}

// --- KJGoldText ---

void KJGoldText::Describe(engine::ComponentDescriptor& d) { d.Ref("goldText", &KJGoldText::goldText); }

// Subscribes before hiding its own object and unsubscribes only in OnDestroy, so the
// UI_showKJGolde event can still reach it while it is hidden.
void KJGoldText::Start() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_On_KJ_CoinUpdate>(this, &KJGoldText::RefreshText),
        bus.Subscribe<EventType::UI_showKJGolde>(this, &KJGoldText::showKJGolde)};
    RefreshText();
    // Hidden until a screen that prices in tech coins puts it in the coins' place.
    gameObject()->SetActive(false);
}

void KJGoldText::OnDestroy() { m_subscriptions.Clear(); }

void KJGoldText::RefreshText() {
    if (auto* label = goldText.Get()) label->SetText(BigNumber::Format(PlayerData::Instance().TechCoin));
}

void KJGoldText::showKJGolde(bool show) {
    gameObject()->SetActive(show);
    RefreshText();
}

// --- JinjieBtn ---

void JinjieBtn::Describe(engine::ComponentDescriptor& d) { d.Ref("tenBtn", &JinjieBtn::tenBtn); }

// Clears whatever press state the template may have brought along.
void JinjieBtn::Start() {
    isChangya = false;
    isPressed = false;
    times = 0.0f;
}

void JinjieBtn::OnPointerDown(engine::PointerEventData&) {
    // A second press while one is timed does not restart the time.
    if (!isPressed) times = kLongPressSeconds;
    isPressed = true;
}

// A release before the time runs out cancels the long press. isChangya is left as it is, so the
// tap that follows the release can still read it.
void JinjieBtn::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
    times = 0.0f;
}

// Counts down while the button is held. At 0.15 s a frame the 0.4 s go to 0.25, 0.10 and -0.05, so
// the third update reveals the button.
void JinjieBtn::Update() {
    if (!isPressed) return;
    times -= engine::Time::deltaTime();
    if (times > 0.0f) return;
    isChangya = true;
    // Ends the timing, so holding on does not reveal the button again; a new press is needed.
    isPressed = false;
    // ITenUpButton is not a component type, so each component is tested by a cast. The first live
    // one that implements it is shown and the rest are passed over.
    if (engine::GameObject* target = tenBtn.Get())
        for (const auto& c : target->components())
            if (auto* button = dynamic_cast<ITenUpButton*>(c.get()); button && !c->IsDestroyed()) {
                button->Show();
                break;
            }
}
