// ShownPictures: the sprite names a screen shows, for tests that ask what a player sees on it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The sprite names of the active images under `root` (itself included), in scene order.
std::vector<std::string> ShownPictures(const engine::GameObject& root);
// How many of `pictures` start with `prefix` ("image/monster/").
int CountPictures(const std::vector<std::string>& pictures, const std::string& prefix);
