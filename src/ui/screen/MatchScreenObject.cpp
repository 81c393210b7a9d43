// Screen fitting components.
#include "ui/screen/MatchScreenObject.h"

#include "core/Utils.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectLayout.h"
#include "ui/ScreenMatchManager.h"

namespace MatchScreen {

// In a template a component's "type" key names the component itself, so the part's type is
// given as "matchType" (0 Top, 1 Middle, 2 MiddleSubWindow, 3 Bottom).
void MatchScreenObject::Describe(engine::ComponentDescriptor& d) { d.Field("matchType", &MatchScreenObject::type); }

void MatchScreenObject::Awake() {
    // The inset is cut to whole pixels: a safe area starting at 33.7 gives 33.
    Apply(ScreenMatchManager::Instance().NotchHeight(), static_cast<int>(engine::Screen::safeArea().y));
}

void MatchScreenObject::Apply(int notchHeight, int bottomInset) {
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    // The halving is done on integers before the conversion, so an odd notch height loses its
    // half: 89 gives 44, not 44.5.
    const float h = static_cast<float>(notchHeight / 2);
    switch (type) {
        case MatchScreenObjectType::Top:
            engine::RectLayout::SetInsetAndSizeFromParentEdge(*rt, engine::RectEdge::Top, h, rt->rect().height);
            break;
        case MatchScreenObjectType::Middle:
        case MatchScreenObjectType::MiddleSubWindow: {
            // Position and height are both read before the call changes them. With anchored y 0,
            // height 1000 and a notch of 80, h is 40: the inset becomes 40 and the height 960.
            engine::RectLayout::SetInsetAndSizeFromParentEdge(*rt, engine::RectEdge::Top, rt->anchoredPosition().y + h,
                                                              rt->rect().height - h);
            const bool sub = type == MatchScreenObjectType::MiddleSubWindow;
            // The anchors are set after the inset call so that these values are the ones that
            // remain. Equal x anchors of 0.5 centre the part; 0 and 1 tie it to both sides.
            rt->SetAnchorMin({sub ? 0.0f : 0.5f, 0.0f});
            rt->SetAnchorMax({sub ? 1.0f : 0.5f, 1.0f});
            break;
        }
        case MatchScreenObjectType::Bottom:
            // The lift starts from the current position, so each further Apply raises the part
            // again: with an inset of 34, y goes from -600 to -566, then to -532.
            transform().SetLocalPosition({0.0f, transform().localPosition().y + static_cast<float>(bottomInset)});
            break;
    }
}

}  // namespace MatchScreen

namespace FrameWork {

void MatchScreen::Start() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(Utils::GetScreenMatch());
}

}  // namespace FrameWork

void MatchSaveArea::Start() { ApplySafeArea(); }

void MatchSaveArea::ApplySafeArea() {
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::Rect safe = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Anchors are fractions of the parent, so pixels are divided by the screen size. On a 1080 by
    // 2400 screen with a safe area from y 60 and 2220 high, the y anchors are 0.025 and 0.95.
    rt->SetAnchorMin({safe.x / w, safe.y / h});
    rt->SetAnchorMax({(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

void ScalingY::Awake() {
    // Saved before upSet, which offsets from this value and not from the current y; calling upSet
    // again therefore does not add up.
    startY = transform().localPosition().y;
    upSet();
}

void ScalingY::upSet() {
    // A 1080 by 2400 screen gives about 1.22 and takes the notch branch. A 1080 by 1920 screen
    // gives about 0.78, so an object 400 high drops by 0.25 * 0.22 * 400, about 22 units.
    const float r = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) - 1.0f;
    const engine::Vec2 p = transform().localPosition();
    if (r >= 1.0f) {
        transform().SetLocalPosition({p.x, startY - static_cast<float>(ScreenMatchManager::Instance().NotchHeight() / 2)});
        engine::Log::Info("v = " + gameObject()->Path());
    } else {
        const engine::RectTransform* rt = rectTransform();
        const float height = rt ? rt->rect().height : 0.0f;
        transform().SetLocalPosition({p.x, startY - 0.25f * (1.0f - r) * height});
    }
}

void ScalingStartAnime::Awake() {
    startY = transform().localPosition().y;
    size = {static_cast<float>(engine::Screen::width()), 5336.0f};
}

void ScalingStartAnime::Update() { size = {static_cast<float>(engine::Screen::width()), 5336.0f}; }
