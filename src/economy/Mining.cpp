// The mine's production.
#include "economy/Mining.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/EncryptedData.h"
#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"
#include "tables/Table_factory.h"
#include "tables/Table_factoryStatic.h"
#include "tables/Table_factoryZorbit.h"

using nlohmann::json;

namespace {

constexpr const char* kFactoryKey = "FactoryData";
constexpr const char* kWorkerKey = "WorkingZorbit";
constexpr const char* kTimeKey = "LastReceiveTime";

std::int64_t SaturatingMul(std::int64_t rate, double seconds) {
    const double v = static_cast<double>(rate) * seconds;
    if (v >= 9.2e18) return INT64_MAX;
    return v <= 0 ? 0 : static_cast<std::int64_t>(v);
}

}  // namespace

Mining::Mining() {
    LoadFactories();
    LoadWorkers();
    const DateTime now = ClockTime::Now();
    DateTime stored;
    if (DateTime::TryParse(SaveDataManager::LoadString(kTimeKey, ""), stored)) {
        m_lastCounted = stored;
        if (DataManager::OldVersionTimeFix) m_lastCounted = CommonMethod::GetElapsedSince(stored);
    } else {
        m_lastCounted = now;
    }
    SaveLastCounted();
    DataManager::Instance().AddUpdate(this);
}

Mining::~Mining() {
    if (DataManager::HasInstance()) DataManager::Instance().RemoveUpdate(this);
}

void Mining::LoadFactories() {
    std::optional<json> stored = EncryptedData::LoadJson(kFactoryKey);
    if (stored && stored->is_array()) {
        for (const json& f : *stored) {
            if (!f.is_object() || !f.value("id", json()).is_number_integer()) continue;
            Factory factory{f["id"].get<int>(), f.value("level", 1), f.value("isUnlock", false)};
            if (!Table_factoryStatic::Rows().Contains(factory.id)) continue;
            factory.level = std::clamp(factory.level, 1, Table_factory::kLevelsPerFactory);
            m_factories.push_back(factory);
        }
        if (!m_factories.empty()) return;
    }
    if (stored) engine::Log::Warning("Mining: the stored factories are not understood; using the first set");
    // The first set: every factory at level 1, the first one open.
    for (const auto& [id, row] : Table_factoryStatic::Rows()) m_factories.push_back(Factory{id, 1, id == 1});
    json out = json::array();
    for (const Factory& f : m_factories) out.push_back({{"id", f.id}, {"level", f.level}, {"isUnlock", f.isUnlock}});
    SaveDataManager::SaveString(kFactoryKey, out.dump());
}

void Mining::LoadWorkers() {
    std::optional<json> stored = EncryptedData::LoadJson(kWorkerKey);
    if (!stored || !stored->is_object()) return;
    for (const auto& [name, levels] : stored->items()) {
        if (!levels.is_array()) continue;
        std::vector<int>& list = m_workers[std::atoi(name.c_str())];
        for (const json& l : levels)
            if (l.is_number_integer()) list.push_back(l.get<int>());
    }
}

std::int64_t Mining::GetTotalOutput() const {
    std::int64_t total = 0;
    for (const Factory& f : m_factories) {
        if (!f.isUnlock) continue;
        if (const auto* row = Table_factory::Rows().Find(Table_factory::KeyOf(f.id, f.level))) total += row->output;
        auto w = m_workers.find(f.id);
        if (w == m_workers.end()) continue;
        for (int level : w->second)
            if (const auto* z = Table_factoryZorbit::Rows().Find(level)) total += z->workerOutput;
    }
    return total;
}

void Mining::SaveLastCounted() { SaveDataManager::SaveString(kTimeKey, m_lastCounted.ToString()); }

void Mining::Update() {
    const DateTime now = ClockTime::Now();
    const double seconds = (now - m_lastCounted).TotalSeconds();
    if (seconds < 0 || seconds > kOnlineGapSeconds) return;
    const double produced = static_cast<double>(GetTotalOutput()) * seconds + m_fraction;
    const auto whole = static_cast<std::int64_t>(produced);
    m_fraction = produced - static_cast<double>(whole);
    m_produced += whole;
    m_lastCounted = now;
    SaveLastCounted();
}

void Mining::CheckOffline() {
    const DateTime now = ClockTime::Now();
    const double seconds = std::max(0.0, (now - m_lastCounted).TotalSeconds());
    const std::int64_t pending = SaturatingMul(GetTotalOutput(), seconds);
    m_lastCounted = now;
    SaveLastCounted();
    if (seconds > kOfflineDialogSeconds) {
        Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::CloseExistDialog);
        if (OpenOfflineIncomeDialog) OpenOfflineIncomeDialog(pending, seconds);
    }
}
