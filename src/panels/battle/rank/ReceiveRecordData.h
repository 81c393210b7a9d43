// ReceiveRecordData: the stored record of the ranked leaderboard's rewards taken in one
// season: which of its three score tiers have been received, and which season it replaced.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/DateTime.h"

// Stored as JSON under "ReceiveData": {"StartTime", "EndTime", "ReceiveRecordBitData",
// "LastReward", "GroupMatchID"} in this order, date-times in ISO 8601 text. Bit i of
// ReceiveRecordBitData is score tier i (0..2).
// The record in use (`current`) is loaded or made once per run of the program and replaced
// at a season change; every change is stored at once.
class ReceiveRecordData {
public:
    // Marks saves in which the one-time clearing of the received tiers has been done.
    static constexpr int kTierCount = 3;

    DateTime StartTime;
    DateTime EndTime;
    std::int32_t ReceiveRecordBitData = 0;
    // The StartTime of the record this one replaced; the earliest date-time in a record
    // made from nothing.
    DateTime LastReward;
    // Stored, not read.
    std::int32_t GroupMatchID = 0;

    static inline std::shared_ptr<ReceiveRecordData> current;

    // The record in use; the arguments make the record when none is stored (or the stored
    // one cannot be read, which is logged).
    static std::shared_ptr<ReceiveRecordData> Get(const DateTime& start, const DateTime& end, int groupMatchId);
    static void Save();
    // The next call of Get loads from the store again (a new run of the program).
    static void Forget() { current.reset(); }

    // The date-time is later than current's StartTime.
    static bool IsNewSeason(const DateTime& seasonStart);
    // Replaces current by a record of the new season that remembers this one's start, and
    // stores it.
    void StartNewSeason(const DateTime& start, const DateTime& end, int groupMatchId);
    // The rank rewards of the season before `seasonStart` have not been settled by this
    // record yet.
    bool IsRankRewardPending(const DateTime& seasonStart) const;
    bool IsReceived(int tier) const;
    // Sets the tier's bit, then stores current.
    void SetReceived(int tier);

    std::string ToJson() const;
    // Throws on text that is not such a record; none for the JSON null.
    static std::shared_ptr<ReceiveRecordData> FromJson(const std::string& text);
};
