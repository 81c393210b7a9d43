/*
 * Builds small UI trees in layers: MakeObject creates and places a rectangle, MakeImage and
 * MakeText add a graphic to one, and MakeButton combines the two. SimpleDialog::Create stacks
 * these into a blocker, a box, a message and a row of buttons, and keeps references to the text
 * and buttons for later lookup. The image, text and button makers return the component, whose
 * gameObject() serves as parent for the next layer. No click handlers are attached here.
 */
#include "core/SimpleWidgets.h"

#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace SimpleWidgets {

engine::GameObject* MakeCanvas(std::string name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::CreateUI(std::move(name));
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({750.0f, 1334.0f});
    // At 0 only the width sets the scale, so a screen 1500 wide gives 2 whatever its height.
    scaler->SetMatchWidthOrHeight(0.0f);
    return root;
}

engine::GameObject* MakeObject(engine::GameObject* parent, std::string name, const WidgetRect& rect) {
    engine::GameObject* object = engine::GameObject::CreateUI(std::move(name), parent);
    engine::RectTransform* rt = object->rectTransform();
    rt->SetAnchorMin(rect.anchorMin);
    rt->SetAnchorMax(rect.anchorMax);
    rt->SetAnchoredPosition(rect.position);
    rt->SetSizeDelta(rect.size);
    return object;
}

engine::Image* MakeImage(engine::GameObject* parent, std::string name, const WidgetRect& rect, engine::Color color,
                         bool raycastTarget) {
    auto* image = MakeObject(parent, std::move(name), rect)->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text* MakeText(engine::GameObject* parent, std::string name, const WidgetRect& rect, std::string text,
                       int fontSize, engine::Color color) {
    auto* label = MakeObject(parent, std::move(name), rect)->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels take no raycasts, so a touch on a button's text lands on the background image behind
    // it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(engine::GameObject* parent, std::string name, const WidgetRect& rect, std::string label) {
    // The given name goes to the background's object, which also carries the Button;
    // SimpleDialog::button compares against that name.
    engine::Image* background = MakeImage(parent, std::move(name), rect, engine::Color{0.2f, 0.55f, 0.95f, 1.0f}, true);
    auto* button = background->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    MakeText(background->gameObject(), "Text", WidgetRect::Fill(), std::move(label), 34);
    return button;
}

}  // namespace SimpleWidgets

SimpleDialog* SimpleDialog::Create(engine::GameObject* parent, std::string name, std::string messageName,
                                   std::string message, const std::vector<ButtonSpec>& buttons) {
    using namespace SimpleWidgets;
    // The blocker stops touches from reaching the screen behind the dialog.
    engine::Image* blocker = MakeImage(parent, std::move(name), WidgetRect::Fill(), engine::Color{0, 0, 0, 0.6f}, true);
    engine::GameObject* root = blocker->gameObject();
    // The component sits on the blocker's object, so Show and Hide switch the whole dialog.
    auto* dialog = root->AddComponent<SimpleDialog>();
    engine::Image* box = MakeImage(root, "Box", WidgetRect::At(0, 0, 620, 420), engine::Color{0.12f, 0.14f, 0.2f, 1.0f}, true);
    engine::Text* text = MakeText(box->gameObject(), std::move(messageName), WidgetRect::At(0, 60, 560, 240),
                                  std::move(message), 32);
    dialog->m_message = engine::Ref<engine::Text>(text);
    const float width = 240.0f, gap = 40.0f;
    const float count = static_cast<float>(buttons.size());
    // Centres the row on the box: two buttons take 2 * 240 + 40 = 520, so their centres fall at
    // -260 + 120 = -140 and at 140. Three would take 800, more than the box's 620.
    const float total = count > 0 ? count * width + (count - 1) * gap : 0.0f;
    float x = -total / 2.0f + width / 2.0f;
    for (const ButtonSpec& spec : buttons) {
        engine::Button* b = MakeButton(box->gameObject(), spec.name, WidgetRect::At(x, -130, width, 90), spec.label);
        dialog->m_buttons.emplace_back(b);
        x += width + gap;
    }
    root->SetActive(false);
    return dialog;
}

engine::Text* SimpleDialog::message() const { return m_message.Get(); }

// Searches in creation order by the object's current name, not its label. Empty references are
// skipped, the first of duplicate names wins, and no match gives null.
engine::Button* SimpleDialog::button(std::string_view name) const {
    for (const auto& ref : m_buttons)
        if (engine::Button* b = ref.Get(); b && b->gameObject()->name() == name) return b;
    return nullptr;
}
