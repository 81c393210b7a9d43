// The ranked-endless season calendar: seasons numbered from 1, one every cycle, each with its
// play time followed by an optional pause; days of a season counted from 0.
#pragma once

#include <cstdint>

namespace gameserver {

struct Season {
    std::int64_t number = 0;   // 1 for the first season; the reply's GroupMatchID
    std::int64_t beginSec = 0; // Unix seconds
    std::int64_t endSec = 0;   // end of play (the pause, if any, follows)
    bool running = false;      // play is open now
    int currentDay = 0;        // day of play now, 0 .. days-1 (the last day during the pause)
};

class SeasonCalendar {
public:
    SeasonCalendar(std::int64_t firstBeginSec, int days, int restHours);

    // The season whose cycle holds the moment; before the first season, season 1 not yet running.
    Season At(std::int64_t nowMs) const;
    // The season, if any, whose play has ended last at the moment: the previous one while a
    // season runs, the current one during its pause; 0 when none has ended yet.
    std::int64_t LastEndedNumber(std::int64_t nowMs) const;

private:
    std::int64_t m_first;
    std::int64_t m_cycle;
    std::int64_t m_play;
};

}  // namespace gameserver
