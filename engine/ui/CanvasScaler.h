// CanvasScaler: fits a canvas authored for a reference resolution to the screen, by width,
// by height, or by a blend of both.
#pragma once

#include "engine/object/Component.h"
#include "engine/runtime/Math.h"

namespace engine {

class Canvas;
class ComponentDescriptor;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode() const { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode m) { m_scaleMode = m; }
    Vec2 referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_referenceResolution = r; }
    ScreenMatchMode screenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { m_matchMode = m; }
    // 0 fits the width, 1 the height; between, a blend in log space.
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = m < 0 ? 0 : (m > 1 ? 1 : m); }
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float s) { m_scaleFactor = s; }

    // The scale for a screen of that size.
    float ComputeScale(Vec2i screen) const;
    // Sets the canvas' scale factor for the current screen.
    void Apply(Canvas& canvas) const;

    static void Describe(ComponentDescriptor& d);

private:
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_referenceResolution{750.0f, 1334.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
