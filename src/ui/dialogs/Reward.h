// Reward: one reward of the game's reward columns (gold, rune stones, an avatar, advert or
// sweep tickets, Zorbits of a level), made from a reward key and an amount text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

enum class RewardType : int {
    GOLD_TYPE = 0,
    STONE_TYPE = 1,
    ICON_TYPE = 2,
    TICKET_TYPE = 3,
    QB_TICKET_TYPE = 4,
    ZORBIT_TYPE = 5,
};

// Warning: the economy's record; it lives beside the reward dialogs that need it first.
//   Reward r;  r.SetKind("pop3").SetAmount("20");   // 20 Zorbits of level 3
class Reward {
public:
    RewardType rewardType = RewardType::GOLD_TYPE;
    std::int64_t _rewardNum = 0;
    int ZorbitLevel = 0;

    // "coin" gold, "FS" rune stones, "tx" an avatar (the amount is its id), "AdCard" advert
    // tickets, "MopUpCrad" sweep tickets; any other key Zorbits of the level after "pop".
    Reward& SetKind(std::string_view key);
    // The amount as a 64-bit decimal integer; text that is not one reads as 0.
    Reward& SetAmount(std::string_view amount);

    RewardType GetRewardType() const { return rewardType; }
    std::int64_t GetCount() const { return _rewardNum; }

    // The icon's sprite path: the icon map's entry for gold, stones and tickets, the avatar's
    // picture for an avatar, the Zorbit portrait followed by the level as two digits; "" for
    // a type outside the enumeration.
    std::string GetIconPath() const;

    // The icon map by reward type (the leaderboard's IconPathDic): no entry for avatars.
    static const std::map<RewardType, std::string>& IconPathDic();
};
