// Shared texts and announcements of the quest screens.
#include "panels/quests/QuestScreensUi.h"

#include <cstdio>

#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

namespace QuestScreensUi {

// Turns rewards and times into display text and plays a list of rewards as a run of floating tips.
// AnnounceGains builds each tip with GainText and hands the later ones to the timer service, while
// the two time functions stand alone. Nothing is stored here between calls.
std::string GainText(const Gain& gain) {
    const std::string amount = ProgressionUi::FormatAmount(gain.amount);
    switch (gain.kind) {
        case GainKind::Coin: return "获得" + amount + "金币";
        case GainKind::TechCoin: return "获得" + amount + "符石";
        case GainKind::BreakStone: return "获得" + amount + "突破石";
        case GainKind::Zorbit:
            // A level that has no name falls back to the general word for a Zorbit.
            return "获得" + amount + "个" + PlayerData::GetZorbitName(gain.zorbitLevel).value_or("佐比特");
    }
    return "";
}

void AnnounceGains(const std::vector<Gain>& gains) {
    if (gains.empty()) return;
    // One sound serves the whole list, however many tips follow.
    SoundManager::Instance().PlaySound(ProgressionUi::kRewardSound);
    TipsManager::Instance().ShowRewardTip(GainText(gains.front()));
    for (std::size_t i = 1; i < gains.size(); ++i) {
        // The text is built now and copied into the timer's lambda, because the caller's list may
        // be gone when the timer fires. Three gains show at 0, 300 and 600 ms.
        const std::string text = GainText(gains[i]);
        TimerManager::Instance().DelayExecByMs(300.0f * static_cast<float>(i),
                                               [text](TimerArgs&) { TipsManager::Instance().ShowRewardTip(text); });
    }
}

std::string DurationText(int seconds) {
    if (seconds < 60) return std::to_string(seconds < 0 ? 0 : seconds) + "秒";
    const int hours = seconds / 3600;
    // Leftover seconds are dropped: 5400 gives 1 hour and 1800 / 60 = 30 minutes, while 3659 gives
    // just "1小时".
    const int minutes = seconds % 3600 / 60;
    if (hours == 0) return std::to_string(minutes) + "分";
    return std::to_string(hours) + "小时" + (minutes ? std::to_string(minutes) + "分" : "");
}

std::string ClockText(long long seconds) {
    if (seconds < 0) seconds = 0;
    // With a 64-bit count the hours have at most 16 digits, so the text and its end mark need 23
    // bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

}  // namespace QuestScreensUi
