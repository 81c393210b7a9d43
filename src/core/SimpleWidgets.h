// Screen objects built in code for the few screens that exist before the panel templates: the
// loading scene and the advert overlay. Every object is a UI object (RectTransform) with the
// name given, so tests and the game find its parts by path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Placement in the parent's rect: anchors (fractions), then the offset and size in canvas units
// (a stretched axis takes sizeDelta, so 0 fills it).
struct WidgetRect {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100.0f, 100.0f};

    static WidgetRect Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
    static WidgetRect At(float x, float y, float width, float height) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}}; }
};

namespace SimpleWidgets {

// A root object with a screen-space Canvas drawn at `sortingOrder` and a scaler for the
// 750×1334 reference screen (portrait, matched by width).
engine::GameObject* MakeCanvas(std::string name, int sortingOrder);
engine::GameObject* MakeObject(engine::GameObject* parent, std::string name, const WidgetRect& rect);
// A plain colour quad; raycast target when it must stop touches behind it.
engine::Image* MakeImage(engine::GameObject* parent, std::string name, const WidgetRect& rect, engine::Color color,
                         bool raycastTarget = false);
engine::Text* MakeText(engine::GameObject* parent, std::string name, const WidgetRect& rect, std::string text,
                       int fontSize, engine::Color color = engine::Color::White());
// A button with a background image and a label child named "Text".
engine::Button* MakeButton(engine::GameObject* parent, std::string name, const WidgetRect& rect, std::string label);

}  // namespace SimpleWidgets

// The least modal dialog: a dimmed full-screen blocker under a box holding a message and a row
// of buttons. Starts hidden. Warning: a stand-in until the panel framework's hint boxes come.
class SimpleDialog : public engine::Component {
public:
    struct ButtonSpec {
        std::string name;   // the button object's name ("confirmBtn")
        std::string label;  // its text ("重试")
    };

    // Builds the dialog under `parent`: "<name>/Box/<messageName>" and "<name>/Box/<button>".
    static SimpleDialog* Create(engine::GameObject* parent, std::string name, std::string messageName,
                                std::string message, const std::vector<ButtonSpec>& buttons);

    engine::Text* message() const;
    engine::Button* button(std::string_view name) const;

    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    bool isShown() const { return gameObject()->activeSelf(); }

private:
    engine::Ref<engine::Text> m_message;
    std::vector<engine::Ref<engine::Button>> m_buttons;
};
