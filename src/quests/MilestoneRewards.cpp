// Milestone claims.
#include "quests/MilestoneRewards.h"

#include <climits>

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/Amount.h"
#include "engine/runtime/Log.h"

// The packed chapterLevel is split and the chapter decides first: with MaxChapter 3 and
// NowMaxLevel 5, chapter 2 level 9 is reached, chapter 3 level 5 is reached and chapter 3 level 6
// is not.
bool MilestoneRewards::IsReached(const Table_LichenBeiData::Data& row) {
    const PlayerData& player = PlayerData::Instance();
    const int chapter = Table_LichenBeiData::ChapterOf(row.chapterLevel);
    const int level = Table_LichenBeiData::LevelOf(row.chapterLevel);
    return chapter < player.MaxChapter || (chapter == player.MaxChapter && level <= player.NowMaxLevel);
}

// A key that was never stored reads as 0, so an unclaimed milestone needs no entry. Each slot has
// its own key, so taking the free reward leaves the advert reward open.
bool MilestoneRewards::IsClaimed(const Table_LichenBeiData::Data& row, int slot) {
    return SaveDataManager::LoadInt(PlayerData::MilestoneClaimKey(row.chapterLevel, slot), 0) != 0;
}

std::vector<Table_LichenBeiData::Data> MilestoneRewards::ListedRows() {
    std::vector<Table_LichenBeiData::Data> rows;
    const int maxChapter = PlayerData::Instance().MaxChapter;
    // Ids must run from 1 without a gap, and chapters must not fall as ids rise: a missing id ends
    // the list just as a chapter too far does. The missing id is also what stops the loop once the
    // player is past the whole table.
    for (int id = 1;; ++id) {
        const auto* row = Table_LichenBeiData::Rows().Find(id);
        if (!row || Table_LichenBeiData::ChapterOf(row->chapterLevel) > maxChapter) break;
        rows.push_back(*row);
    }
    return rows;
}

bool MilestoneRewards::GrantKind(int kind, const std::string& amount) {
    PlayerData& player = PlayerData::Instance();
    std::int64_t count = 0;
    // A case that cannot read its amount breaks out to the shared warning below the switch; an
    // unknown kind returns from the default with a warning of its own.
    switch (kind) {
        case 1:
            if (!Amount::TryParse(amount, count)) break;
            player.AddCoin(count);
            return true;
        case 2:
            // The range is checked before the cast to int, so a negative count or one above
            // INT_MAX pays nothing instead of wrapping.
            if (!Amount::TryParse(amount, count) || count < 0 || count > INT_MAX) break;
            player.AddPopulation(static_cast<int>(count), 1, false);
            return true;
        case 3: {
            // Tech coins are read as a BigInteger, so an amount beyond 64 bits is still paid
            // whole.
            BigInteger stones;
            if (!BigInteger::TryParse(amount, stones)) break;
            player.AddTechCoin(stones);
            return true;
        }
        default:
            engine::Log::Warning("MilestoneRewards: reward kind " + std::to_string(kind) + " pays nothing");
            return false;
    }
    engine::Log::Warning("MilestoneRewards: amount \"" + amount + "\" of kind " + std::to_string(kind) +
                         " is not a number");
    return false;
}

MilestoneRewards::ClaimResult MilestoneRewards::Claim(const Table_LichenBeiData::Data& milestone, int slot) {
    const auto* row = &milestone;
    // The advert columns are optional in the table; the dereferences further down rely on both
    // being present.
    if (slot == kAdvert && (!row->adRewardCounts || !row->adRewardTypes)) return ClaimResult::NoAdvertReward;
    // A second tap, or the advert callback arriving twice, must not pay the milestone again.
    if (IsClaimed(*row, slot)) return ClaimResult::AlreadyClaimed;
    if (!IsReached(*row)) return ClaimResult::NotReached;

    const std::vector<int>& kinds = slot == kFree ? row->rewardTypes : *row->adRewardTypes;
    const std::vector<std::string>& counts = slot == kFree ? row->rewardCounts : *row->adRewardCounts;
    // Kinds and amounts pair up by position, and the shorter list ends the payment. A pair that
    // GrantKind refuses does not hold back the pairs after it.
    for (std::size_t i = 0; i < kinds.size() && i < counts.size(); ++i) GrantKind(kinds[i], counts[i]);
    SaveDataManager::SaveInt(PlayerData::MilestoneClaimKey(row->chapterLevel, slot), 1);
    if (slot == kFree) Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::ReceiveLCB>();
    PlayerData::Instance().RefreshMilestoneRedDots();
    SaveDataManager::Checkpoint();
    return ClaimResult::Claimed;
}

MilestoneRewards::ClaimResult MilestoneRewards::ClaimFree(int id) {
    const auto* row = Table_LichenBeiData::Rows().Find(id);
    return row ? Claim(*row, kFree) : ClaimResult::UnknownMilestone;
}

MilestoneRewards::ClaimResult MilestoneRewards::ClaimAdvert(int id) {
    const auto* row = Table_LichenBeiData::Rows().Find(id);
    return row ? Claim(*row, kAdvert) : ClaimResult::UnknownMilestone;
}

MilestoneRewards::ClaimResult MilestoneRewards::ClaimFree(const Table_LichenBeiData::Data& row) {
    return Claim(row, kFree);
}

MilestoneRewards::ClaimResult MilestoneRewards::ClaimAdvert(const Table_LichenBeiData::Data& row) {
    return Claim(row, kAdvert);
}
