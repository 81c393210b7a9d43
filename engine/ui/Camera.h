// Camera: the UI camera, mapping world positions to screen pixels and back.
#pragma once

#include "engine/runtime/PictureChanges.h"

#include "engine/object/Component.h"
#include "engine/runtime/Math.h"

namespace engine {

class ComponentDescriptor;

// Orthographic, looking at its object's position (the screen's centre). With
// `fitScreen` (the default) the view is as high as the screen in pixels, so one world unit
// is one pixel; otherwise it is 2 × orthographicSize units high.
class Camera : public Component {
public:
    float orthographicSize() const;
    void SetOrthographicSize(float s) {
        m_orthographicSize = s;
        m_fitScreen = false;
        PictureChanges::Note();
    }
    bool fitScreen() const { return m_fitScreen; }
    void SetFitScreen(bool v) {
        m_fitScreen = v;
        PictureChanges::Note();
    }

    // Canvases cast touches through it.
    bool placesTouches() const override { return true; }

    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;

    // The first enabled camera of the loaded scenes, or nullptr.
    static Camera* main();

    static void Describe(ComponentDescriptor& d);

private:
    float m_orthographicSize = 667.0f;
    bool m_fitScreen = true;
};

}  // namespace engine
