// Text widgets of the screen templates: a label drawn as text and shadow with one string,
// the player's coin and tech-coin amounts, and the long press of the upgrade buttons.
#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class ComponentDescriptor;
class Text;
}

// Shows `text` on one line of the label: a text wider than the label is cut after the last
// character that still fits with "…" (a player's name on a leaderboard row).
void ShowOnOneLine(engine::Text& label, const std::string& text);

// Two labels that always carry the same string: the main text and its shadow (whose offset
// and colour are the shadow label's own template settings).
class ShadowedText : public engine::Component {
public:
    engine::Ref<engine::Text> _textComponent;
    engine::Ref<engine::Text> _shadowComponent;

    const std::string& Text() const { return _text; }
    // Stores the string, then sets it on the main text, then on the shadow.
    void SetText(std::string text);

    static void Describe(engine::ComponentDescriptor& d);

private:
    std::string _text;
};

// The player's coins through BigNumber.Format, with an optional add-coins button.
// UI_showGolde(false) hides it (it stays subscribed), UI_showGolde(true) shows it again.
class GoldText : public engine::Component {
public:
    bool showButton = false;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::GameObject> addGoldBtn;

    void RefreshText();
    void showGolde(bool show);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Core::Events::Subscriptions m_subscriptions;
};

// The player's tech coins through BigNumber.Format, shown from the start beside the coins:
// the header has a row for each, and pages other than the tech page price in tech coins too.
// UI_showKJGolde(false) hides it, UI_showKJGolde(true) shows it again.
class KJGoldText : public engine::Component {
public:
    engine::Ref<engine::Text> goldText;

    void RefreshText();
    void showKJGolde(bool show);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Core::Events::Subscriptions m_subscriptions;
};

// What the long press reveals: the advancement item's ten-times upgrade button
// (JinJieUpTenBtn) implements it.
class ITenUpButton {
public:
    virtual ~ITenUpButton() = default;
    virtual void Show() = 0;
};

// Holding an upgrade button 0.4 s reveals the ten-times button once and sets isChangya, so
// that the tap its release produces is ignored (the item's tap handlers clear it).
class JinjieBtn : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float kLongPressSeconds = 0.4f;

    bool isPressed = false;
    float times = 0.0f;
    // The object carrying the ten-times button (a component implementing ITenUpButton).
    engine::Ref<engine::GameObject> tenBtn;
    bool isChangya = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void Update() override;
};
