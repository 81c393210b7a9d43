/*
 * Gives each advert use a fixed text, which AdManager writes to its logs and analytics events. The
 * results are string literals, so callers may keep the pointer and never free it.
 */
#include "services/AdType.h"

const char* ToString(AdType type) {
    switch (type) {
        case AdType::SelectAll: return "SelectAll";
        case AdType::RefreshSkill: return "RefreshSkill";
        case AdType::ReOrder: return "ReOrder";
        case AdType::Revive: return "Revive";
        case AdType::DoubleReward: return "DoubleReward";
        case AdType::Retreat: return "Retreat";
        case AdType::Restart: return "Restart";
        case AdType::Power: return "Power";
        case AdType::Sign: return "Sign";
        case AdType::Picture: return "Picture";
        case AdType::TechUpgrade: return "TechUpgrade";
        case AdType::LCB: return "LCB";
        case AdType::GetGold: return "GetGold";
        case AdType::QuickBattle: return "QuickBattle";
        case AdType::OfflineDouble: return "OfflineDouble";
        case AdType::ReplaceQuest: return "ReplaceQuest";
        case AdType::MineShop: return "MineShop";
        case AdType::StartQuest: return "StartQuest";
    }
    static const char* const kNumbers[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                           "9",  "10", "11", "12", "13", "14", "15", "16", "17"};
    const int n = static_cast<int>(type);
    // The range is tested before the table is read: a cast value of 18 or -1 gives "?". The bound
    // has to equal the number of entries in kNumbers.
    return n >= 0 && n < 18 ? kNumbers[n] : "?";
}
