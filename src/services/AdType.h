// The advert uses: one rewarded-video placement per use.
#pragma once

enum class AdType : int {
    SelectAll = 0,
    RefreshSkill = 1,
    ReOrder = 2,
    Revive = 3,
    DoubleReward = 4,
    Retreat = 5,
    Restart = 6,
    Power = 7,
    Sign = 8,
    Picture = 9,
    TechUpgrade = 10,
    LCB = 11,
    GetGold = 12,        // the gold panel's coins
    QuickBattle = 13,
    OfflineDouble = 14,  // the offline income paid twice
    ReplaceQuest = 15,   // a quest not started gives its place to one of the advert pool
    MineShop = 16,       // the mining shop's Zorbit of a drawn level
    StartQuest = 17,     // a quest sent after an advert pays double for sure
};

// The use's name ("Revive"), as the analytics events and the placements name it; the number
// for a value without a name.
const char* ToString(AdType type);
