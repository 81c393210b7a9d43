/*
 * Holds the colour, material and cached mesh shared by drawn UI elements. Setters only mark things
 * dirty; the work happens in mesh(), which calls the OnPopulateMesh hook, runs the mesh modifiers
 * over the result and then refreshes the compact vertex copy. Hit testing does not use the mesh:
 * it checks the rect and then asks the raycast filters up the tree.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiInterfaces.h"

namespace engine {

// Materials in templates: "UI/SpotlightRect", or { "shader": ..., "floats": {...},
// "vectors": { "_MaskCull": [l, b, r, t] } }.
static void ReadMaterial(Component& c, const nlohmann::json& j) {
    auto m = std::make_shared<Material>();
    if (j.is_string()) {
        m->SetShader(j.get<std::string>());
    } else {
        m->SetShader(j.value("shader", std::string(shaders::kDefault)));
        if (auto f = j.find("floats"); f != j.end())
            for (auto& [k, v] : f->items()) m->SetFloat(k, v.get<float>());
        if (auto f = j.find("vectors"); f != j.end())
            for (auto& [k, v] : f->items()) {
                Float4 x;
                // The first component is required, and an empty array throws here. Missing later
                // ones become zero, so [5, 2] reads as (5, 2, 0, 0).
                x.x = v.at(0).get<float>();
                x.y = v.size() > 1 ? v.at(1).get<float>() : 0.0f;
                x.z = v.size() > 2 ? v.at(2).get<float>() : 0.0f;
                x.w = v.size() > 3 ? v.at(3).get<float>() : 0.0f;
                m->SetVector(k, x);
            }
    }
    static_cast<Graphic&>(c).SetMaterial(std::move(m));
}

void Graphic::Describe(ComponentDescriptor& d) {
    d.Custom("color", [](Component& c, const nlohmann::json& j) { static_cast<Graphic&>(c).SetColor(j.get<Color>()); },
             [](Component& to, const Component& from) {
                 static_cast<Graphic&>(to).SetColor(static_cast<const Graphic&>(from).color());
             });
    d.Field("raycastTarget", &Graphic::m_raycastTarget);
    d.Custom("material", ReadMaterial, [](Component& to, const Component& from) {
        const auto& src = static_cast<const Graphic&>(from).m_material;
        // The copy gets its own material, so changing a parameter on one graphic leaves the other
        // alone. A null stays null and is filled in by material() when needed.
        static_cast<Graphic&>(to).m_material = src ? std::make_shared<Material>(*src) : nullptr;
    });
}

Graphic::Graphic() { RegisterUiComponents(); }

void Graphic::SetColor(Color c) {
    if (c == m_color) return;
    m_color = c;
    SetVerticesDirty();
}

Material* Graphic::material() {
    if (!m_material) m_material = std::make_shared<Material>();
    return m_material.get();
}

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

Rect Graphic::localRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

const VertexHelper& Graphic::mesh() {
    const Rect r = localRect();
    if (m_verticesDirty || !(r == m_meshRect) || MeshStale()) {
        m_meshRect = r;
        // Cleared before populating, so a dirty mark set while the mesh is being built survives
        // and causes another rebuild at the next call.
        m_verticesDirty = false;
        m_mesh.Clear();
        OnPopulateMesh(m_mesh);
        if (GameObject* go = gameObject())
            for (const auto& c : go->components()) {
                if (!c->isActiveAndEnabled()) continue;
                // Modifiers run in component order, each working on the result of the one before,
                // so reordering components can change the final mesh.
                if (auto* modifier = dynamic_cast<IMeshModifier*>(c.get())) modifier->ModifyMesh(m_mesh);
            }
        // Rebuilt together with the mesh and nowhere else here, so the two stay in step.
        m_drawVertices.clear();
        m_drawVertices.reserve(m_mesh.vertices().size());
        for (const UIVertex& v : m_mesh.vertices()) m_drawVertices.push_back({v.position, v.color, v.uv0});
    }
    return m_mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = localRect();
    const Color32 c = ToColor32(m_color);
    // Local y grows upwards while v grows downwards, so the bottom corners take v = 1.
    vh.AddQuad({{r.x, r.y}, c, {0, 1}}, {{r.x, r.y + r.height}, c, {0, 0}},
               {{r.x + r.width, r.y + r.height}, c, {1, 0}}, {{r.x + r.width, r.y}, c, {1, 1}});
}

bool Graphic::Raycast(Vec2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !RectLayout::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get()))
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        // Checked after this object's own filters, so those on the stopping canvas still count. A
        // nested canvas that does not override sorting does not end the walk.
        if (const Canvas* cv = UiTree::CanvasOf(*o); cv && cv->enabled() && (cv->overrideSorting() || !o->parent()))
            break;
    }
    return true;
}

Canvas* Graphic::canvas() const { return UiTree::CanvasAbove(gameObject()); }

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    m_depth = -1;
    SetLayoutDirty();
}

}  // namespace engine
