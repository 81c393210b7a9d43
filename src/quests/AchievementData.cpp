// Running achievements: set-up from the stage table, progress reports and storage.
#include "quests/AchievementData.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/EncryptedData.h"
#include "data/Notify.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/Amount.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "services/AnalyticsUtil.h"
#include "tables/Table_archievementStatic.h"
#include "tables/Table_archivement.h"

namespace {


// Keeps one running record per achievement kind: its stage, the progress towards that stage's
// target and whether the ladder is finished. Init reads the ladders from the stage table and then
// the save, converting an older list if that is all there is. ReportProgress moves the progress
// and Receive pays a reached stage and steps to the next; both call Init first, save the records
// and raise RefreshAchievementItem. Progress and targets are held as decimal text and compared as
// BigInteger. The names in this table are the keys of the save, so changing one orphans stored
// progress.
constexpr std::pair<Achieve, const char*> kNames[] = {
    {Achieve::UNLOCK_ZORBIT, "UNLOCK_ZORBIT"},     {Achieve::ENDLESS_LEVEL_PASS, "ENDLESS_LEVEL_PASS"},
    {Achieve::NORMAL_LEVEL_PASS, "NORMAL_LEVEL_PASS"}, {Achieve::KILL_MONSTER, "KILL_MONSTER"},
    {Achieve::ZORBIT_COMBINE, "ZORBIT_COMBINE"},   {Achieve::TECH_UPGRADE, "TECH_UPGRADE"},
    {Achieve::COIN_EARN, "COIN_EARN"},             {Achieve::WATCH_AD, "WATCH_AD"},
    {Achieve::UNLOCK_FACTORY, "UNLOCK_FACTORY"},   {Achieve::UPGRADE_FACTORY, "UPGRADE_FACTORY"},
    {Achieve::UNLOCK_SLOT, "UNLOCK_SLOT"},         {Achieve::FACTORY_OUTPUT, "FACTORY_OUTPUT"},
    {Achieve::DPS_REACH, "DPS_REACH"},             {Achieve::UNLOCK_PICTURE, "UNLOCK_PICTURE"},
    {Achieve::TAP_MINE, "TAP_MINE"},               {Achieve::USE_POWER, "USE_POWER"},
};

}  // namespace

std::string AchievementData::KindName(Achieve kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    // A kind without a name is written as its number, which ParseKindName reads back.
    return std::to_string(static_cast<int>(kind));
}

std::optional<Achieve> AchievementData::ParseKindName(std::string_view name) {
    for (const auto& [k, n] : kNames)
        if (name == n) return k;
    int number = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole text must be a number: "12" is accepted, while "12x" and an empty name are not.
    if (name.empty() || ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
    return static_cast<Achieve>(number);
}

// Decides how ReportProgress treats a value: a counting kind adds it, the others store it as it
// is. With 3 stored, a report of 5 gives 8 for a counting kind and 5 for the rest. A new kind
// counts unless it is listed here.
bool AchievementData::IsCountingKind(Achieve kind) {
    switch (kind) {
        // Reached values: the largest kind, the level passed, the coins earned in total, the
        // formation's damage, the mine's output.
        case Achieve::UNLOCK_ZORBIT:
        case Achieve::ENDLESS_LEVEL_PASS:
        case Achieve::NORMAL_LEVEL_PASS:
        case Achieve::COIN_EARN:
        case Achieve::DPS_REACH:
        case Achieve::FACTORY_OUTPUT:
            return false;
        default:
            return true;
    }
}

void AchievementData::Init() {
    if (m_initialised) return;
    m_initialised = true;
    for (const auto& [id, row] : Table_new_archivement::Rows()) {
        const auto kind = static_cast<Achieve>(row.type);
        // The first row met for a kind gives its first id. GetTableRow adds the stage to it, so a
        // kind's rows need consecutive ids beginning with stage 1.
        m_firstId.try_emplace(kind, row.id);
        int& count = m_stageCount[kind];
        count = std::max(count, row.level);
    }
    // Must follow the loop above, because converting an older list reads m_firstId and
    // m_stageCount.
    Load();
    for (const auto& [kind, count] : m_stageCount) {
        // Creates the record when the save had none for this kind.
        Running& record = m_records[kind];
        record.kind = kind;
        // A stage outside the kind's ladder (a table that changed since the save) is brought
        // back inside it: past the last stage the kind is finished.
        if (record.level < 1) record.level = 1;
        if (record.level > count) {
            // With a ladder of 10 stages, a saved stage 12 becomes stage 10, finished.
            record.level = count;
            record.isFinished = true;
        }
        UpdatePercentage(record);
    }
    // Kinds the table no longer has are not carried on.
    std::erase_if(m_records, [&](const auto& entry) { return !m_stageCount.count(entry.first); });
}

void AchievementData::Load() {
    std::optional<nlohmann::json> stored = EncryptedData::LoadJson(SaveKeys::NewAchievementData);
    if (!stored) {
        // The older list is read only when no newer save exists, and its conversion is saved at
        // once, so the next start finds the newer form.
        if (std::optional<nlohmann::json> old = EncryptedData::LoadJson(SaveKeys::Ach1)) {
            ConvertOldList(*old);
            Save();
        }
        return;
    }
    if (!stored->is_object()) {
        engine::Log::Warning("AchievementData: the stored achievements are not an object; starting afresh");
        return;
    }
    for (const auto& [name, value] : stored->items()) {
        std::optional<Achieve> kind = ParseKindName(name);
        NewAchievementData data;
        try {
            // Thrown to share the handler below with malformed values: a bad entry is logged and
            // skipped while the rest still load.
            if (!kind) throw std::invalid_argument("unknown kind");
            data = value.get<NewAchievementData>();
        } catch (const std::exception& e) {
            engine::Log::Warning("AchievementData: stored achievement \"" + name + "\" is not understood (" + e.what() +
                                 "); it starts afresh");
            continue;
        }
        m_records[*kind] = Running{*kind, data.Level, data.Progress, data.Percentage, data.IsFinished};
    }
}

void AchievementData::ConvertOldList(const nlohmann::json& list) {
    if (!list.is_array()) {
        engine::Log::Warning("AchievementData: the older achievement list is not a list; starting afresh");
        return;
    }
    // The old items by kind; each names its stage by a key of the first edition.
    std::map<Achieve, const nlohmann::json*> items;
    for (const nlohmann::json& item : list) {
        const nlohmann::json key = item.is_object() ? item.value("keyId", nlohmann::json()) : nlohmann::json();
        const auto* row = key.is_number_integer() ? Table_archivement::Rows().Find(key.get<int>()) : nullptr;
        if (!row) {
            engine::Log::Warning("AchievementData: an older achievement is not understood: " + item.dump());
            continue;
        }
        // The first item of a kind wins. The map points into `list`, which outlives it.
        items.try_emplace(static_cast<Achieve>(row->type), &item);
    }
    for (const auto& [id, text] : Table_archievementStatic::Rows()) {
        const auto kind = static_cast<Achieve>(id);
        auto found = items.find(kind);
        auto first = m_firstId.find(kind);
        if (found == items.end() || first == m_firstId.end()) continue;  // starts at its first stage
        const nlohmann::json& item = *found->second;
        // Only items whose keyId is an integer found in Table_archivement entered the map, so this
        // read and the At below find what they need.
        const int keyId = item["keyId"].get<int>();
        const Table_new_archivement::Data& old = Table_archivement::Rows().At(keyId);
        Running record{kind, 1, "", 0.0f, false};
        const nlohmann::json progress = item.value("progress", nlohmann::json());
        if (progress.is_string()) record.progress = progress.get<std::string>();
        else if (progress.is_number_integer()) record.progress = std::to_string(progress.get<std::int64_t>());
        BigInteger reached;
        // Unreadable progress is dropped, which also keeps the loop below from running.
        if (!record.progress.empty() && !BigInteger::TryParse(record.progress, reached)) record.progress.clear();
        const int count = m_stageCount.at(kind);
        // A key at or past the kind's first current id keeps the stage of its old row; a lower one
        // has its stage worked out from the progress.
        if (keyId >= first->second) {
            record.level = old.level;
        } else {
            // Worked out anew from the progress: the first stage whose target it has not reached.
            record.level = 1;
            // With targets 10, 50 and 100 and a progress of 60, stages 1 and 2 are passed and the
            // record lands on stage 3. The loop stops at the last stage even if its target is
            // reached, leaving that one to be claimed.
            while (record.level < count && !record.progress.empty()) {
                auto row = GetTableRow(kind, record.level);
                BigInteger target;
                if (!row || !BigInteger::TryParse(row->target, target) || reached < target) break;
                ++record.level;
            }
        }
        // A finished item's last stage was paid: it is not paid again. The ladder goes on
        // where the current one is longer.
        const nlohmann::json finished = item.value("isFinished", nlohmann::json(false));
        // An old stage 3 that was finished moves to stage 4 in a ladder of 5, but stays at 3,
        // finished, in a ladder of 3. A record already worked out past the old stage is left
        // alone.
        if (finished.is_boolean() && finished.get<bool>() && record.level <= old.level) {
            record.level = old.level + 1;
            if (record.level > count) {
                record.level = count;
                record.isFinished = true;
            }
        }
        m_records[kind] = record;
    }
}

void AchievementData::Save() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [kind, r] : m_records) {
        NewAchievementData data;
        data.AchieveType = kind;
        data.Level = r.level;
        data.Progress = r.progress;
        data.Percentage = r.percentage;
        data.IsFinished = r.isFinished;
        out[KindName(kind)] = data;
    }
    SaveDataManager::SaveString(SaveKeys::NewAchievementData, out.dump());
}

// Sets the share of the current stage's target as 0 to 1. If a number cannot be read or the target
// is not positive, which would spoil the division, empty progress gives 0 and other progress keeps
// its last percentage.
void AchievementData::UpdatePercentage(Running& record) const {
    BigInteger progress;
    BigInteger target;
    auto row = GetTableRow(record.kind, record.level);
    if (!row || !BigInteger::TryParse(record.progress, progress) || !BigInteger::TryParse(row->target, target) ||
        target.Sign() <= 0) {
        record.percentage = record.progress.empty() ? 0.0f : record.percentage;
        return;
    }
    // Capped, since progress may pass the target: 150 of 100 gives 1.
    record.percentage = static_cast<float>(std::min(1.0, progress.ToDouble() / target.ToDouble()));
}

void AchievementData::ReportProgress(Achieve kind, const std::string& value) {
    Init();
    auto it = m_records.find(kind);
    if (it == m_records.end()) {
        engine::Log::Warning("AchievementData: no achievement of kind " + KindName(kind));
        return;
    }
    Running& record = it->second;
    if (record.isFinished) return;
    BigInteger amount;
    if (!BigInteger::TryParse(value, amount)) {
        engine::Log::Warning("AchievementData: progress \"" + value + "\" of " + KindName(kind) + " is not a number");
        return;
    }
    if (IsCountingKind(kind)) {
        // This marker text counts as one, whatever number it reads as.
        if (value == Notify::kCountOne) amount = 1;
        BigInteger sum;
        // Progress that is empty or unreadable counts from 0.
        if (!BigInteger::TryParse(record.progress, sum)) sum = 0;
        record.progress = (sum + amount).ToString();
    } else {
        record.progress = amount.ToString();
    }
    // The percentage is renewed before saving, and the event comes last, so listeners see the
    // finished record.
    UpdatePercentage(record);
    Save();
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::RefreshAchievementItem>(kind);
}

std::optional<Table_new_archivement::Data> AchievementData::GetTableRow(Achieve kind, int level) const {
    auto first = m_firstId.find(kind);
    if (first == m_firstId.end()) return std::nullopt;
    // With a first id of 201, stage 3 is looked up at 203. A row whose own level differs is logged
    // but still returned.
    const auto* row = Table_new_archivement::Rows().Find(first->second + level - 1);
    if (!row) return std::nullopt;
    if (row->level != level)
        engine::Log::Error("wrongKeyId:" + std::to_string(row->level) + "," + std::to_string(level));
    return *row;
}

const AchievementData::Running* AchievementData::Get(Achieve kind) const {
    auto it = m_records.find(kind);
    return it == m_records.end() ? nullptr : &it->second;
}

bool AchievementData::CanReceive(Achieve kind) const {
    const Running* record = Get(kind);
    if (!record || record->isFinished) return false;
    auto row = GetTableRow(kind, record->level);
    BigInteger progress;
    BigInteger target;
    // Reaching the target exactly is enough: 100 of 100 can be claimed.
    return row && BigInteger::TryParse(record->progress, progress) && BigInteger::TryParse(row->target, target) &&
           !(progress < target);
}

bool AchievementData::Receive(Achieve kind) {
    Init();
    // Paying a stage that is not reached would hand out every stage's reward at once to a
    // player who taps fast enough.
    if (!CanReceive(kind)) {
        engine::Log::Warning("AchievementData: the current stage of " + KindName(kind) + " is not ready to claim");
        return false;
    }
    Running& record = m_records.at(kind);
    // CanReceive has already found this row, so the optional holds a value. The copy keeps the
    // claimed stage's data after record.level moves on.
    const Table_new_archivement::Data row = *GetTableRow(kind, record.level);
    std::int64_t coins = 0;
    // Unreadable coins leave the amount at 0: the Zorbits are still given and the stage still
    // advances.
    if (!Amount::TryParse(row.coin, coins))
        engine::Log::Warning("AchievementData: stage coins \"" + row.coin + "\" are not a number");
    PlayerData& player = PlayerData::Instance();
    if (coins > 0) player.AddCoin(coins);
    if (row.num >= 1 && row.zorbit >= 1) player.AddPopulation(row.num, row.zorbit, false);

    std::string desc;
    if (const auto* text = Table_archievementStatic::Rows().Find(static_cast<int>(kind))) desc = text->desc;
    AnalyticsUtil::Track(EventKey::archive, {{"#obj_name", desc}, {"#level", row.level}});

    // The last stage keeps its number and is marked finished. Otherwise the stage moves by one and
    // the progress is kept, so a progress of 60 that has just claimed a target of 10 can claim a
    // target of 50 next.
    if (record.level >= m_stageCount.at(kind)) {
        record.isFinished = true;
    } else {
        ++record.level;
    }
    // Measured again, as the same progress now stands against the next stage's target.
    UpdatePercentage(record);
    Save();
    // Comes after both the reward and the saved stage, so neither is left out of the checkpoint.
    SaveDataManager::Checkpoint();
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::RefreshAchievementItem>(kind);
    return true;
}
