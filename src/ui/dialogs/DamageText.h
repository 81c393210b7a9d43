// Damage numbers and the speech bubble: the number that jumps up from a hit monster, and a
// bubble whose background grows with its text and which hides itself after 3 seconds.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Animator;
class ComponentDescriptor;
class Image;
class Text;
}
class Pool;

// On the root of the "DamageText" template. Successive numbers spread sideways in a zig-zag
// shared by every number of the game (outCnt, r_l); the monsters also write outCnt when they
// have gone a while without a hit. A number lives 0.8 s, then goes back to its pool.
class DamageText : public engine::Component {
public:
    static constexpr float actionTime = 0.8f;
    static constexpr float kRise = 80.0f;
    static constexpr float kStepX = 26.0f;
    static constexpr int kHeightSteps = 3;  // the label's random lift: 0, 1 or 2 steps
    static constexpr float kHeightStep = 15.0f;
    static constexpr int kCriticalFontSize = 68;
    static constexpr int kFontSize = 40;

    engine::Ref<engine::Text> text;
    // Warning: the pool outlives its numbers (the monsters' class-wide pool).
    Pool* pool = nullptr;
    int maxX = 4;  // kept between uses for kinds other than "A", "B", "C"

    static inline int outCnt = 0;
    static inline bool r_l = false;  // false: the zig-zag moves right

    // Shows one number: `kind` is the monster's size kind ("A", "B", "C" or another).
    void SetText(const std::string& value, bool critical, Pool* owner, const std::string& kind);

    // The label's height above its object for a size kind, before the random step.
    static float BaseHeight(const std::string& kind);
    // Moves the object up or down so that the number SetText would show, from its lowest start
    // to the top of its rise, stays inside the band its parent's rectangle makes; the screen
    // keeps that band free of its own texts. Call it before SetText, which starts the rise.
    void KeepInBand(bool critical, const std::string& kind);

    static void Describe(engine::ComponentDescriptor& d);
};

// A speech bubble: setText shows it for 3 seconds of game time (counted frame by frame),
// then plays its hide animation. Calling it again while it shows restarts the time and
// moves it again.
class PopText : public engine::Component {
public:
    static constexpr float kShowSeconds = 3.0f;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> dTu;  // the background that follows the text
    engine::Ref<engine::Animator> anime;  // states "popShow" and "popHie"
    bool nowShow = false;
    float timeUp = 0.0f;

    void setText(const std::string& value);
    void Hide();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Update() override;
};
