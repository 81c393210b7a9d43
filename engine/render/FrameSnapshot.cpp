#include "engine/render/FrameSnapshot.h"

#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {

static_assert(sizeof(DrawVertex) == 20, "vertices are compared as bytes: no padding allowed");

bool SameAffine(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

bool FrameSnapshot::Same(const Command& kept, const DrawCommand& now) {
    const std::uint64_t uid = now.texture ? now.texture->uid() : 0;
    const std::uint32_t version = now.texture ? now.texture->version() : 0;
    if (kept.textureUid != uid || kept.textureVersion != version) return false;
    const Material* m = now.material.get();
    // The address alone could be a new material where a freed one stood.
    if (kept.materialAddress != m || (m && (kept.material.lock().get() != m || kept.materialVersion != m->version())))
        return false;
    return kept.firstIndex == now.firstIndex && kept.indexCount == now.indexCount && kept.clipped == now.clipped &&
           (!now.clipped || kept.clip == now.clip) && SameAffine(kept.localToScreen, now.localToScreen);
}

bool FrameSnapshot::Matches(const DrawList& list, Vec2i screen, const Rect& viewport) const {
    if (!m_valid || !(m_screen == screen) || !(m_viewport == viewport) || !(m_clear == list.clearColor)) return false;
    if (m_vertices.size() != list.vertices.size() || m_indices.size() != list.indices.size() ||
        m_commands.size() != list.commands.size())
        return false;
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        if (!Same(m_commands[i], list.commands[i])) return false;
    // (An empty list has no storage to compare: memcmp must not see its null pointer.)
    return (m_indices.empty() || std::memcmp(m_indices.data(), list.indices.data(), m_indices.size() * sizeof(std::uint32_t)) == 0) &&
           (m_vertices.empty() || std::memcmp(m_vertices.data(), list.vertices.data(), m_vertices.size() * sizeof(DrawVertex)) == 0);
}

void FrameSnapshot::Take(const DrawList& list, Vec2i screen, const Rect& viewport) {
    m_valid = true;
    m_screen = screen;
    m_viewport = viewport;
    m_clear = list.clearColor;
    m_vertices.assign(list.vertices.begin(), list.vertices.end());
    m_indices.assign(list.indices.begin(), list.indices.end());
    m_commands.clear();
    m_commands.reserve(list.commands.size());
    for (const DrawCommand& c : list.commands) {
        Command k;
        k.textureUid = c.texture ? c.texture->uid() : 0;
        k.textureVersion = c.texture ? c.texture->version() : 0;
        k.material = c.material;
        k.materialAddress = c.material.get();
        k.materialVersion = c.material ? c.material->version() : 0;
        k.firstIndex = c.firstIndex;
        k.indexCount = c.indexCount;
        k.clipped = c.clipped;
        k.clip = c.clip;
        k.localToScreen = c.localToScreen;
        m_commands.push_back(std::move(k));
    }
}

}  // namespace engine
