// UiRenderer: turns the UI trees into one frame's draw list (what every drawing backend
// consumes), in drawing order, with group alpha, widget tints and mask clipping applied.
#pragma once

#include <vector>

namespace engine {

class Graphic;
struct DrawList;

class UiRenderer {
public:
    // Fills `out` (cleared first). Also records each graphic's drawing depth. With `sources`,
    // also the graphic behind each command (nullptr for the simulated notch), for checks of
    // what the player sees.
    static void BuildDrawList(DrawList& out, std::vector<const Graphic*>* sources = nullptr);
};

}  // namespace engine
