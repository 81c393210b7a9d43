// VertexHelper: the mesh of one UI graphic while it is built: vertices (position, colour,
// texture coordinate) and triangles. Mesh effects change it in place.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Math.h"

namespace engine {

// Positions are in the graphic's local units (its rect, pivot at the origin). Only the
// position, colour and first texture coordinate are drawn; the other channels travel with
// the vertex for mesh effects that carry them along.
struct UIVertex {
    UIVertex() = default;
    UIVertex(Vec2 p, Color32 c, Vec2 uv) : position(p), color(c), uv0(uv) {}

    Vec2 position;
    Color32 color;
    Vec2 uv0;  // 0..1 across the texture, v = 0 at its top row
    Vec2 uv1, uv2, uv3;
    Float4 normal{0, 0, -1, 0};
    Float4 tangent{1, 0, 0, -1};
};

// A plain quad is added as bottom-left, top-left, top-right, bottom-right; a text glyph as
// top-left, top-right, bottom-right, bottom-left. Both are triangles (0,1,2) and (2,3,0).
class VertexHelper {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddVert(Vec2 position, Color32 color, Vec2 uv) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = uv;
        m_vertices.push_back(v);
    }
    void AddTriangle(int a, int b, int c) {
        m_indices.push_back(static_cast<std::uint32_t>(a));
        m_indices.push_back(static_cast<std::uint32_t>(b));
        m_indices.push_back(static_cast<std::uint32_t>(c));
    }
    void AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
        const int start = currentVertCount();
        AddVert(a);
        AddVert(b);
        AddVert(c);
        AddVert(d);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }

    void PopulateUIVertex(UIVertex& out, int i) const { out = m_vertices[static_cast<std::size_t>(i)]; }
    void SetUIVertex(const UIVertex& v, int i) { m_vertices[static_cast<std::size_t>(i)] = v; }

    // Triangle-list form: the three corners of every triangle in turn.
    void GetUIVertexStream(std::vector<UIVertex>& out) const {
        out.clear();
        out.reserve(m_indices.size());
        for (std::uint32_t i : m_indices) out.push_back(m_vertices[i]);
    }
    // Replaces the mesh with a triangle list.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        const int start = currentVertCount();
        for (std::size_t i = 0; i < stream.size(); ++i) {
            m_vertices.push_back(stream[i]);
            m_indices.push_back(static_cast<std::uint32_t>(start + static_cast<int>(i)));
        }
    }
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices) {
        const auto start = static_cast<std::uint32_t>(m_vertices.size());
        m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
        for (std::uint32_t i : indices) m_indices.push_back(start + i);
    }

    std::vector<UIVertex>& vertices() { return m_vertices; }
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    std::vector<std::uint32_t>& indices() { return m_indices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine
