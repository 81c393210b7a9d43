// The gold advert's rules: an hour of the mine's output for a rewarded advert, at most ten
// times a day.
#pragma once

#include <cstdint>
#include "core/SaveKeys.h"

namespace GoldAdvert {

// The day's count is stored under SaveKeys::getGoldPanelAd; the day's timer kTimerName runs from the last
// advert to the next midnight.
inline constexpr const char* kTimerName = "getGoldPanelAd_time_data";
inline constexpr int kDailyLimit = 10;
// The least an advert pays, for a mine that turns out next to nothing yet.
inline constexpr std::int64_t kLeastCoins = 1000;

// True while fewer than ten adverts were counted; otherwise only once the day's timer is
// absent or has run out, which starts a new count (stored as 0).
bool IsOpen();
// Adverts left today (never below 0).
int LeftToday();
// What one advert pays now: an hour of the mine's output, at least kLeastCoins.
std::int64_t CoinsPerAdvert();
// Pays an advert's coins, counts it and runs the day's timer to the next midnight; the coins
// paid.
std::int64_t PayAdvert();

}  // namespace GoldAdvert
