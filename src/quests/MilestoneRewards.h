// MilestoneRewards: the milestone track's claims: which milestones the player has reached,
// which rewards are taken, and paying a milestone's free or advert reward.
#pragma once

#include <string>
#include <vector>

#include "tables/Table_LichenBeiData.h"

// The milestone screen's entries call into this; the advert itself is the caller's (the
// advert claim runs in the advert's callback). Claim flags are the player data's keys
// "Lichenbei_GetLipi<chapter>_<level>_1" (free) and "_2" (advert).
class MilestoneRewards {
public:
    static constexpr int kFree = 1;
    static constexpr int kAdvert = 2;

    enum class ClaimResult { Claimed, UnknownMilestone, NotReached, AlreadyClaimed, NoAdvertReward };

    // Chapter below the player's highest, or that chapter with the level at most the highest
    // level reached in it.
    static bool IsReached(const Table_LichenBeiData::Data& row);
    static bool IsClaimed(const Table_LichenBeiData::Data& row, int slot);
    // The rows the screen lists: from key 1 upward, stopping at the first row whose chapter
    // lies beyond the player's highest chapter.
    static std::vector<Table_LichenBeiData::Data> ListedRows();

    // Pays the free reward of the milestone with that id, stores its flag, raises ReceiveLCB
    // and refreshes the milestone red dots.
    static ClaimResult ClaimFree(int id);
    // Pays the advert reward (after the advert was watched), stores its flag and refreshes
    // the red dots; no ReceiveLCB.
    static ClaimResult ClaimAdvert(int id);
    // The same for a milestone record the caller holds (the screen's entries keep theirs).
    static ClaimResult ClaimFree(const Table_LichenBeiData::Data& row);
    static ClaimResult ClaimAdvert(const Table_LichenBeiData::Data& row);

    // One reward of a milestone: 1 coins, 2 level-1 Zorbits, 3 tech coins; any other kind or
    // an amount that is not a number pays nothing (logged) and returns false.
    static bool GrantKind(int kind, const std::string& amount);

private:
    static ClaimResult Claim(const Table_LichenBeiData::Data& row, int slot);
};
