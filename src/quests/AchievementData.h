// The running achievements: one record per achievement kind, its stage and its progress,
// stored under "NewAchievementData".
// Warning: the share the player data needs (set-up, progress reports, storage, stage rows);
// claiming a stage and the achievement screen build on it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/TSingleton.h"
#include "tables/Achieve.h"
#include "tables/NewAchievementData.h"
#include "tables/Table_new_archivement.h"

// A lazily created singleton. Stored form: one JSON object whose member names are the kinds'
// names ("COIN_EARN") and whose values are NewAchievementData records.
class AchievementData : public TSingleton<AchievementData> {
    friend class TSingleton<AchievementData>;

public:
    struct Running {
        Achieve kind{};
        int level = 1;         // current stage, from 1
        std::string progress;  // decimal; empty before the first report
        float percentage = 0;  // of the current stage's target, at most 1
        bool isFinished = false;
    };

    // Walks the stage table once in row order (the first id and the stage count of every
    // kind), then creates the records of kinds not stored yet and converts stored ones.
    // Runs by itself on first use; DataManager runs it at start-up.
    void Init();
    bool IsInitialised() const { return m_initialised; }

    // Unless the kind is finished: counting kinds add the number ("-1" counts as one),
    // the others take the value as reached; then save and raise RefreshAchievementItem.
    void ReportProgress(Achieve kind, const std::string& value);

    // The stage row of a running kind: id = first id + level - 1. A row whose level is not
    // the stage is logged ("wrongKeyId:row level,stage") and returned all the same; nothing
    // when the id has no row.
    std::optional<Table_new_archivement::Data> GetTableRow(Achieve kind, int level) const;

    // Claims the kind's current stage: pays its coins and Zorbits, sends "archive" with the
    // kind's text and the stage, then moves to the next stage (or marks the kind finished
    // after its last), saves and raises RefreshAchievementItem. A stage whose target is not
    // reached yet, or a finished kind, pays nothing and returns false.
    bool Receive(Achieve kind);
    // The current stage's target is reached and not claimed.
    bool CanReceive(Achieve kind) const;

    const Running* Get(Achieve kind) const;
    static bool IsCountingKind(Achieve kind);
    static std::string KindName(Achieve kind);
    static std::optional<Achieve> ParseKindName(std::string_view name);

private:
    AchievementData() = default;

    void Load();
    // An achievement list stored by an older version under "Ach1" (and no "NewAchievementData"):
    // a JSON array of {"keyId": first-edition stage key, "progress": decimal text or integer,
    // "isFinished": bool, optional}. Each item's kind is its key's row's; a key at or above the
    // kind's first key of the current edition carries its row's stage; a lower key gets the
    // stage anew from the progress: the first stage whose target it has not reached. A
    // finished item goes on past its stage where the current ladder is longer, and is
    // finished where it is not. Kinds without an item start at their first stage.
    void ConvertOldList(const nlohmann::json& list);
    void Save() const;
    void UpdatePercentage(Running& record) const;

    bool m_initialised = false;
    std::map<Achieve, int> m_firstId;
    std::map<Achieve, int> m_stageCount;
    std::map<Achieve, Running> m_records;
};
