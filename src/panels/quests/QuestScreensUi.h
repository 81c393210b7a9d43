// Small shared steps of the milestone, achievement and dispatch-quest screens: announcing
// what a claim paid, and the texts of amounts and durations.
#pragma once

#include <string>
#include <vector>

namespace QuestScreensUi {

enum class GainKind { Coin, TechCoin, Zorbit, BreakStone };

// One reward paid: the amount as decimal text, the Zorbit level for Zorbits.
struct Gain {
    GainKind kind = GainKind::Coin;
    std::string amount;
    int zorbitLevel = 0;
};

// "获得500金币", "获得5个<Zorbit name>", "获得20符石", "获得5突破石".
std::string GainText(const Gain& gain);
// The reward sound, then one floating tip per gain, 300 ms apart (the first at once). The
// tips belong to the timer service, so they still show once the screen has closed.
void AnnounceGains(const std::vector<Gain>& gains);
// "3小时", "1小时30分", "45分", "20秒".
std::string DurationText(int seconds);
// "02:59:07" (hours may exceed two digits); negative counts as 0.
std::string ClockText(long long seconds);

}  // namespace QuestScreensUi
