// FrameSnapshot: what the last drawn frame showed, so that a backend whose output keeps its
// pixels between frames (a window, a memory surface) draws and presents only when the next
// frame would show something else (a tween, an animation, a text, a sprite, a dialog), and
// then only where it would.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/PictureChanges.h"

namespace engine {

class FrameSnapshot {
public:
    // True when `list`, drawn at `screen` into `viewport`, shows what the last Take showed:
    // the same geometry, the same texture contents and the same material parameters.
    bool Matches(const DrawList& list, Vec2i screen, const Rect& viewport) const;
    // Where `list` would show something else than the last Take: screen rectangles (origin
    // bottom left, not overlapping) outside which every pixel stays as it is; none when the
    // frame matches. False when the whole output is to be drawn: nothing taken, invalidated,
    // or another size, viewport or clear colour.
    bool Changes(const DrawList& list, Vec2i screen, const Rect& viewport, std::vector<Rect>& changed) const;
    // `changes`: PictureChanges::Count() from before `list` was built.
    void Take(const DrawList& list, Vec2i screen, const Rect& viewport, std::uint64_t changes = 0);
    // A list built at `changes` matched what is shown.
    void Confirm(std::uint64_t changes) { m_changes = changes; }
    // True when nothing that can alter the picture has changed since the list shown (or last
    // confirmed) was built, at the same size, viewport and safe area: there is no need to
    // walk the UI, build a list or compare it.
    bool Unchanged(Vec2i screen, const Rect& viewport) const;
    // The next frame draws whatever it holds (the output was lost: exposed, resized).
    void Invalidate() { m_valid = false; }

    // Changed areas are gathered on a grid of this many screen pixels, so that a few hundred
    // small changes (shots in flight) make a few rectangles.
    static constexpr int kTile = 32;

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
        std::uint64_t geometryHash = 0;  // of the vertices in index order
        Rect bounds;                     // what it can touch, in screen pixels
    };
    static Command Describe(const DrawList& list, const DrawCommand& c);
    // The same drawing, wherever the two lists keep their geometry.
    bool SameAs(const Command& kept, const DrawList& list, const DrawCommand& now, const Command& nowDescribed) const;
    bool SameState(const Command& kept, const DrawCommand& now) const;

    // The commands of the list last compared, described: a Take of the same list (as drawn
    // after its comparison) keeps them instead of describing every command again.
    mutable std::vector<Command> m_described;
    struct ListShape {
        const DrawList* list = nullptr;
        std::uint64_t generation = 0;  // 0: a list filled by hand, never reused
        std::size_t commands = 0, vertexCount = 0, indexCount = 0;
        bool operator==(const ListShape&) const = default;
    };
    static ListShape ShapeOf(const DrawList& list) {
        return {&list, list.generation, list.commands.size(), list.vertices.size(), list.indices.size()};
    }
    mutable ListShape m_describedFor;

    bool m_valid = false;
    std::uint64_t m_changes = 0;  // 0: never unchanged
    Rect m_safeArea;
    Vec2i m_screen;
    Rect m_viewport;
    Color m_clear;
    std::vector<DrawVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Command> m_commands;
};

}  // namespace engine
