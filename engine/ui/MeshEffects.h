// Mesh effects of the UI: the base for effects that change a graphic's mesh when it is
// rebuilt (the game's own effects derive from it), and the built-in shadow, outline and
// mirror.
#pragma once

#include "engine/object/Component.h"
#include "engine/runtime/Math.h"
#include "engine/ui/UiInterfaces.h"

namespace engine {

class ComponentDescriptor;
class Graphic;

// Duties: implement ModifyMesh; call SetDirty() after changing a setting. Enabling or
// disabling the effect rebuilds the graphic's mesh.
class BaseMeshEffect : public Component, public IMeshModifier {
public:
    // The graphic on the same object, or nullptr.
    Graphic* graphic() const;
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

// A copy of the mesh drawn behind it, offset and in one colour.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return m_effectColor; }
    void SetEffectColor(Color c) { m_effectColor = c; SetDirty(); }
    Vec2 effectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vec2 d) { m_effectDistance = d; SetDirty(); }
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool v) { m_useGraphicAlpha = v; SetDirty(); }

    void ModifyMesh(VertexHelper& mesh) override;
    static void Describe(ComponentDescriptor& d);

protected:
    static void DescribeShadow(ComponentDescriptor& d);
    // Copies [start, end) of the stream, shifted by (x, y) in the effect colour; the copies
    // take the originals' places (drawn first), the originals move to the end.
    void ApplyShadow(std::vector<struct UIVertex>& verts, std::size_t start, std::size_t end, float x, float y) const;

    Color m_effectColor{0, 0, 0, 0.5f};
    Vec2 m_effectDistance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true;
};

// Four shadows, one at each diagonal offset: an outline around texts and images.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& mesh) override;
    static void Describe(ComponentDescriptor& d);
};

// Draws the graphic's mesh into half of its rect and mirrors it into the other half
// (Quarter: into one quarter, mirrored three times), for symmetric art from half a picture.
class Mirror : public BaseMeshEffect {
public:
    enum class MirrorType { Horizontal, Vertical, Quarter };
    MirrorType mirrorType() const { return m_type; }
    void SetMirrorType(MirrorType t) { m_type = t; SetDirty(); }

    void ModifyMesh(VertexHelper& mesh) override;
    static void Describe(ComponentDescriptor& d);

private:
    MirrorType m_type = MirrorType::Horizontal;
};

}  // namespace engine
