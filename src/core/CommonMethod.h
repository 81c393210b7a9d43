// Routines shared across the game: clock-time helpers, countdown texts, the look-up of a named
// child object and the conversion of Unix milliseconds. The namespace goes on in the layers
// above: the old upgrade rows (tables/CommonMethodTables.h), the game server's requests and the
// player's server id (services/CommonMethodRequests.h), the hint boxes (ui/CommonMethodHints.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace engine {
class GameObject;
}

namespace CommonMethod {

// The moment itself while it lies within one day of the clock's Now (either side), else
// Now: keeps a stored moment from drifting far from the clock.
DateTime GetElapsedSince(const DateTime& moment);
// `date` plus the hours and minutes of `time` (its seconds dropped); the date's own time of
// day stays, callers pass a midnight.
DateTime CombineDateAndTime(const DateTime& date, const DateTime& time);

// Countdown texts of a number of seconds, rounded up to whole seconds, every field at least
// two digits: "HHh:MMm:SSs", "HH:MM:SS" (hours capped at 99) and "MM:SS" (hours dropped).
std::string FormatHhMmSsLetters(float seconds);
std::string FormatHhMmSs(float seconds);
std::string FormatMmSs(float seconds);

// Local date and time of 1970-01-01 00:00:00 UTC plus the milliseconds.
DateTime FromUnixMs(std::int64_t milliseconds);

// Breadth first from `root` itself, children in their order: the first object named
// exactly `name`. Without a root: the first active object of that name in the loaded
// scenes (persistent scene first). nullptr for an empty name or no match; objects already
// destroyed this frame are skipped.
engine::GameObject* FindChildByName(engine::GameObject* root, const std::string& name);

}  // namespace CommonMethod
