// everydayData: the sign-in day item.
#include "quests/everydayData.h"

#include <charconv>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ResourceManager.h"
#include "ui/TipsManager.h"

namespace {

// The level of a "pop<N>" kind, 0 for any other text.
int ZorbitLevel(const std::string& kind) {
    // The same parsing stands in SignInGift.cpp, so a change to the accepted form has to be made
    // in both for the two to agree. "pop7" gives 7; "pop", "pop-7" and "gold" give 0.
    if (kind.rfind("pop", 0) != 0 || kind.size() == 3) return 0;
    int level = 0;
    const char* first = kind.data() + 3;
    const char* last = kind.data() + kind.size();
    auto [end, ec] = std::from_chars(first, last, level);
    return (ec == std::errc() && end == last && level >= 1) ? level : 0;
}

// Text that does not parse as a number is shown as it is, so a bad table entry stays visible on
// the item.
std::string Shown(const std::string& amount) {
    BigInteger value;
    return BigInteger::TryParse(amount, value) ? BigNumber::Format(value) : amount;
}

}  // namespace

// Registers the fields under their text names. icons and counts are matched by index in setData,
// so both lists have to be in the same slot order.
void everydayData::Describe(engine::ComponentDescriptor& d) {
    d.Ref("dayText", &everydayData::dayText)
        .RefList("icons", &everydayData::icons)
        .RefList("counts", &everydayData::counts)
        .Ref("overUI", &everydayData::overUI)
        .Ref("nowUI", &everydayData::nowUI)
        .Ref("cntText", &everydayData::cntText);
}

std::string everydayData::IconPath(const std::string& kind) {
    if (kind == "gold") return "image/金币高清";
    if (kind == "FS") return "image/fushi";
    if (kind == "AdCard") return "image/广告卡-大";
    if (kind == "MopUpCrad") return "image/扫荡券-大";
    // Assigned inside the condition, so level 0 skips the lookup and the kind ends as "".
    if (const int level = ZorbitLevel(kind)) return PlayerData::GetTowerSpritePath(level);
    return "";
}

std::string everydayData::KindName(const std::string& kind) {
    if (kind == "gold") return "金币";
    if (kind == "FS") return "符石";
    if (kind == "AdCard") return "广告券";
    if (kind == "MopUpCrad") return "扫荡券";
    // A level without a name yields "" rather than an empty optional being read.
    if (const int level = ZorbitLevel(kind)) return PlayerData::GetZorbitName(level).value_or("");
    return "";
}

// Returns true just when something was passed on to the player; getLiping relies on this to show
// tips for granted gifts alone.
bool everydayData::Grant(const std::string& kind, const std::string& amount) {
    BigInteger value;
    if (!BigInteger::TryParse(amount, value) || value < 0) {
        engine::Log::Error("everydayData: the amount \"" + amount + "\" of \"" + kind + "\" is not a count");
        return false;
    }
    PlayerData& player = PlayerData::Instance();
    // Tickets and Zorbits are counted in int; the table's amounts are small.
    const int small = value > BigInteger(1'000'000'000) ? 1'000'000'000 : static_cast<int>(value.ToInt64());
    // The cap of 1000000000 applies to the int counters; coins and tech coins receive the
    // unbounded value.
    if (kind == "gold") player.AddCoin(value);
    else if (kind == "FS") player.AddTechCoin(value);
    else if (kind == "AdCard") player.AddAdCard(small);
    else if (kind == "MopUpCrad") player.AddMopUpCard(small);
    else if (const int level = ZorbitLevel(kind)) player.AddPopulation(small, level, false);
    else {
        engine::Log::Error("everydayData: unknown gift kind \"" + kind + "\"");
        return false;
    }
    return true;
}

// Stores the day's rewards and redraws the item. It has to run before getLiping, which pays from
// the lists kept here.
void everydayData::setData(std::vector<std::string> types, std::vector<std::string> normalCounts,
                           std::vector<std::string> adCounts, int dayState, int dayNumber) {
    rewardTypes = std::move(types);
    rewardCounts = std::move(normalCounts);
    adRewardCounts = std::move(adCounts);
    state = dayState;
    day = dayNumber;
    if (engine::Text* t = dayText.Get()) t->SetText("第" + std::to_string(day) + "天");
    // Slot i shows reward i, and slots past the last reward are hidden. Rewards beyond the number
    // of icons are not drawn, though getLiping still grants them.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::Image* icon = icons[i].Get();
        engine::Text* count = i < counts.size() ? counts[i].Get() : nullptr;
        const bool shown = i < rewardTypes.size();
        if (icon) {
            icon->gameObject()->SetActive(shown);
            if (shown) icon->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(IconPath(rewardTypes[i])));
        }
        // Unused slots are set to "" so that an item filled again with fewer rewards does not keep
        // an old amount.
        if (count) count->SetText(shown && i < rewardCounts.size() ? Shown(rewardCounts[i]) : "");
    }
    if (engine::GameObject* o = overUI.Get()) o->SetActive(state == kTaken);
    if (engine::GameObject* o = nowUI.Get()) o->SetActive(state == kOpen);
    if (engine::Text* t = cntText.Get()) {
        const auto& claims = PlayerData::Instance().DayGetCnt;
        // A day without an entry counts as zero claims.
        auto it = claims.find(day);
        const int claimed = it == claims.end() ? 0 : it->second;
        // The counter appears once a claim has been made and until the day is taken: two claims on
        // an open day show "2/3", none hides it. The parent object is switched, so whatever
        // surrounds the text goes with it.
        const bool show = claimed >= 1 && state != kTaken;
        t->SetText(std::to_string(claimed) + "/3");
        if (engine::GameObject* holder = t->gameObject()->parent()) holder->SetActive(show);
    }
}

engine::Text* everydayData::getCntText() const { return cntText.Get(); }

// Pays the normal amounts, the advert amounts or both, each against the same reward types. All
// grants are made before the first tip is scheduled.
void everydayData::getLiping(bool normal, bool advert) {
    std::vector<std::string> tips;
    auto grantAll = [&](const std::vector<std::string>& amounts) {
        // Stops at the shorter list, so a type without an amount is skipped.
        for (std::size_t i = 0; i < rewardTypes.size() && i < amounts.size(); ++i)
            if (Grant(rewardTypes[i], amounts[i]))
                tips.push_back("获得" + KindName(rewardTypes[i]) + "X" + Shown(amounts[i]));
    };
    if (normal) grantAll(rewardCounts);
    if (advert) {
        grantAll(adRewardCounts);
        // The advert payment switches the markers to taken at once; state itself keeps its value
        // until the next setData.
        if (engine::GameObject* o = overUI.Get()) o->SetActive(true);
        if (engine::GameObject* o = nowUI.Get()) o->SetActive(false);
    }
    float delay = 0.0f;
    for (const std::string& tip : tips) {
        // The tip is captured by value because the list is gone by the time the timer fires. Three
        // tips appear at 0, 300 and 600 ms, so they do not cover each other.
        TimerManager::Instance().DelayExecByMs(delay, [tip](TimerArgs&) { TipsManager::Instance().ShowRewardTip(tip); });
        delay += 300.0f;
    }
}
