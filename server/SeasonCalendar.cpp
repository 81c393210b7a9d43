/*
 * Maps a moment in Unix milliseconds to a season number, its play bounds and its day by floor
 * division over a fixed cycle, from values set once at construction.
 */
#include "server/SeasonCalendar.h"

#include <algorithm>

namespace gameserver {
namespace {

constexpr std::int64_t kDay = 86400;

// Floor division, so moments before an epoch fall into the earlier step.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Division truncates toward zero: -1 / 86400 gives 0 with remainder -1, so the quotient is
    // lowered to -1.
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

SeasonCalendar::SeasonCalendar(std::int64_t firstBeginSec, int days, int restHours)
    : m_first(firstBeginSec), m_cycle(days * kDay), m_play(days * kDay - restHours * std::int64_t{3600}) {}

Season SeasonCalendar::At(std::int64_t nowMs) const {
    std::int64_t now = FloorDiv(nowMs, 1000);
    Season s;
    s.number = std::max<std::int64_t>(1, FloorDiv(now - m_first, m_cycle) + 1);
    s.beginSec = m_first + (s.number - 1) * m_cycle;
    s.endSec = s.beginSec + m_play;
    s.running = now >= s.beginSec && now < s.endSec;
    // Without the minus one, 604800 seconds of play would give day 7 as the last instead of 6.
    std::int64_t lastDay = (m_play - 1) / kDay;
    s.currentDay = static_cast<int>(std::clamp<std::int64_t>(FloorDiv(now - s.beginSec, kDay), 0, lastDay));
    return s;
}

std::int64_t SeasonCalendar::LastEndedNumber(std::int64_t nowMs) const {
    Season s = At(nowMs);
    if (FloorDiv(nowMs, 1000) >= s.endSec) return s.number;
    return s.number - 1;
}

}  // namespace gameserver
