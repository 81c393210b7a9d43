// The dispatch quests: the weighted pickers that draw a quest group per pool, and the quests
// kept under "QuestSaveData".
// Warning: the share the feature-unlock manager relies on (construction); offering, sending
// and paying quests build on it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RandomSelect.h"

// One listed kind, made by the quest manager.
struct Zorbit {
    int Level = 0;
    bool InQuest = false;      // away on another quest
    bool Recommended = false;  // recommended by the quest
};

// The two ways of getting a new quest: the free list (filled, and a claimed quest replaced,
// from FREE_TYPE) and a quest replaced by watching an advert (ADV_TYPE).
enum class QuestPoolType : int { FREE_TYPE = 1, ADV_TYPE = 2 };

class QuestManager {
public:
    // Quests on the list at a time.
    static constexpr int kListSize = 2;

    // Builds one picker per pool type (free 1, advert 2) from the quest random table and
    // loads the stored quests (a stored text that is not JSON is logged and ignored; a quest
    // number past the table loads as the last quest).
    QuestManager();

    // The quest group picker of a pool type; nullptr for a pool the table does not have.
    const RandomSelect<int>* GroupPicker(int poolType) const;
    // True when a quest of the list waits for the player: not started yet, or finished and
    // not claimed. Read from the stored list: an array of quest records whose "isStart"
    // (bool) marks a started quest and whose "finishTime" (clock time text) or "isFinish"
    // (bool) marks a finished one. False for an empty list.
    bool HasQuestAwaitingPlayer() const;

    // The stored quests as read: a JSON value, null when none are stored.
    const nlohmann::json& Quests() const { return m_quests; }

    // --- running quests ---
    // A quest record: {"id": task row, "poolType", "isStart", "startTime", "finishTime",
    // "zorbits": kinds sent, "recommend": kind recommended per send slot, "doubleRate":
    // percent, "extraAmount": the extra reward's amount as decimal text, fixed when drawn}.
    // ZorbitAway: a kind sent is away on another quest; BadZorbits: no kind, too many, one
    // twice, or one the player has not unlocked.
    enum class Result { Done, NoSuchQuest, AlreadyStarted, NotStarted, NotFinished, BadZorbits, ZorbitAway };

    // Fills the list up to kListSize quests drawn from the free pool (a quest of the drawn
    // group picked evenly) with their recommended kinds drawn among the player's unlocked
    // kinds, as many as the quest's quality. Saves when it drew any.
    void FillQuests();
    // Once a day from midnight on (lock "RefreshQuest"): quests not started yet are drawn
    // afresh, running and finished ones stay; then the list is filled. True when it ran.
    bool DailyRefresh();
    int QuestCount() const { return m_quests.is_array() ? static_cast<int>(m_quests.size()) : 0; }
    // The kinds the player can send on the quest at index: one per unlocked avatar id, the
    // quest's recommended ones first; InQuest for kinds away on another quest.
    std::vector<Zorbit> GetZorbitList(int index) const;
    // The double-payout chance, percent (at most 100), of the quest with the kind of each
    // send slot (0 for an empty one): the quest's base chance, plus its match rate for each
    // slot holding the kind recommended for that slot and its miss rate for each other kind.
    int DoubleRate(int index, const std::vector<int>& slots) const;
    // Sends the kinds of the send slots (0 an empty slot; at most the quest's quality slots,
    // at least one kind; unlocked, distinct, none away on another quest); the quest finishes
    // after its duration on the clock. Started after an advert, the chance is 100. Raises
    // RefreshQuestItem.
    Result StartQuest(int index, const std::vector<int>& slots, bool byAdvert = false);
    // After an advert: a quest not started yet gives its place to one drawn from the advert
    // pool. Raises RefreshQuestItem.
    Result ReplaceQuest(int index);
    bool IsFinished(int index) const;
    // The task row number of the quest at index; 0 when there is no such quest.
    int QuestId(int index) const;
    bool IsStarted(int index) const;
    // Seconds until a started quest finishes (0 once finished; 0 for one not started).
    long long SecondsLeft(int index) const;
    // The kinds sent on the quest at index.
    std::vector<int> SentZorbits(int index) const;
    // The kinds recommended for the quest's send slots, in slot order.
    std::vector<int> RecommendedZorbits(int index) const;
    // The extra reward's amount the quest pays when not doubled: fixed when it was drawn (a
    // "coin" extra is its table amount times the mine's hourly output then). 0 for no quest.
    std::int64_t ExtraAmount(int index) const;
    // Pays a finished quest: its base and extra rewards, both doubled when the chance comes
    // up; the quest leaves the list and a new one is drawn from the free pool. Raises
    // RefreshQuestItem.
    Result Receive(int index, bool* doubled = nullptr);
    // What one collection paid, for the screen that shows it: each reward kind with the
    // amount granted (the base reward first).
    struct Payout {
        bool doubled = false;
        std::vector<std::pair<std::string, std::int64_t>> rewards;
    };
    Result Receive(int index, Payout& payout);

    // One quest reward: "tupo" breakthrough stones, "coin" coins, "fs" rune stones, "pop1"
    // level-1 Zorbits; false (nothing paid, logged) for another kind or amount.
    static bool GrantQuestReward(const std::string& kind, std::int64_t amount);
    // The extra reward of a quest row drawn now: a "coin" extra is its table amount times
    // the figure the mining screen shows as its total output per hour; others are the table
    // amount. 0 when the amount is not a number.
    static std::int64_t ExtraAmountNow(int questId);
    // The quest row has no extra reward, or its extra reward would pay something if drawn now.
    static bool PaysExtraNow(int questId);

private:
    const nlohmann::json* QuestAt(int index) const;
    void Save() const;
    nlohmann::json DrawQuest(QuestPoolType pool) const;

    std::map<int, RandomSelect<int>> m_pickers;
    nlohmann::json m_quests;
};
