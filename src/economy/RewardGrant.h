// RewardGrant: pays a reward record into the player's data.
#pragma once

#include <vector>

class Reward;

// The reward dialogs only announce rewards; whoever shows one pays it first through here.
class RewardGrant {
public:
    // Gold to the coins, rune stones to the tech coins, an avatar unlocked (an owned one turns
    // into Zorbits, as the player data rules), advert and sweep tickets, Zorbits of the level.
    // A count below 1, a Zorbit level without a kind, or a type outside the enumeration pays
    // nothing, is logged and returns false.
    static bool Grant(const Reward& reward);
    // Every reward in order; the number of rewards paid.
    static int GrantAll(const std::vector<Reward>& rewards);
};
