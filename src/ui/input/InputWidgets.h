// Small input components of the screen templates: a filter for a text field, a cover that
// hides itself and passes its click to the objects below, a parameterless click event, and
// the tag that decides which objects below a cover take its click.
#pragma once

#include <array>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class ComponentDescriptor;
class InputField;
}

// The engine's objects carry no tag; this component gives one. An object without it is
// "Untagged".
class ObjectTag : public engine::Component {
public:
    static constexpr const char* kUntagged = "Untagged";
    std::string tag = kUntagged;

    static const std::string& Of(const engine::GameObject* object);
    static void Describe(engine::ComponentDescriptor& d);
};

// On a text input field: when the player ends editing, trims the text, removes the
// characters players may not use in names and keeps at most 7 characters (UTF-16 units).
class InputRestriction : public engine::Component {
public:
    static constexpr std::size_t kMaxLength = 7;

    engine::Ref<engine::InputField> inputField;
    // In their stored order: "-[]=@#$%_?*", BEL, BS, FF, HT, VT, '"', '&', '<', '>', '\'',
    // LF, CR, '\\', SUB, NUL.
    std::array<char, 26> invalidChars;

    InputRestriction();
    void OnEndEdit(std::string text);
    // The filter alone (the player panel's name check uses the same set).
    static std::string Filter(std::string_view text);
    static const std::array<char, 26>& InvalidChars();

    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override;
};

// A full-area cover that disappears on the first tap and passes the tap on to every object
// below it that bears the cover's own tag (submit first, then click).
class touchHide : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class HandlerKind { Submit, PointerClick };

    void OnPointerClick(engine::PointerEventData& e) override;
    void PassEvent(engine::PointerEventData& e, HandlerKind kind);

    static void Describe(engine::ComponentDescriptor& d) {}
};

// A click event without arguments, for components that raise their own click (a field
// named OnClick, made with the component).
using ClickEvent = engine::UiEvent<>;
