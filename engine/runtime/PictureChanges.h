// PictureChanges: a count that moves on with every change that can alter what the UI draws: a
// transform, an object's activity, parent or order, a component added, enabled or destroyed,
// a graphic's mesh, colour, tint or material, a material's parameters, a texture's pixels, a
// canvas, group, mask or camera setting, the safe area; and what changes where the UI catches a
// touch (a graphic's raycastTarget, an image's hit filter). A renderer that finds the count
// where it was at its last picture knows, without walking the UI, that the picture is the
// same.
//
// A second count moves with those changes that can alter where the UI catches a touch: all
// of them but a graphic's looks (mesh, colour, tint) and a move or switch of an object with
// nothing below it that catches touches or places them (a shot, a damage number). The event
// system that finds it where it was knows that a resting pointer is over the same object.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class PictureChanges {
public:
    static void Note() {
        s_count.fetch_add(1, std::memory_order_relaxed);
        s_touchCount.fetch_add(1, std::memory_order_relaxed);
    }
    static std::uint64_t Count() { return s_count.load(std::memory_order_relaxed); }

    // A change to how something looks that never moves where a touch lands.
    static void NoteLooks() { s_count.fetch_add(1, std::memory_order_relaxed); }
    // A change to where a touch may land, on its own (the picture's count moved already).
    static void NoteTouches() { s_touchCount.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t TouchCount() { return s_touchCount.load(std::memory_order_relaxed); }

    // What catches or places touches may now lie below more objects (a component added, an
    // object placed under another, a graphic set to catch touches): objects found to have
    // none below them are looked at again.
    static void NoteTouchCatchersMayGrow() { s_catchersEpoch.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t CatchersEpoch() { return s_catchersEpoch.load(std::memory_order_relaxed); }

private:
    // Textures may be filled off the main thread.
    static inline std::atomic<std::uint64_t> s_count{1};
    static inline std::atomic<std::uint64_t> s_touchCount{1};
    static inline std::atomic<std::uint64_t> s_catchersEpoch{1};
};

}  // namespace engine
