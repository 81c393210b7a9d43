// Routines shared across the game: clock-time helpers, countdown texts, the look-up of a named
// child object and of old upgrade rows, and the conversion of Unix milliseconds.
#pragma once

#include <cstdint>
#include <string>

#include "core/DateTime.h"

namespace engine {
class GameObject;
}
struct OldLvData;

class CommonMethod {
public:
    // The moment itself while it lies within one day of the clock's Now (either side), else
    // Now: keeps a stored moment from drifting far from the clock.
    static DateTime GetElapsedSince(const DateTime& moment);
    // `date` plus the hours and minutes of `time` (its seconds dropped); the date's own time of
    // day stays, callers pass a midnight.
    static DateTime CombineDateAndTime(const DateTime& date, const DateTime& time);

    // Countdown texts of a number of seconds, rounded up to whole seconds, every field at least
    // two digits: "HHh:MMm:SSs", "HH:MM:SS" (hours capped at 99) and "MM:SS" (hours dropped).
    static std::string FormatHhMmSsLetters(float seconds);
    static std::string FormatHhMmSs(float seconds);
    static std::string FormatMmSs(float seconds);

    // Local date and time of 1970-01-01 00:00:00 UTC plus the milliseconds.
    static DateTime FromUnixMs(std::int64_t milliseconds);

    // Breadth first from `root` itself, children in their order: the first object named
    // exactly `name`. Without a root: the first active object of that name in the loaded
    // scenes (persistent scene first). nullptr for an empty name or no match; objects already
    // destroyed this frame are skipped.
    static engine::GameObject* FindChildByName(engine::GameObject* root, const std::string& name);

    // The old upgrade row of an id: ids above 100300 from the second table, the others from
    // the first. An id its table lacks throws TableKeyNotFound.
    static OldLvData GetOldLvData(int id);
    // False above 200300; otherwise whether either table holds the id.
    static bool HasOldLvData(int id);
};
