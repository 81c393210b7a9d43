// UiRenderer: turns the UI trees into one frame's draw list (what every drawing backend
// consumes), in drawing order, with group alpha, widget tints and mask clipping applied.
#pragma once

namespace engine {

struct DrawList;

class UiRenderer {
public:
    // Fills `out` (cleared first). Also records each graphic's drawing depth.
    static void BuildDrawList(DrawList& out);
};

}  // namespace engine
