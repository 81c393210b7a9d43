// The start-up wiring: the one place that ties the game's layers together.
#pragma once

#include <string_view>
#include <vector>

#include "core/EventManager.h"

namespace Startup {

// Registers every component type under the name templates use, binds every seam (what a lower
// layer needs from a higher one), installs what each layer resets with a new engine run, layer
// by layer, lowest first; then checks that every seam is bound. The game, every test program
// and every benchmark call it once, before the first engine starts; calling it again binds
// afresh.
// Throws std::runtime_error naming each seam left unbound; `skip` leaves the seam of that name
// unbound, as a program that forgot one binding would.
void WireGame(std::string_view skip = {});

// Resets every layer, highest first, as the engine does when a run ends: the next run in
// this process starts as a new process would (the save store closed, every manager, record and
// class-wide value as at start-up). A test that ends its "process" within one engine run calls
// it too.
void ResetLayers();

// The bus subscriptions by which a higher layer answers what a lower one raises where the
// listener is no manager of its own (a manager subscribes in its Init): the root object holds
// them while it lives, a test that has none may hold them itself.
std::vector<Core::Events::ScopedConnection> ConnectLayers();

// main() of a program that wires the game: runs WireGame and reports a failure on stderr.
// False when the start must stop.
bool WireGameOrReport();

}  // namespace Startup
