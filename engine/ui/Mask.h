// Mask and RectMask: clip the children of a UI object to its rectangle, in drawing and in
// hit testing.
#pragma once

#include "engine/runtime/PictureChanges.h"

#include "engine/object/Component.h"

namespace engine {

class ComponentDescriptor;

// Clips to the rect of its object, whose graphic it needs; showMaskGraphic says whether
// that graphic is drawn itself. (The clip is the rect's screen bounds.)
class Mask : public Component {
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool v) {
        if (v == m_showMaskGraphic) return;
        m_showMaskGraphic = v;
        PictureChanges::Note();
    }
    static void Describe(ComponentDescriptor& d);

private:
    bool m_showMaskGraphic = true;
};

// Clips to the rect of its object without needing a graphic.
class RectMask : public Component {
public:
    static void Describe(ComponentDescriptor&) {}
};

}  // namespace engine
