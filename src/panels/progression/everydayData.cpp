// everydayData: the sign-in day item.

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/everydayData.h"
#include "quests/SignInGift.h"
#include "ui/ResourceManager.h"
#include "ui/TipsManager.h"

namespace {

// An amount that does not parse as a BigInteger is shown unchanged instead of being formatted.
std::string Shown(const std::string& amount) {
    BigInteger value;
    return BigInteger::TryParse(amount, value) ? BigNumber::Format(value) : amount;
}

}  // namespace

void everydayData::Describe(engine::ComponentDescriptor& d) {
    d.Ref("dayText", &everydayData::dayText)
        .RefList("icons", &everydayData::icons)
        .RefList("counts", &everydayData::counts)
        .Ref("overUI", &everydayData::overUI)
        .Ref("nowUI", &everydayData::nowUI)
        .Ref("cntText", &everydayData::cntText);
}

void everydayData::setData(std::vector<std::string> types, std::vector<std::string> normalCounts,
                           std::vector<std::string> adCounts, int dayState, int dayNumber) {
    rewardTypes = std::move(types);
    rewardCounts = std::move(normalCounts);
    adRewardCounts = std::move(adCounts);
    state = dayState;
    day = dayNumber;
    if (engine::Text* t = dayText.Get()) t->SetText("第" + std::to_string(day) + "天");
    // Goes by slot, not by gift: with 3 icons and 2 gift kinds, the third icon is hidden and its
    // count emptied. Empty lists, which dayPanel passes for a day without a table row, hide the
    // icons but leave the day number and state marks working.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::Image* icon = icons[i].Get();
        engine::Text* count = i < counts.size() ? counts[i].Get() : nullptr;
        const bool shown = i < rewardTypes.size();
        if (icon) {
            icon->gameObject()->SetActive(shown);
            if (shown) icon->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(SignInGift::IconPath(rewardTypes[i])));
        }
        if (count) count->SetText(shown && i < rewardCounts.size() ? Shown(rewardCounts[i]) : "");
    }
    if (engine::GameObject* o = overUI.Get()) o->SetActive(state == kTaken);
    if (engine::GameObject* o = nowUI.Get()) o->SetActive(state == kOpen);
    if (engine::Text* t = cntText.Get()) {
        const auto& claims = PlayerData::Instance().DayGetCnt;
        // find, unlike operator[], adds no entry for a day without claims. After just the normal
        // claim an open day shows 1/3; at 0, or once the day is taken, the holder is hidden.
        auto it = claims.find(day);
        const int claimed = it == claims.end() ? 0 : it->second;
        const bool show = claimed >= 1 && state != kTaken;
        t->SetText(std::to_string(claimed) + "/3");
        if (engine::GameObject* holder = t->gameObject()->parent()) holder->SetActive(show);
    }
}

engine::Text* everydayData::getCntText() const { return cntText.Get(); }

// Gifts are granted at once and only the tips are delayed, so the Checkpoint that dayPanel makes
// after this call comes after the gifts.
void everydayData::getLiping(bool normal, bool advert) {
    std::vector<std::string> tips;
    auto grantAll = [&](const std::vector<std::string>& amounts) {
        // Kinds and amounts pair by index up to the shorter list; a grant that returns false gets
        // no tip.
        for (std::size_t i = 0; i < rewardTypes.size() && i < amounts.size(); ++i)
            if (SignInGift::Grant(rewardTypes[i], amounts[i]))
                tips.push_back("获得" + SignInGift::KindName(rewardTypes[i]) + "X" + Shown(amounts[i]));
    };
    if (normal) grantAll(rewardCounts);
    if (advert) {
        grantAll(adRewardCounts);
        if (engine::GameObject* o = overUI.Get()) o->SetActive(true);
        if (engine::GameObject* o = nowUI.Get()) o->SetActive(false);
    }
    float delay = 0.0f;
    for (const std::string& tip : tips) {
        // The tip is copied into the callback because the vector is gone when a delayed one runs.
        // No pointer to the item is captured, so the dialog may close meanwhile. Three tips are
        // due at 0, 300 and 600 ms.
        TimerManager::Instance().DelayExecByMs(delay, [tip](TimerArgs&) { TipsManager::Instance().ShowRewardTip(tip); });
        delay += 300.0f;
    }
}
