// The engine's drawing backends, made known to the renderer factory by name.
#pragma once

namespace engine {

// Registers "sdl" (the window) and "offscreen" (software, PNG screenshots) with
// CreateRenderer; "null" is always there. Safe to call more than once.
void RegisterRenderBackends();

}  // namespace engine
