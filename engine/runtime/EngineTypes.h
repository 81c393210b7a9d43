// The engine's own component types and asset loaders, registered under the names templates use.
#pragma once

namespace engine {

// Widgets, colliders, the audio source and the animator by name; the loaders of sprites,
// textures, sounds and animations. A program calls it once before it builds anything from a
// template (the game's start-up wiring does, first of all); calling it again changes nothing.
void RegisterEngineTypes();

}  // namespace engine
