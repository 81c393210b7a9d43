// Reward: keys, amounts and icons.
#include "ui/dialogs/Reward.h"

#include <charconv>
#include <cstdio>

#include "data/PlayerData.h"

// ZorbitLevel is written only in the last branch and GetIconPath reads it only for ZORBIT_TYPE, so
// a level left from an earlier key has no effect on other types.
Reward& Reward::SetKind(std::string_view key) {
    if (key == "coin") rewardType = RewardType::GOLD_TYPE;
    else if (key == "MopUpCrad") rewardType = RewardType::QB_TICKET_TYPE;
    else if (key == "FS") rewardType = RewardType::STONE_TYPE;
    else if (key == "AdCard") rewardType = RewardType::TICKET_TYPE;
    else if (key == "tx") rewardType = RewardType::ICON_TYPE;
    else {
        rewardType = RewardType::ZORBIT_TYPE;
        std::string rest(key);
        // Each search starts again from the front, so a "pop" formed by an erasure goes too:
        // "ppopop3" becomes "pop3", then "3".
        for (auto at = rest.find("pop"); at != std::string::npos; at = rest.find("pop")) rest.erase(at, 3);
        int level = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
        // from_chars stops at the first character that is not a digit, hence the check on end:
        // "pop12" gives 12, "pop3x" gives 0.
        ZorbitLevel = error == std::errc{} && end == rest.data() + rest.size() ? level : 0;
    }
    return *this;
}

Reward& Reward::SetAmount(std::string_view amount) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // A number too large for 64 bits reports an error and also becomes 0, as does "12a".
    _rewardNum = error == std::errc{} && end == amount.data() + amount.size() ? value : 0;
    return *this;
}

const std::map<RewardType, std::string>& Reward::IconPathDic() {
    // GetIconPath looks types up with at(), which throws on a missing key, so the types it handles
    // that way must keep their entries.
    static const std::map<RewardType, std::string> icons = {
        {RewardType::GOLD_TYPE, "image/金币高清"},
        {RewardType::STONE_TYPE, "image/fushi"},
        {RewardType::ZORBIT_TYPE, "image/tx/TX-Z"},
        {RewardType::TICKET_TYPE, "image/广告卡-大"},
        {RewardType::QB_TICKET_TYPE, "image/扫荡券-大"},
    };
    return icons;
}

std::string Reward::GetIconPath() const {
    switch (rewardType) {
        case RewardType::GOLD_TYPE:
        case RewardType::STONE_TYPE:
        case RewardType::TICKET_TYPE:
        case RewardType::QB_TICKET_TYPE: return IconPathDic().at(rewardType);
        case RewardType::ICON_TYPE: return PlayerData::Instance().getPlayerPhotoPath(static_cast<int>(_rewardNum));
        case RewardType::ZORBIT_TYPE: {
            char digits[16];
            // Level 3 gives "image/tx/TX-Z03"; the buffer has room for any 32-bit int.
            std::snprintf(digits, sizeof digits, "%02d", ZorbitLevel);
            return IconPathDic().at(rewardType) + digits;
        }
    }
    return "";
}
