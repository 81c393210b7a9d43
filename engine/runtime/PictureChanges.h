// PictureChanges: a count that moves on with every change that can alter what the UI draws: a
// transform, an object's activity, parent or order, a component added, enabled or destroyed,
// a graphic's mesh, colour, tint or material, a material's parameters, a texture's pixels, a
// canvas, group, mask or camera setting, the safe area; and what changes where the UI catches a
// touch (a graphic's raycastTarget, an image's hit filter). A renderer that finds the count
// where it was at its last picture knows, without walking the UI, that the picture is the
// same; the event system, that a resting pointer is over the same object.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class PictureChanges {
public:
    static void Note() { s_count.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t Count() { return s_count.load(std::memory_order_relaxed); }

private:
    // Textures may be filled off the main thread.
    static inline std::atomic<std::uint64_t> s_count{1};
};

}  // namespace engine
