/*
 * Turns the screen size into a canvas scale factor, either a constant or a ratio to the reference
 * resolution. Canvas::UpdatePlacement calls Apply before it sizes the canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentDescriptor.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiJson.h"

namespace engine {

void CanvasScaler::Describe(ComponentDescriptor& d) {
    d.Custom("uiScaleMode",
             [](Component& c, const nlohmann::json& j) {
                 const bool constant = j.is_number() ? j.get<int>() == 0 : j.get<std::string>() == "ConstantPixelSize";
                 static_cast<CanvasScaler&>(c).m_scaleMode = constant ? ScaleMode::ConstantPixelSize : ScaleMode::ScaleWithScreenSize;
             },
             [](Component& to, const Component& from) {
                 static_cast<CanvasScaler&>(to).m_scaleMode = static_cast<const CanvasScaler&>(from).m_scaleMode;
             })
        .Custom("screenMatchMode",
                [](Component& c, const nlohmann::json& j) {
                    // The index is cast to ScreenMatchMode, so the names must stay in the enum's
                    // order.
                    const int v = ReadEnumIndex(j, {"MatchWidthOrHeight", "Expand", "Shrink"});
                    static_cast<CanvasScaler&>(c).m_matchMode = static_cast<ScreenMatchMode>(v);
                },
                [](Component& to, const Component& from) {
                    static_cast<CanvasScaler&>(to).m_matchMode = static_cast<const CanvasScaler&>(from).m_matchMode;
                })
        .Field("referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::m_match)
        .Field("scaleFactor", &CanvasScaler::m_scaleFactor);
}

float CanvasScaler::ComputeScale(Vec2i screen) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor > 0 ? m_scaleFactor : 1.0f;
    // A reference side of zero or less counts as 1, so the ratios below never divide by zero.
    const float rw = m_referenceResolution.x > 0 ? m_referenceResolution.x : 1.0f;
    const float rh = m_referenceResolution.y > 0 ? m_referenceResolution.y : 1.0f;
    const float sw = static_cast<float>(screen.x), sh = static_cast<float>(screen.y);
    switch (m_matchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms makes doubling and halving cancel out. For a 1500 × 1334 screen
            // and a 750 × 1334 reference, the logs are 1 and 0; a match of 0.5 gives 2^0.5, about
            // 1.41.
            const float logW = std::log2(sw / rw);
            const float logH = std::log2(sh / rh);
            return std::pow(2.0f, logW + (logH - logW) * m_match);
        }
        // The smaller ratio keeps the whole reference area on screen: 1 in that example, where
        // Shrink gives 2.
        case ScreenMatchMode::Expand: return std::min(sw / rw, sh / rh);
        case ScreenMatchMode::Shrink: return std::max(sw / rw, sh / rh);
    }
    return 1.0f;
}

// Cheap to repeat, since the canvas ignores an unchanged factor.
void CanvasScaler::Apply(Canvas& canvas) const { canvas.SetScaleFactor(ComputeScale(Screen::size())); }

}  // namespace engine
