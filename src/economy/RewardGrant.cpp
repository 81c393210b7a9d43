// Paying reward records.
#include "economy/RewardGrant.h"

#include <climits>
#include <string>

#include "core/BigInteger.h"
#include "data/PlayerData.h"
#include "engine/runtime/Log.h"
#include "ui/dialogs/Reward.h"

// Turns a reward record into one call on the player's data, chosen by the reward's type, and tells
// the caller whether it paid. The count is checked first, so a zero or negative one ends before
// the player is touched. Gold and stones take the full 64-bit count, the other kinds the clipped
// int. GrantAll sends a list down the same path.
bool RewardGrant::Grant(const Reward& reward) {
    const std::int64_t count = reward.GetCount();
    if (count < 1) {
        engine::Log::Warning("RewardGrant: a reward of count " + std::to_string(count) + " pays nothing");
        return false;
    }
    PlayerData& player = PlayerData::Instance();
    // Tickets and Zorbits are kept as int: a count beyond it is clipped, never wrapped.
    const int small = count > INT_MAX ? INT_MAX : static_cast<int>(count);
    switch (reward.GetRewardType()) {
        case RewardType::GOLD_TYPE: player.AddCoin(count); return true;
        case RewardType::STONE_TYPE: player.AddTechCoin(BigInteger(count)); return true;
        case RewardType::ICON_TYPE: player.UnlockPhoto(small, true, false); return true;
        case RewardType::TICKET_TYPE: player.AddAdCard(small); return true;
        case RewardType::QB_TICKET_TYPE: player.AddMopUpCard(small); return true;
        case RewardType::ZORBIT_TYPE:
            if (!PlayerData::GetZorbitName(reward.ZorbitLevel)) {
                engine::Log::Warning("RewardGrant: no Zorbit of level " + std::to_string(reward.ZorbitLevel));
                return false;
            }
            player.AddPopulation(small, reward.ZorbitLevel, false);
            return true;
    }
    // Reached only by a type value that none of the cases handles, since each case returns.
    engine::Log::Warning("RewardGrant: reward type " + std::to_string(static_cast<int>(reward.GetRewardType())) +
                         " is not known");
    return false;
}

// A reward that pays nothing does not stop those after it: three gold rewards with counts 5, 0 and
// 2 give 2.
int RewardGrant::GrantAll(const std::vector<Reward>& rewards) {
    int paid = 0;
    for (const Reward& reward : rewards) paid += Grant(reward) ? 1 : 0;
    return paid;
}
