/*
 * Changes a graphic's finished mesh to give it a shadow, an outline or mirrored copies. Each
 * ModifyMesh leaves an inactive effect or an empty mesh alone; otherwise it copies the vertices
 * out, clears the mesh and writes the enlarged set back. Effects work on whatever the mesh holds
 * by then, so one that runs later also multiplies the copies of an earlier one.
 */
#include "engine/ui/MeshEffects.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/UiJson.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::SetDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::DescribeShadow(ComponentDescriptor& d) {
    d.Field("effectColor", &Shadow::m_effectColor)
        .Field("effectDistance", &Shadow::m_effectDistance)
        .Field("useGraphicAlpha", &Shadow::m_useGraphicAlpha);
}

void Shadow::Describe(ComponentDescriptor& d) { DescribeShadow(d); }
void Outline::Describe(ComponentDescriptor& d) { DescribeShadow(d); }

// Turns the range itself into the shadow and appends the originals at the end, since later
// triangles draw on top. With 6 vertices, 0 to 5 become the shadow and 6 to 11 the picture.
void Shadow::ApplyShadow(std::vector<UIVertex>& verts, std::size_t start, std::size_t end, float x, float y) const {
    const Color32 base = ToColor32(m_effectColor);
    verts.reserve(verts.size() + (end - start));
    for (std::size_t i = start; i < end; ++i) {
        UIVertex v = verts[i];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = base;
        // verts[i] still has its original colour here, as it is overwritten only below. Alphas
        // multiply: 128 and 128 give 16384 / 255 = 64.
        if (m_useGraphicAlpha) c.a = static_cast<std::uint8_t>((c.a * verts[i].color.a) / 255);
        v.color = c;
        verts[i] = v;
    }
}

void Shadow::ModifyMesh(VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) return;
    std::vector<UIVertex> verts;
    mesh.GetUIVertexStream(verts);
    ApplyShadow(verts, 0, verts.size(), m_effectDistance.x, m_effectDistance.y);
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(verts);
}

void Outline::ModifyMesh(VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) return;
    std::vector<UIVertex> verts;
    mesh.GetUIVertexStream(verts);
    const Vec2 d = m_effectDistance;
    std::size_t start = 0, end = verts.size();
    ApplyShadow(verts, start, end, d.x, d.y);
    // The originals now sit at the end, so the next pass works on them and not on the shadow. Six
    // vertices grow to 30: four shadows, then the picture on top.
    start = end;
    end = verts.size();
    ApplyShadow(verts, start, end, d.x, -d.y);
    start = end;
    end = verts.size();
    ApplyShadow(verts, start, end, -d.x, d.y);
    start = end;
    end = verts.size();
    ApplyShadow(verts, start, end, -d.x, -d.y);
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(verts);
}

void Mirror::Describe(ComponentDescriptor& d) {
    d.Custom("mirrorType",
             [](Component& c, const nlohmann::json& j) {
                 // The names must stay in the order of MirrorType, because the index is cast
                 // straight to it.
                 const int v = ReadEnumIndex(j, {"Horizontal", "Vertical", "Quarter"});
                 static_cast<Mirror&>(c).m_type = static_cast<MirrorType>(v);
             },
             [](Component& to, const Component& from) { static_cast<Mirror&>(to).m_type = static_cast<const Mirror&>(from).m_type; });
}

void Mirror::ModifyMesh(VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    // Quarter is neither of the two excluded values, so it sets both flags.
    const bool h = m_type != MirrorType::Vertical, v = m_type != MirrorType::Horizontal;
    std::vector<UIVertex> base = mesh.vertices();
    const std::vector<std::uint32_t> indices = mesh.indices();
    // Squeeze the picture into the lower-left part...
    for (UIVertex& vert : base) {
        // In a rect from 0 to 100, x = 80 moves to 40, and its mirror image below lands at 100 -
        // 40 = 60.
        if (h) vert.position.x = r.x + (vert.position.x - r.x) * 0.5f;
        if (v) vert.position.y = r.y + (vert.position.y - r.y) * 0.5f;
    }
    mesh.Clear();
    mesh.AddUIVertexStream(base, indices);
    // ...and add its mirror images about the rect's centre lines.
    auto addMirrored = [&](bool mx, bool my) {
        std::vector<UIVertex> copy = base;
        for (UIVertex& vert : copy) {
            if (mx) vert.position.x = r.x + r.width - (vert.position.x - r.x);
            if (my) vert.position.y = r.y + r.height - (vert.position.y - r.y);
        }
        mesh.AddUIVertexStream(copy, indices);
    };
    if (h) addMirrored(true, false);
    if (v) addMirrored(false, true);
    // The quarter type needs this third copy, flipped both ways, to fill the corner opposite the
    // squeezed picture.
    if (h && v) addMirrored(true, true);
}

}  // namespace engine
