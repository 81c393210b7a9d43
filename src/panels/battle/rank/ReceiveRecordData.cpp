// ReceiveRecordData: loading, season changes and the received tiers.
#include "panels/battle/rank/ReceiveRecordData.h"

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BitSavedBool.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "engine/runtime/Log.h"

namespace {

// Keeps one reward record per season in memory and mirrors it as JSON in the save store. Get loads
// or makes the record on first use, and later calls return the same object whatever their
// arguments, so a season change takes effect only through StartNewSeason. FromJson reports bad
// text by throwing, and Get turns that into a log entry and a new record. Changes made by the
// methods here are followed by Save, which writes the shared current record.
DateTime ReadMoment(const nlohmann::json& j, const char* name) {
    DateTime moment;
    if (!TimeDataCom::TryParseMoment(j.at(name).get<std::string>(), moment))
        throw std::invalid_argument(std::string("\"") + name + "\" is not a date-time");
    return moment;
}

std::shared_ptr<ReceiveRecordData> MakeRecord(const DateTime& start, const DateTime& end, int groupMatchId,
                                              const DateTime& lastReward) {
    auto record = std::make_shared<ReceiveRecordData>();
    record->StartTime = start;
    record->EndTime = end;
    record->ReceiveRecordBitData = 0;
    record->LastReward = lastReward;
    record->GroupMatchID = groupMatchId;
    return record;
}

}  // namespace

std::string ReceiveRecordData::ToJson() const {
    // The ordered type keeps the fields in the order they are added; the plain json type would
    // sort them by name.
    nlohmann::ordered_json j;
    j["StartTime"] = TimeDataCom::FormatMoment(StartTime);
    j["EndTime"] = TimeDataCom::FormatMoment(EndTime);
    j["ReceiveRecordBitData"] = ReceiveRecordBitData;
    j["LastReward"] = TimeDataCom::FormatMoment(LastReward);
    j["GroupMatchID"] = GroupMatchID;
    return j.dump();
}

std::shared_ptr<ReceiveRecordData> ReceiveRecordData::FromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    // A stored JSON null is not an error: Get receives no record and makes a new one without
    // logging.
    if (j.is_null()) return nullptr;
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    auto record = std::make_shared<ReceiveRecordData>();
    record->StartTime = ReadMoment(j, "StartTime");
    record->EndTime = ReadMoment(j, "EndTime");
    record->ReceiveRecordBitData = j.at("ReceiveRecordBitData").get<std::int32_t>();
    record->LastReward = ReadMoment(j, "LastReward");
    record->GroupMatchID = j.at("GroupMatchID").get<std::int32_t>();
    return record;
}

std::shared_ptr<ReceiveRecordData> ReceiveRecordData::Get(const DateTime& start, const DateTime& end, int groupMatchId) {
    if (current) return current;
    if (SaveDataManager::HasKey(SaveKeys::ReceiveData)) {
        try {
            current = FromJson(SaveDataManager::LoadString(SaveKeys::ReceiveData, ""));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("stored \"ReceiveData\" cannot be read, a new record is made: ") + e.what());
            current.reset();
        }
    }
    if (!current) {
        // With the earliest date-time as LastReward, IsRankRewardPending is true for any later
        // season start.
        current = MakeRecord(start, end, groupMatchId, DateTime::MinValue());
        Save();
    }
    // Saves from before the version key had tiers marked that were never paid: clear them
    // once.
    if (!SaveDataManager::HasKey(SaveKeys::receive_version)) {
        current->ReceiveRecordBitData = 0;
        Save();
    }
    // Written after the clearing has been saved, so the key never marks a clearing that was not
    // yet stored.
    SaveDataManager::SaveInt(SaveKeys::receive_version, 1);
    return current;
}

void ReceiveRecordData::Save() {
    if (current) SaveDataManager::SaveString(SaveKeys::ReceiveData, current->ToJson());
}

// The comparison is strict, so the start of the running season is not new; without a current
// record the answer is false.
bool ReceiveRecordData::IsNewSeason(const DateTime& seasonStart) { return current && seasonStart > current->StartTime; }

void ReceiveRecordData::StartNewSeason(const DateTime& start, const DateTime& end, int groupMatchId) {
    // StartTime is read before the assignment, which may release the last reference to this
    // object. Nothing after it may touch a member; Save is static and uses only current.
    current = MakeRecord(start, end, groupMatchId, StartTime);
    Save();
}

bool ReceiveRecordData::IsRankRewardPending(const DateTime& seasonStart) const { return LastReward < seasonStart; }

bool ReceiveRecordData::IsReceived(int tier) const {
    if (tier < 0 || tier >= kTierCount) return false;
    return BitSavedBool::FromInt(ReceiveRecordBitData, kTierCount)[tier];
}

// Call this on the current record, since Save writes current and not this object. With tier 0
// already set the bits are 1; setting tier 2 makes them 1 + 4 = 5. A tier outside 0..2 changes and
// stores nothing.
void ReceiveRecordData::SetReceived(int tier) {
    if (tier < 0 || tier >= kTierCount) return;
    std::vector<bool> flags = BitSavedBool::FromInt(ReceiveRecordBitData, kTierCount);
    flags[tier] = true;
    ReceiveRecordBitData = BitSavedBool::ToInt(flags);
    Save();
}
