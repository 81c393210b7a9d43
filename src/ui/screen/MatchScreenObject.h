// Screen fitting components that screen templates carry: a screen part moved or stretched
// by the notch, the canvas match, the safe area, and long-screen placement.
#pragma once

#include "engine/object/Component.h"
#include "engine/runtime/Math.h"

namespace engine {
class ComponentDescriptor;
}

namespace MatchScreen {

enum class MatchScreenObjectType : int {
    Top = 0,
    Middle = 1,
    MiddleSubWindow = 2,
    Bottom = 3,
};

// One part of a screen, fitted once when it is created, by h = NotchHeight / 2:
//   Top              its top edge h below the parent's top, height unchanged;
//   Middle           pinned to the top at (anchored y + h) with its height less h, then
//                    centred horizontally and stretched vertically;
//   MiddleSubWindow  the same pin, then stretched both ways;
//   Bottom           x back to 0 and lifted by the screen's bottom inset (the strip below the
//                    safe area), so a bottom bar keeps clear of a home indicator. Moving it down
//                    by the notch, which is cut from the top edge, would push it off the screen.
class MatchScreenObject : public engine::Component {
public:
    MatchScreenObjectType type = MatchScreenObjectType::Top;

    // The placement for a notch height and a bottom inset, in screen pixels applied as layout
    // units (what creation applies).
    void Apply(int notchHeight, int bottomInset);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
};

}  // namespace MatchScreen

namespace FrameWork {

// On the object with the canvas scaler: scale by width on phone-shaped screens, by height
// on squarer ones (Utils.GetScreenMatch), once when it starts.
class MatchScreen : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override;
};

}  // namespace FrameWork

// Confines its object to the display's safe area, by anchors, once when it starts; a later
// change of the safe area is not followed.
class MatchSaveArea : public engine::Component {
public:
    void ApplySafeArea();
    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override;
};

// Lowers its object on long screens, once when it is created: by half the notch on screens
// at least twice as high as wide, else by a quarter of (1 − r) of its own height, where
// r = height / width − 1.
class ScalingY : public engine::Component {
public:
    float startY = 0.0f;

    void upSet();
    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Awake() override;
};

// Records its object's local y and works out a screen-wide rectangle 5336 units high every
// frame, applying neither: the opening animation's backdrop keeps the size its template gives.
class ScalingStartAnime : public engine::Component {
public:
    float startY = 0.0f;
    engine::Vec2 size{};  // the rectangle last worked out

    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Awake() override;
    void Update() override;
};
