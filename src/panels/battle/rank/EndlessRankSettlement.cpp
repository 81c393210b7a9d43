// EndlessRankPanel: the season settlement: the score tiers of an ended season, the rank
// rewards the server reports, their grant and their dialogs.
#include "panels/battle/rank/EndlessRankPanel.h"

#include <algorithm>

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"
#include "tables/Table_global_rank_reward.h"
#include "tables/Table_group_rank_reward.h"
#include "tables/Table_score_reward.h"
#include "ui/TipsManager.h"

using WindowData = DialogQueue::WindowData;
using DialogType = DialogQueue::DialogType;

// Works out what the player is owed when the leaderboard data is in, then grants, saves and shows
// it. Settle drives the rest: it gathers score tier and rank rewards as windows, each kept in a
// local list for granting and also pushed to the dialog queue for display. It relies on GroupData
// and receiveRecord being set and on the season dates being filled in beforehand. Score tiers
// alone are paid at once, while rank rewards wait for the server to accept the claim.
int EndlessRankPanel::GetScoreRewardKey(long long groupMatchId) { return Table_score_reward::KeyForMatch(groupMatchId); }

// Appends without merging, so a key that occurs twice gives two entries, and GrantRewards pays
// both.
void EndlessRankPanel::AddReward(std::vector<Reward>& list, const std::string& key, const std::string& amount) {
    Reward reward;
    reward.SetKind(key).SetAmount(amount);
    list.push_back(reward);
}

void EndlessRankPanel::PushRewardWindow(std::vector<WindowData>& windows, WindowData data) {
    // The copy has to come before the move below, or the list used for granting would receive a
    // moved-from window. With no queue the window is still recorded and its rewards can still be
    // granted.
    windows.push_back(data);
    if (DialogQueue* queue = dialogQueue.Get()) queue->PushDialog(std::move(data));
}

// Returns the tiers that total reaches and that are not yet received, marking each one as it is
// added so a second pass skips it. With tier 0 received, a total of 500 and thresholds of 100, 400
// and 900, tier 0 is skipped, tier 1 is added and tier 2 ends the loop.
std::vector<Reward> EndlessRankPanel::CollectScoreRewards(int total, int groupMatchId, ReceiveRecordData& record) {
    std::vector<Reward> list;
    // The ended season's row.
    const int key = GetScoreRewardKey(static_cast<long long>(groupMatchId) - 1);
    for (int tier = 0; tier < 3; ++tier) {
        if (record.IsReceived(tier)) continue;
        const Tier t = TierOf(key, tier);
        BigInteger threshold = 0;
        // A threshold that cannot be parsed counts as 0, so any total that is not negative reaches
        // that tier.
        if (!BigInteger::TryParse(t.threshold, threshold)) threshold = 0;
        // Stopping here rather than skipping relies on thresholds rising with the tier number.
        if (BigInteger(total) < threshold) break;
        AddReward(list, t.key, t.amount);
        // Settle passes the object that receiveRecord points to, so this mark lands on the same
        // record that IsReceived reads above.
        if (receiveRecord) receiveRecord->SetReceived(tier);
    }
    return list;
}

// An empty optional means there is no ranking data or no table row for the place, and Settle then
// pushes no window. A row without rewards gives an empty list instead, which still becomes a
// window.
std::optional<std::vector<Reward>> EndlessRankPanel::GetRankRewardList(RankType type) const {
    if (!GroupData) return std::nullopt;
    const RankRewardData* row = nullptr;
    switch (type) {
        case RankType::GLOBAL_TYPE: row = Table_global_rank_reward::FindByPlace(GroupData->RewardRanking); break;
        case RankType::GROUP_TYPE: row = Table_group_rank_reward::FindByPlace(GroupData->GroupRewardRanking); break;
        default: return std::vector<Reward>{};
    }
    if (!row) return std::nullopt;
    std::vector<Reward> list;
    for (const auto& pair : row->Rewards()) AddReward(list, pair.item, pair.count);
    return list;
}

// Being static and free of panel state, it can run from the claim's callback after the screen has
// closed. It does not save, so callers follow it with a checkpoint.
void EndlessRankPanel::GrantRewards(const std::vector<WindowData>& windows) {
    PlayerData& player = PlayerData::Instance();
    for (const WindowData& window : windows)
        for (const Reward& reward : window.rewards) {
            const std::int64_t count = reward.GetCount();
            // Gold and stone take the full 64-bit count; the other kinds take an int, so
            // 3000000000 is capped at 2147483647 instead of wrapping to a negative number.
            const int small = static_cast<int>(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX));
            switch (reward.GetRewardType()) {
                case RewardType::GOLD_TYPE: player.AddCoin(count); break;
                case RewardType::STONE_TYPE: player.AddTechCoin(BigInteger(count)); break;
                case RewardType::ICON_TYPE: player.UnlockPhoto(small, false, false); break;
                case RewardType::TICKET_TYPE: player.AddAdCard(small); break;
                case RewardType::QB_TICKET_TYPE: player.AddMopUpCard(small); break;
                case RewardType::ZORBIT_TYPE: player.AddPopulation(small, reward.ZorbitLevel, false); break;
            }
        }
}

void EndlessRankPanel::Settle() {
    if (!GroupData || !receiveRecord) return;
    const RankEndlessGroupRankingList& group = *GroupData;
    std::vector<WindowData> windows;

    // A new season while it runs: the tiers the ended one reached and nobody claimed.
    if (ReceiveRecordData::IsNewSeason(seasonStart) && group.IsStarting) {
        // The tiers must be collected before StartNewSeason replaces the record, because the
        // received marks of the ended season are read from it.
        if (group.LastTotalScore >= 1) {
            std::vector<Reward> list = CollectScoreRewards(group.LastTotalScore, group.GroupMatchID, *receiveRecord);
            if (!list.empty()) PushRewardWindow(windows, WindowData{DialogType::SCORE_WINDOW_TYPE, std::move(list), 0});
        }
        receiveRecord->StartNewSeason(seasonStart, seasonEnd, group.GroupMatchID);
        // From here on receiveRecord is the new season's record, and the pending check below is
        // made against that one.
        receiveRecord = ReceiveRecordData::Get(seasonStart, seasonEnd, group.GroupMatchID);
    }

    // A place of 0 means no rank is reported, so one place other than 0 is enough to need a claim.
    const bool hasRank = group.RewardRanking != 0 || group.GroupRewardRanking != 0;
    const std::string claimPath = ServerPath::Format(kRewardUpdatePath, {playerId});
    if (!receiveRecord->IsRankRewardPending(seasonStart)) {
        // The null callback means that this claim grants nothing and shows no dialog when the
        // reply arrives.
        if (hasRank) StartTask(CommonMethod::RequestNullData(claimPath, nullptr));
        return;
    }
    // Without a rank there is nothing to claim from the server, so any score tiers are granted and
    // saved before their dialogs open.
    if (!hasRank) {
        if (windows.empty()) return;
        GrantRewards(windows);
        SaveDataManager::Checkpoint();
        if (DialogQueue* queue = dialogQueue.Get()) queue->ShowDialogs([] {});
        return;
    }
    // Each ranking gets its own window, global first. With RewardRanking 12 and GroupRewardRanking
    // 0, only the global window is added.
    if (group.RewardRanking != 0)
        if (auto list = GetRankRewardList(RankType::GLOBAL_TYPE))
            PushRewardWindow(windows, WindowData{DialogType::GLOBAL_WINDOW_TYPE, std::move(*list), group.RewardRanking});
    if (group.GroupRewardRanking != 0)
        if (auto list = GetRankRewardList(RankType::GROUP_TYPE))
            PushRewardWindow(windows, WindowData{DialogType::GROUP_WINDOW_TYPE, std::move(*list), group.GroupRewardRanking});

    // The claim runs on the persistent dialog tree: once the server has taken it the rewards
    // are granted and stored even when the screen has been closed meanwhile.
    engine::StartTask(RequestOwner(gameObject()),
                      CommonMethod::RequestNullData(
                          claimPath, [windows, queue = dialogQueue](bool ok, std::optional<HttpNullData>) {
                              // The callback captures the windows by value and the queue as a Ref,
                              // never the panel, so it does not depend on the panel still
                              // existing.
                              if (!ok) {
                                  TipsManager::Instance().ShowTip(kClaimFailedTip);
                                  // The rank rewards stay reported and are settled at the next
                                  // visit; the score tiers were taken from the replaced record and
                                  // would never be offered again, so they are paid now.
                                  std::vector<WindowData> scores;
                                  // Only score windows are kept, since paying rank rewards here
                                  // would pay them again once a later claim succeeds.
                                  for (const WindowData& w : windows)
                                      if (w.dialogType == DialogType::SCORE_WINDOW_TYPE) scores.push_back(w);
                                  if (scores.empty()) return;
                                  GrantRewards(scores);
                                  SaveDataManager::Checkpoint();
                                  if (DialogQueue* q = queue.Get()) {
                                      // The rank windows were already queued before the claim was
                                      // sent, so they are removed to avoid showing rewards that
                                      // were not granted.
                                      std::erase_if(q->queue, [](const WindowData& w) {
                                          return w.dialogType != DialogType::SCORE_WINDOW_TYPE;
                                      });
                                      q->ShowDialogs([] {});
                                  }
                                  return;
                              }
                              // Granting and saving come before the queue is checked, so a missing
                              // queue costs only the dialogs, not the rewards.
                              GrantRewards(windows);
                              SaveDataManager::Checkpoint();
                              if (DialogQueue* q = queue.Get()) q->ShowDialogs([] {});
                          }));
}
