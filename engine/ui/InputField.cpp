/*
 * Turns typed characters into a stored string and shows it, with a blinking caret, in a text
 * component. Selection, click and submit events lead to ActivateInputField or
 * DeactivateInputField, which flip m_focused; Update reads the keyboard only while that flag is
 * set. Typed and programmatic changes go through SetTextInternal, which cuts the string to the
 * limit, stores it and redraws before listeners run. Ending an edit clears the flag first, so the
 * several routes that can end it raise onEndEdit once.
 */
#include "engine/ui/InputField.h"
#include "engine/crypto/Utf8.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/UiJson.h"
#include "engine/render/Font.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::Describe(ComponentDescriptor& d) {
    DescribeSelectable(d);
    d.Field("text", &InputField::m_text)
        .Field("characterLimit", &InputField::m_characterLimit)
        .Field("readOnly", &InputField::m_readOnly)
        .Custom("contentType",
                [](Component& c, const nlohmann::json& j) {
                    // The index is cast straight to ContentType, so these names must keep the
                    // enum's order.
                    const int v = ReadEnumIndex(j, {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric"});
                    static_cast<InputField&>(c).m_contentType = static_cast<ContentType>(v);
                },
                [](Component& to, const Component& from) {
                    static_cast<InputField&>(to).m_contentType = static_cast<const InputField&>(from).m_contentType;
                })
        .Ref("textComponent", &InputField::m_textComponent)
        .Ref("placeholder", &InputField::m_placeholder);
}

Text* InputField::textComponent() const { return m_textComponent.Get(); }
void InputField::SetTextComponent(Text* t) {
    m_textComponent = Ref<Text>(t);
    Refresh();
}
Graphic* InputField::placeholder() const { return m_placeholder.Get(); }

// Update passes the current length as the position, since typing appends; in the numeric types a
// minus is taken at 0 alone. Text set from code does not pass through this filter.
bool InputField::Accepts(char32_t c, std::size_t position) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (m_contentType) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber: return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0);
        case ContentType::DecimalNumber: return (c >= U'0' && c <= U'9') || c == U'.' || (c == U'-' && position == 0);
        case ContentType::Alphanumeric:
            return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return true;
}

void InputField::SetTextInternal(std::string text, bool notify) {
    // The limit counts code points, because cutting raw UTF-8 bytes could split a character: with
    // limit 3, "héllo" becomes "hél", which is four bytes. The comparison comes after the cut, so
    // text that differs only beyond the limit raises no event.
    std::u32string cps = Utf8::Decode(text);
    if (m_characterLimit > 0 && cps.size() > static_cast<std::size_t>(m_characterLimit)) cps.resize(static_cast<std::size_t>(m_characterLimit));
    std::string cut = Utf8::Encode(cps);
    if (cut == m_text) {
        Refresh();
        return;
    }
    m_text = std::move(cut);
    Refresh();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::SetText(std::string text) { SetTextInternal(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { SetTextInternal(std::move(text), false); }

void InputField::ActivateInputField() {
    if (m_focused || m_readOnly || !IsInteractable()) return;
    // Set before selecting: an OnSelect run by the selection calls this method again, and the flag
    // makes that nested call return at the guard.
    m_focused = true;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    m_focused = false;
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (m_focused) {
        // Deselecting may already end the edit through OnDeselect; the call after it then returns
        // early.
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Applies the limit to the text already held and redraws, without telling listeners.
    SetTextWithoutNotify(m_text);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!m_focused) return;
    std::u32string cps = Utf8::Decode(m_text);
    const std::size_t before = cps.size();
    bool changed = false;
    for (char32_t c : Utf8::Decode(Input::inputString())) {
        if (m_characterLimit > 0 && cps.size() >= static_cast<std::size_t>(m_characterLimit)) break;
        if (!Accepts(c, cps.size())) continue;
        cps.push_back(c);
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !cps.empty()) {
        cps.pop_back();
        changed = true;
    }
    // One call covers the whole frame's input. A letter and Backspace in the same frame cancel
    // out, so the text compares equal and no event is raised. This comes before the Return check
    // so that onEndEdit receives the characters of this frame.
    if (changed || cps.size() != before) SetText(Utf8::Encode(cps));
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) || Input::GetKeyDown(KeyCode::Escape)) {
        // Ending the edit also ends the selection, so that Return does not reopen it.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
        DeactivateInputField();
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // A blinking caret while editing.
    const bool caret = m_focused && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    if (caret != m_caretShown) {
        m_caretShown = caret;
        Refresh();
    }
}

void InputField::Refresh() {
    // The caret is added to the displayed copy; m_text stays free of it.
    if (Text* t = m_textComponent.Get()) t->SetText(m_caretShown ? m_text + "|" : m_text);
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty() && !m_focused);
}

}  // namespace engine
