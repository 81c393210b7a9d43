// Input components: tags, the name filter and the click-through cover.
#include "ui/input/InputWidgets.h"

#include <algorithm>

#include "engine/crypto/Utf8.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

// --- ObjectTag ---

void ObjectTag::Describe(engine::ComponentDescriptor& d) { d.Field("tag", &ObjectTag::tag); }

// Looks up object tags, cleans a text field when editing ends, and lets a cover hand its click to
// what lies below. InputRestriction::Start subscribes OnEndEdit, which writes the result of Filter
// back into the field. touchHide deactivates its object and then sends two kinds of event, one
// after the other, to objects under the pointer whose tag equals its own. The tag lookup falls
// back to a shared static string, so a null or tagless object still yields a valid reference.
const std::string& ObjectTag::Of(const engine::GameObject* object) {
    static const std::string untagged = kUntagged;
    const ObjectTag* t = object ? object->GetComponent<ObjectTag>() : nullptr;
    return t ? t->tag : untagged;
}

// --- InputRestriction ---

namespace {

// Sets length to the byte count of the one leading space found and leaves it untouched on false,
// so the caller must test the result first. Filter calls it repeatedly to strip a whole run.
bool StartsWithSpace(std::string_view s, std::size_t& length) {
    if (s.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) {
        length = 1;
        return true;
    }
    // These spaces take several bytes in UTF-8 (U+3000 three, U+00A0 two), so they are compared as
    // strings and removed whole.
    for (std::string_view wide : {std::string_view("\u3000"), std::string_view("\u00A0")})
        if (s.substr(0, wide.size()) == wide) {
            length = wide.size();
            return true;
        }
    return false;
}

bool EndsWithSpace(std::string_view s, std::size_t& length) {
    if (s.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(s.back());
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) {
        length = 1;
        return true;
    }
    // The size test has to come first: with a shorter text the unsigned subtraction would wrap
    // around and substr would throw.
    for (std::string_view wide : {std::string_view("\u3000"), std::string_view("\u00A0")})
        if (s.size() >= wide.size() && s.substr(s.size() - wide.size()) == wide) {
            length = wide.size();
            return true;
        }
    return false;
}

}  // namespace

const std::array<char, 26>& InputRestriction::InvalidChars() {
    // All entries are ASCII, which never occurs inside a multi-byte UTF-8 character, so Filter can
    // compare byte by byte without damaging other characters.
    static const std::array<char, 26> chars = {'-', '[', ']', '=', '@', '#', '$', '%', '_', '?', '*', '\a', '\b',
                                               '\f', '\t', '\v', '"', '&', '<', '>', '\'', '\n', '\r', '\\', '\x1a', '\0'};
    return chars;
}

InputRestriction::InputRestriction() : invalidChars(InvalidChars()) {}

std::string InputRestriction::Filter(std::string_view text) {
    // Only the ends are trimmed; a plain space between words is not in the table and stays. "  A-B
    // C " becomes "A-B C" here and "AB C" after the removal below.
    std::size_t n = 0;
    while (StartsWithSpace(text, n)) text.remove_prefix(n);
    while (EndsWithSpace(text, n)) text.remove_suffix(n);
    std::string kept;
    kept.reserve(text.size());
    const auto& invalid = InvalidChars();
    for (char c : text)
        if (std::find(invalid.begin(), invalid.end(), c) == invalid.end()) kept.push_back(c);
    // The first 7 UTF-16 units, never half of a character outside the basic plane; bytes that
    // are not UTF-8 read as U+FFFD, as everywhere.
    kept = engine::Utf8::Sanitize(kept);
    // units counts towards the limit while end is a byte offset. With "abcdef" and then an emoji,
    // 6 + 2 exceeds 7, so the loop stops at end = 6 and the emoji is dropped whole.
    std::size_t units = 0, end = 0;
    while (end < kept.size()) {
        const engine::Utf8::CodePoint c = engine::Utf8::At(kept, end);
        const std::size_t width = c.value > 0xFFFF ? 2 : 1;
        if (units + width > kMaxLength) break;
        units += width;
        end += c.length;
    }
    kept.resize(end);
    return kept;
}

void InputRestriction::Start() {
    inputField = engine::Ref(GetComponent<engine::InputField>());
    if (auto* field = inputField.Get()) field->onEndEdit.AddListener(this, &InputRestriction::OnEndEdit);
}

void InputRestriction::OnEndEdit(std::string text) {
    if (auto* field = inputField.Get()) field->SetText(Filter(text));
}

// --- touchHide ---

void touchHide::OnPointerClick(engine::PointerEventData& e) {
    // Hidden before the passes, so the handlers run with the cover already inactive. Each pass
    // casts its own ray, so the click pass works on what the submit handlers have left.
    gameObject()->SetActive(false);
    PassEvent(e, HandlerKind::Submit);
    PassEvent(e, HandlerKind::PointerClick);
}

void touchHide::PassEvent(engine::PointerEventData& e, HandlerKind kind) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(e, hits);
    // A cover without an ObjectTag compares as kUntagged too, and so reaches the untagged objects.
    const std::string& ownTag = ObjectTag::Of(gameObject());
    engine::GameObject* clicked = e.pointerCurrentRaycast.object();
    for (const auto& hit : hits) {
        engine::GameObject* target = hit.object();
        // The object that received the original click is left out, which keeps the event from
        // being sent back to it.
        if (!target || target == clicked) continue;
        if (ObjectTag::Of(target) != ownTag) continue;
        // Only direct children of the cover are excluded here; deeper descendants are judged by
        // their tag.
        if (target->parent() == gameObject()) continue;
        if (kind == HandlerKind::Submit) engine::ExecuteEvents::Execute<engine::ISubmitHandler>(target, static_cast<engine::BaseEventData&>(e));
        else engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(target, e);
    }
}
