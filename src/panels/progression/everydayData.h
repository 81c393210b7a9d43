// everydayData: one day of the seven-day sign-in dialog: the day's gifts with their amounts,
// its claim count, and the claim itself.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Gift kinds as SignInGift names them. The item shows as many gifts as it has slots (icons[i]
// with counts[i]); further gifts are granted but not shown.
class everydayData : public engine::Component {
public:
    // State of a day: one still to come, the current day with a claim open, taken or past.
    static constexpr int kComing = -1;
    static constexpr int kOpen = 0;
    static constexpr int kTaken = 1;

    engine::Ref<engine::Text> dayText;
    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<engine::Text>> counts;
    engine::Ref<engine::GameObject> overUI;  // "taken" mark
    engine::Ref<engine::GameObject> nowUI;   // the current day's highlight
    engine::Ref<engine::Text> cntText;       // the day's claim count; its parent is shown with it

    std::vector<std::string> rewardTypes;
    std::vector<std::string> rewardCounts;
    std::vector<std::string> adRewardCounts;
    int state = kComing;
    int day = 0;

    void setData(std::vector<std::string> types, std::vector<std::string> normalCounts,
                 std::vector<std::string> adCounts, int dayState, int dayNumber);
    // Grants the normal amounts (normal), the advert amounts (advert) or both; the advert
    // share marks the item taken. The gains are announced as floating tips, 300 ms apart.
    void getLiping(bool normal, bool advert);
    engine::Text* getCntText() const;

    static void Describe(engine::ComponentDescriptor& d);
};
