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

class QuestManager {
public:
    // Installs the hooks through which the layers below reach this code; also run when the
    // program starts, so it holds whenever this code is linked in. Safe to call again.
    static void InstallLayerHooks();

    // Builds one picker per pool type (free 1, advert 2) from the quest random table and
    // loads the stored quests (a stored text that is not JSON is logged and ignored).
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
    // "zorbits": kinds sent, "recommend": kinds recommended, "doubleRate": percent}.
    enum class Result { Done, NoSuchQuest, AlreadyStarted, NotStarted, NotFinished, BadZorbits };

    // Fills the list up to one quest per pool type, each drawn by its pool's group picker
    // (a quest of the drawn group picked evenly) with its recommended kinds drawn among the
    // player's unlocked kinds, as many as the quest's quality. Saves when it drew any.
    void FillQuests();
    // Once a day from midnight on (lock "RefreshQuest"): quests not started yet are drawn
    // afresh, running and finished ones stay; then the list is filled. True when it ran.
    bool DailyRefresh();
    int QuestCount() const { return m_quests.is_array() ? static_cast<int>(m_quests.size()) : 0; }
    // The kinds the player can send on the quest at index: one per unlocked avatar id, the
    // quest's recommended ones first; InQuest for kinds away on another quest.
    std::vector<Zorbit> GetZorbitList(int index) const;
    // The double-payout chance, percent (at most 100), of the quest with those kinds sent.
    int DoubleRate(int index, const std::vector<int>& kinds) const;
    // Sends the kinds (1 to the quest's quality, unlocked, distinct, none away on another
    // quest); the quest finishes after its duration on the clock. Raises RefreshQuestItem.
    Result StartQuest(int index, const std::vector<int>& kinds);
    bool IsFinished(int index) const;
    // The task row number of the quest at index; 0 when there is no such quest.
    int QuestId(int index) const;
    bool IsStarted(int index) const;
    // Seconds until a started quest finishes (0 once finished; 0 for one not started).
    long long SecondsLeft(int index) const;
    // The kinds sent on the quest at index.
    std::vector<int> SentZorbits(int index) const;
    // Pays a finished quest: its base reward, doubled when the chance comes up, and its
    // extra reward ("coin" extras are that many seconds of the mine's output); the quest
    // leaves the list and a new one is drawn. Raises RefreshQuestItem.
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

private:
    const nlohmann::json* QuestAt(int index) const;
    void Save() const;
    nlohmann::json DrawQuest(int poolType) const;

    std::map<int, RandomSelect<int>> m_pickers;
    nlohmann::json m_quests;
};
