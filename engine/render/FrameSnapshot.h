// FrameSnapshot: what the last drawn frame showed, so that a backend whose output keeps its
// pixels between frames (a window, a memory surface) draws and presents only when the next
// frame would show something else: a tween, an animation, a text, a sprite, a dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Math.h"

namespace engine {

class FrameSnapshot {
public:
    // True when `list`, drawn at `screen` into `viewport`, shows what the last Take showed:
    // the same geometry, the same texture contents and the same material parameters.
    bool Matches(const DrawList& list, Vec2i screen, const Rect& viewport) const;
    void Take(const DrawList& list, Vec2i screen, const Rect& viewport);
    // The next frame draws whatever it holds (the output was lost: exposed, resized).
    void Invalidate() { m_valid = false; }

private:
    struct Command {
        std::uint64_t textureUid = 0;  // 0: plain colour
        std::uint32_t textureVersion = 0;
        std::weak_ptr<const Material> material;
        const Material* materialAddress = nullptr;
        std::uint32_t materialVersion = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        bool clipped = false;
        Rect clip;
        Affine2 localToScreen;
    };
    static bool Same(const Command& kept, const DrawCommand& now);

    bool m_valid = false;
    Vec2i m_screen;
    Rect m_viewport;
    Color m_clear;
    std::vector<DrawVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Command> m_commands;
};

}  // namespace engine
