// IconSetSwitch: the screens as a machine without the icon set draws them, and back. Every
// picture shown now is loaded again by its name, so a test compares the same screen both ways.
#pragma once

#include <memory>

namespace engine {
class Texture;
}

// Opens the icon set as the game's first picture does; whether it is installed.
bool IconSetInstalled();

// Removes (false) or restores (true) the icon set and draws the pictures shown again.
void UseIconSet(bool installed);

// Pixels that differ between two frames of the same size (all of them when the sizes differ).
long DifferingPixels(const engine::Texture& a, const engine::Texture& b);
