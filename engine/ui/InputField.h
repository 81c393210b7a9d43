// InputField: a text box the player types into: tapped to edit, ended by Return, Escape or
// a tap elsewhere, which runs the end-of-edit listeners with the text.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return m_text; }
    // Sets the text (cut to the character limit) and tells onValueChanged of a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int n) { m_characterLimit = n < 0 ? 0 : n; }
    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType t) { m_contentType = t; }
    bool readOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    Text* textComponent() const;
    void SetTextComponent(Text* t);
    Graphic* placeholder() const;

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends editing: onEndEdit runs with the text.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    static void Describe(ComponentDescriptor& d);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetTextInternal(std::string text, bool notify);
    bool Accepts(char32_t c, std::size_t position) const;
    void Refresh();

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    bool m_readOnly = false;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    bool m_focused = false;
    bool m_caretShown = false;
};

}  // namespace engine
