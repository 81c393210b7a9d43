// Damage numbers and the speech bubble.
#include "ui/dialogs/DamageText.h"

#include <algorithm>

#include "core/Pool.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/crypto/Utf8.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Shows rising damage numbers and a speech bubble that sizes itself to its text. SetText places a
// number's label, advances the sideways zig-zag shared by all numbers and starts GiveBack, which
// returns the object to its pool, if it has one, and hides it when the rise ends. KeepInBand has
// to come before SetText, whose rise is aimed from the object's current position. PopText works
// apart from these: setText sizes the bubble and starts a countdown that Update runs down.
engine::Task GiveBack(DamageText* number, float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::GameObject* object = number->gameObject();
    if (number->pool) number->pool->Recycle(object);
    object->SetActive(false);
}

}  // namespace

// --- DamageText ---

void DamageText::Describe(engine::ComponentDescriptor& d) { d.Ref("text", &DamageText::text).Field("maxX", &DamageText::maxX); }

void DamageText::SetText(const std::string& value, bool critical, Pool* owner, const std::string& kind) {
    pool = owner;
    engine::Text* label = text.Get();
    if (label) label->SetText(value);
    engine::Tweens::MoveLocalY(gameObject(), transform().localPosition().y + kRise, actionTime);

    const float h = BaseHeight(kind);
    if (kind == "A" || kind == "B") maxX = 2;
    else if (kind == "C") maxX = 4;
    const int r = engine::Random::Range(0, kHeightSteps);
    if (label) {
        // Uses the count as the previous number left it; the step below is for the next one. With
        // outCnt 2, kind "A" and r 1 the label stands at (52, 195).
        label->transform().SetLocalPosition({static_cast<float>(outCnt) * kStepX, h + static_cast<float>(r) * kHeightStep});
        label->SetFontSize(critical ? kCriticalFontSize : kFontSize);
        label->SetColor(critical ? engine::Color{1.0f, 129.0f / 255.0f, 57.0f / 255.0f, 1.0f}
                                 : engine::Color{1.0f, 217.0f / 255.0f, 54.0f / 255.0f, 1.0f});
    }
    // Integer division truncates toward zero, as the zig-zag's bounds expect.
    if (r_l) {
        outCnt -= maxX / 2;
        if (outCnt < -maxX) {
            outCnt = (-maxX) / 2;
            r_l = false;
        }
    } else {
        // Steps by half the bound. With maxX 4 the counts run 0, 2, 4; then 6 is over the bound
        // and becomes 2 with the direction turned, and they go on through 0, -2, -4 and back to
        // -2.
        outCnt += maxX / 2;
        // Kinds share the count but not the bound: a 4 left by kind "C" becomes 5 under kind "A",
        // is over 2 and drops to 1.
        if (outCnt > maxX) {
            outCnt = maxX / 2;
            r_l = true;
        }
    }
    StartTask(GiveBack(this, actionTime));
}

float DamageText::BaseHeight(const std::string& kind) {
    if (kind == "A") return 180.0f;
    if (kind == "B") return 260.0f;
    if (kind == "C") return 320.0f;
    return 220.0f;
}

void DamageText::KeepInBand(bool critical, const std::string& kind) {
    const engine::GameObject* layer = gameObject()->parent();
    const engine::RectTransform* band = layer ? layer->rectTransform() : nullptr;
    if (!band) return;
    const engine::Rect area = band->rect();
    // Glyphs reach a little beyond half the font size above and below the label's centre.
    const float half = 0.6f * static_cast<float>(critical ? kCriticalFontSize : kFontSize);
    const float h = BaseHeight(kind);
    // In a band from -300 to 300, a plain number of kind "A" has h 180 and half 24, so its lowest
    // place is -456 and its highest -14.
    const float lowest = area.y - h + half;
    const float highest = area.y + area.height - h - static_cast<float>(kHeightSteps - 1) * kHeightStep - kRise - half;
    const engine::Vec2 p = transform().localPosition();
    // A band too short for the whole rise puts lowest above highest, which std::clamp does not
    // allow, so the middle is taken.
    const float y = lowest > highest ? (lowest + highest) / 2.0f : std::clamp(p.y, lowest, highest);
    transform().SetLocalPosition({p.x, y});
}

// --- PopText ---

void PopText::Describe(engine::ComponentDescriptor& d) {
    d.Ref("text", &PopText::text).Ref("dTu", &PopText::dTu).Ref("anime", &PopText::anime);
}

void PopText::setText(const std::string& value) {
    gameObject()->SetActive(true);
    timeUp = kShowSeconds;
    nowShow = true;
    // Counts UTF-16 units, not bytes: a common Chinese character is one unit but three bytes in
    // UTF-8.
    const int length = static_cast<int>(engine::Utf8::Utf16Length(value));
    engine::RectTransform* background = dTu ? dTu->rectTransform() : nullptr;
    if (length > 4) {
        const int a = std::min(length - 4, 6);
        const int n = length / 9;
        // For 12 units a is 6 and n is 1: the background becomes 325 by 115, and the bubble moves
        // 49.8 right and 8.3 up.
        if (background) background->SetSizeDelta({a * 25.0f + 175.0f, n * 25.0f + 90.0f});
        const engine::Vec2 p = transform().localPosition();
        transform().SetLocalPosition({p.x + a * 8.3f, p.y + n * 8.3f});
    } else if (background) {
        background->SetSizeDelta({175.0f, 90.0f});
    }
    if (auto* label = text.Get()) {
        // The words take the bubble's room less its margins: a line that fits the bubble is not
        // broken for a box of the shortest bubble's width.
        if (engine::RectTransform* box = label->rectTransform(); box && background) {
            const engine::Vec2 room = background->sizeDelta();
            box->SetSizeDelta({std::max(0.0f, room.x - 24.0f), std::max(0.0f, room.y - 10.0f)});
        }
        label->SetText(value);
    }
    if (auto* animator = anime.Get(); animator && animator->HasState("popShow")) animator->Play("popShow");
}

void PopText::Update() {
    if (!nowShow) return;
    // Tested before the subtraction, so the hide animation starts on the frame after the time runs
    // out; clearing nowShow keeps it from starting again. Switching the object off is left to
    // Hide.
    if (timeUp <= 0.0f) {
        nowShow = false;
        if (auto* animator = anime.Get(); animator && animator->HasState("popHie")) animator->Play("popHie");
    }
    timeUp -= engine::Time::deltaTime();
}

void PopText::Hide() { gameObject()->SetActive(false); }
