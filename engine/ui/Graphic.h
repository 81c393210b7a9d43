// Graphic: the base of everything the UI draws (images, texts): colour, hit testing, the
// material the renderer reads, and the mesh rebuilt on change and passed to mesh effects.
#pragma once

#include <memory>

#include "engine/anim/TweenTargets.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/runtime/PictureChanges.h"
#include "engine/render/DrawList.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class ComponentDescriptor;
class Texture;

// Duties: build its mesh in local units when asked (OnPopulateMesh), then let every enabled
// IMeshModifier on its object change it; say whether a screen point hits it. The mesh is
// cached and rebuilt only after SetVerticesDirty or a change of its rect.
class Graphic : public Component, public IColorTarget {
public:
    Graphic();

    Color color() const { return m_color; }
    Color GetColor() const override { return m_color; }
    void SetColor(Color c) override;

    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) {
        if (v == m_raycastTarget) return;
        m_raycastTarget = v;
        PictureChanges::Note();  // what a resting pointer is over
        if (v) PictureChanges::NoteTouchCatchersMayGrow();
    }

    // The graphic's own material (made on first use, so that setting a parameter never
    // changes another graphic). nullptr-free: always a material.
    Material* material();
    const Material* material() const { return m_material.get(); }
    std::shared_ptr<const Material> materialForRendering() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) {
        m_material = std::move(material);
        PictureChanges::Note();
    }

    // The texture the mesh's uvs refer to; nullptr draws plain vertex colour.
    virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }
    // The texture to draw with when one local unit spans `screenPerUnit` screen pixels (x, y):
    // a picture the engine draws itself comes drawn at the size it takes on the screen.
    virtual std::shared_ptr<const Texture> mainTextureFor(Vec2 /*screenPerUnit*/) const { return mainTexture(); }

    void SetVerticesDirty() {
        m_verticesDirty = true;
        PictureChanges::NoteLooks();  // a touch lands by the rect and the hit filter, not the mesh
    }
    // Marks the layout around this graphic for a rebuild (its preferred size changed).
    void SetLayoutDirty();
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
    }

    // The mesh in local units, rebuilt when dirty.
    const VertexHelper& mesh();

    // Hit test of a screen point: inside the rect, and every raycast filter on this object
    // and its ancestors (up to the canvas) agrees. raycastTarget is the caller's check.
    virtual bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const;
    bool placesTouches() const override { return m_raycastTarget; }

    // A multiplier the widgets apply on top of the colour (pressed and disabled tints);
    // it does not change color().
    Color tint() const { return m_tint; }
    void SetTint(Color c) {
        if (c == m_tint) return;
        m_tint = c;
        PictureChanges::NoteLooks();
    }

    // The nearest canvas up the tree, or nullptr.
    Canvas* canvas() const;
    // Draw order in the last drawn frame (higher is in front); -1 when not drawn.
    int depth() const { return m_depth; }

    static void Describe(ComponentDescriptor& d);

protected:
    // True when the cached mesh is out of date for a reason of the subclass' own (a text
    // whose glyph atlas grew). Checked with every mesh() call.
    virtual bool MeshStale() const { return false; }
    // Builds the mesh; the default is a quad over the rect in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnEnable() override;
    void OnDisable() override;
    Rect localRect() const;

private:
    friend class UiRenderer;

    Color m_color = Color::White();
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
    Color m_tint = Color::White();
    VertexHelper m_mesh;
    // The mesh's vertices as the draw list takes them (place, colour, uv), kept with it: a
    // busy frame reads its thousand texts' meshes at a quarter of their full size.
    std::vector<DrawVertex> m_drawVertices;
    bool m_verticesDirty = true;
    Rect m_meshRect{};
    int m_depth = -1;
};

// Registers the engine's UI component types by name for templates (called by the UI's own
// code before its first use; safe to call again).
void RegisterUiComponents();

}  // namespace engine
