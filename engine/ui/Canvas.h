// Canvas: the root of a UI tree drawn over the screen; it sizes and places itself from the
// screen and its scaler, and orders the UI trees for drawing and hit testing.
#pragma once

#include "engine/runtime/PictureChanges.h"

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Camera;
class ComponentDescriptor;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// A root canvas (no enabled canvas above it, or one that overrides sorting) forms one
// drawing pass: canvases are drawn by ascending sortingOrder, then in tree order; within a
// canvas, objects are drawn in sibling order and hit front to back in the reverse order.
class Canvas : public Component {
public:
    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode m) {
        m_renderMode = m;
        PictureChanges::Note();
    }
    // The camera of a ScreenSpaceCamera canvas (the main camera when unset).
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    // The camera for screen conversions of this canvas' objects: nullptr for an overlay.
    Camera* eventCamera() const;

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) {
        if (order == m_sortingOrder) return;
        m_sortingOrder = order;
        PictureChanges::Note();
    }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool v) {
        if (v == m_overrideSorting) return;
        m_overrideSorting = v;
        PictureChanges::Note();
    }

    // Canvas units → screen pixels (set by the CanvasScaler; 1 without one).
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float s) {
        s = s > 0.0f ? s : 1.0f;
        if (s == m_scaleFactor) return;
        m_scaleFactor = s;
        PictureChanges::Note();
    }

    bool isRootCanvas() const;
    // The root canvas this one draws with.
    Canvas* rootCanvas();

    // Root canvases: sizes the rect to the screen in canvas units and centres it on the
    // screen (or the camera). Nested canvases do nothing.
    void UpdatePlacement();

    // The enabled root canvases in drawing order (back to front).
    static std::vector<Canvas*> SortedRoots();
    // The same in no particular order: cheap enough for every frame.
    static std::vector<Canvas*> Roots();

    static void Describe(ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    mutable Ref<Camera> m_worldCamera;  // found once when unset
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
