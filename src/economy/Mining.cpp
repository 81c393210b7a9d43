// The mine's production.
#include "economy/Mining.h"

#include <algorithm>
#include <cstdint>
#include <climits>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/EncryptedData.h"
#include "data/FeatureHooks.h"
#include "data/SaveDataManager.h"
#include "data/PlayerData.h"
#include "economy/Amount.h"
#include "engine/runtime/Log.h"
#include "services/AnalyticsUtil.h"
#include "tables/Table_factory.h"
#include "tables/Table_factoryStatic.h"
#include "tables/Table_factoryZorbit.h"

using nlohmann::json;

namespace {

constexpr const char* kFactoryKey = "FactoryData";
constexpr const char* kWorkerKey = "WorkingZorbit";
constexpr const char* kTimeKey = "LastReceiveTime";
constexpr const char* kProducedKey = "MiningProduced";
constexpr const char* kAwayKey = "MiningAwayCoins";

std::int64_t SaturatingMul(std::int64_t rate, double seconds) {
    const double v = static_cast<double>(rate) * seconds;
    if (v >= 9.2e18) return INT64_MAX;
    return v <= 0 ? 0 : static_cast<std::int64_t>(v);
}

// The feature unlocks create the mine and ask it for its offline pay and output from below
// this layer.
const bool kHooksInstalled = (Mining::InstallLayerHooks(), true);

}  // namespace

Mining::Mining() {
    LoadFactories();
    LoadWorkers();
    const DateTime now = ClockTime::Now();
    // Slots and worker lists agree: a locked factory has neither; an open one has at least
    // one slot and one entry (-1 empty) per slot.
    for (Factory& f : m_factories) {
        const int cap = std::max(1, Table_factoryStatic::Rows().Contains(f.id) ? Table_factoryStatic::Rows().At(f.id).slotCount : 1);
        std::vector<int>& list = m_workers[f.id];
        if (!f.isUnlock) {
            f.slots = 0;
            f.upgradeEnd.clear();
            list.clear();
            continue;
        }
        f.slots = std::clamp(std::max(f.slots, static_cast<int>(list.size())), 1, cap);
        list.resize(static_cast<std::size_t>(f.slots), -1);
        if (DataManager::OldVersionTimeFix && !f.upgradeEnd.empty())
            f.upgradeEnd = CommonMethod::GetElapsedSince(DateTime::Parse(f.upgradeEnd)).ToString();
    }
    std::erase_if(m_workers, [](const auto& entry) { return entry.second.empty(); });
    if (!Amount::TryParse(SaveDataManager::LoadString(kProducedKey, "0"), m_produced) || m_produced < 0) m_produced = 0;
    if (!Amount::TryParse(SaveDataManager::LoadString(kAwayKey, "0"), m_awayCoins) || m_awayCoins < 0) m_awayCoins = 0;
    DateTime stored;
    if (DateTime::TryParse(SaveDataManager::LoadString(kTimeKey, ""), stored)) {
        m_lastCounted = stored;
        if (DataManager::OldVersionTimeFix) m_lastCounted = CommonMethod::GetElapsedSince(stored);
    } else {
        m_lastCounted = now;
    }
    SaveLastCounted();
    SaveFactories();
    SaveWorkers();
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
            Factory factory;
            factory.id = f["id"].get<int>();
            // A damaged field keeps its default rather than losing the whole set.
            if (const json level = f.value("level", json()); level.is_number_integer()) factory.level = level.get<int>();
            if (const json open = f.value("isUnlock", json()); open.is_boolean()) factory.isUnlock = open.get<bool>();
            const json slots = f.value("slots", json());
            if (slots.is_number_integer()) factory.slots = slots.get<int>();
            const json end = f.value("upgradeEnd", json());
            DateTime endTime;
            if (end.is_string() && DateTime::TryParse(end.get<std::string>(), endTime)) factory.upgradeEnd = endTime.ToString();
            if (!Table_factoryStatic::Rows().Contains(factory.id)) continue;
            factory.level = std::clamp(factory.level, 1, Table_factory::kLevelsPerFactory);
            m_factories.push_back(factory);
        }
        if (!m_factories.empty()) return;
    }
    if (stored) engine::Log::Warning("Mining: the stored factories are not understood; using the first set");
    // The first set: every factory at level 1, the first one open.
    for (const auto& [id, row] : Table_factoryStatic::Rows()) m_factories.push_back(Factory{id, 1, id == 1, id == 1 ? 1 : 0, ""});
    SaveFactories();
}

void Mining::SaveFactories() const {
    json out = json::array();
    for (const Factory& f : m_factories)
        out.push_back({{"id", f.id}, {"level", f.level}, {"isUnlock", f.isUnlock}, {"slots", f.slots}, {"upgradeEnd", f.upgradeEnd}});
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

std::int64_t Mining::GetFactoryOutput(int id) const {
    const Factory* f = GetFactory(id);
    if (!f || !f->isUnlock) return 0;
    std::int64_t total = 0;
    if (const auto* row = Table_factory::Rows().Find(Table_factory::KeyOf(f->id, f->level))) total += row->output;
    auto w = m_workers.find(f->id);
    if (w == m_workers.end()) return total;
    for (int level : w->second)
        if (const auto* z = Table_factoryZorbit::Rows().Find(level)) total += z->workerOutput;
    return total;
}

std::int64_t Mining::GetTotalOutput() const {
    std::int64_t total = 0;
    for (const Factory& f : m_factories) total += GetFactoryOutput(f.id);
    return total;
}

int Mining::GetWorkingCount(int level) const {
    int count = 0;
    for (const auto& [factory, slots] : m_workers)
        count += static_cast<int>(std::count(slots.begin(), slots.end(), level));
    return count;
}

void Mining::RemoveWorkers(int level, int n) {
    int left = std::min(n, GetWorkingCount(level));
    if (left <= 0) return;
    for (const Factory& f : m_factories) {
        auto it = m_workers.find(f.id);
        if (it == m_workers.end()) continue;
        for (int& slot : it->second) {
            if (left == 0) break;
            if (slot != level) continue;
            slot = -1;
            --left;
        }
    }
    // The output is counted from the slots at every frame, so it follows at once.
    SaveWorkers();
}

void Mining::SaveWorkers() const {
    json out = json::object();
    for (const auto& [factory, slots] : m_workers) out[std::to_string(factory)] = slots;
    SaveDataManager::SaveString(kWorkerKey, out.dump());
}

void Mining::SaveLastCounted() {
    SaveDataManager::SaveString(kTimeKey, m_lastCounted.ToString());
    SaveDataManager::SaveString(kProducedKey, std::to_string(m_produced));
    SaveDataManager::SaveString(kAwayKey, std::to_string(m_awayCoins));
}

void Mining::Update() {
    const DateTime now = ClockTime::Now();
    FinishUpgrades(now);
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
    FinishUpgrades(now);
    if (seconds > kOfflineDialogSeconds) {
        m_pending = OfflineRecord{seconds, pending};
        SaveLastCounted();
        Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::CloseExistDialog);
        // The dialog settles the record; without one (no screens yet) it stays for
        // TakeOfflineRecord, so the coins of the time away are never dropped.
        if (OpenOfflineIncomeDialog) {
            OpenOfflineIncomeDialog(pending, seconds);
            m_pending.reset();
        }
        return;
    }
    // A short spell away shows no dialog; its coins are kept apart from the frames' count
    // and paid with it, so they are not lost.
    m_awayCoins = m_awayCoins > INT64_MAX - pending ? INT64_MAX : m_awayCoins + pending;
    SaveLastCounted();
}

std::optional<Mining::OfflineRecord> Mining::TakeOfflineRecord() {
    std::optional<OfflineRecord> record = m_pending;
    m_pending.reset();
    return record;
}

void Mining::CollectOffline(const OfflineRecord& record, int multiplier) {
    if (record.amount <= 0 || multiplier <= 0) return;
    const std::int64_t amount = record.amount > INT64_MAX / multiplier ? INT64_MAX : record.amount * multiplier;
    PlayerData::Instance().AddCoin(amount);
}

std::int64_t Mining::CollectProduced() {
    const std::int64_t amount = m_produced > INT64_MAX - m_awayCoins ? INT64_MAX : m_produced + m_awayCoins;
    if (amount <= 0) return 0;
    m_produced = 0;
    m_awayCoins = 0;
    SaveLastCounted();
    PlayerData::Instance().AddCoin(amount);
    return amount;
}

// --- factories ---

Mining::Factory* Mining::FindFactory(int id) {
    for (Factory& f : m_factories)
        if (f.id == id) return &f;
    return nullptr;
}

const Mining::Factory* Mining::GetFactory(int id) const {
    for (const Factory& f : m_factories)
        if (f.id == id) return &f;
    return nullptr;
}

namespace {

// Takes the price from the player's coins when they reach it.
bool Pay(const std::string& priceText) {
    std::int64_t price = 0;
    if (!Amount::TryParse(priceText, price) || price < 0) {
        engine::Log::Error("Mining: price \"" + priceText + "\" is not a number");
        return false;
    }
    PlayerData& player = PlayerData::Instance();
    if (player.Coin < price) return false;
    if (price > 0) player.SubCoin(price);
    return true;
}

}  // namespace

void Mining::TrackWorkshop(int id, const char* type, std::optional<int> level) {
    json props = {{"#obj_name", Table_factoryStatic::Rows().Contains(id) ? Table_factoryStatic::Rows().At(id).name : ""},
                  {"#type", type}};
    if (level) props["#level"] = *level;
    AnalyticsUtil::Track(EventKey::workshop, props);
}

bool Mining::UnlockFactory(int id) {
    Factory* f = FindFactory(id);
    const auto* info = Table_factoryStatic::Rows().Find(id);
    if (!f || !info || f->isUnlock || !Pay(info->unlockPrice)) return false;
    f->isUnlock = true;
    f->slots = 1;
    m_workers[id] = {-1};
    SaveFactories();
    SaveWorkers();
    TrackWorkshop(id, "解锁工厂", std::nullopt);
    FeatureHooks::Report(Achieve::UNLOCK_FACTORY, "-1");
    ReportOutput();
    return true;
}

bool Mining::UnlockSlot(int id) {
    Factory* f = FindFactory(id);
    const auto* info = Table_factoryStatic::Rows().Find(id);
    if (!f || !info || !f->isUnlock || f->slots >= info->slotCount) return false;
    const auto index = static_cast<std::size_t>(f->slots - 1);
    if (index >= info->slotPrices.size() || !Pay(info->slotPrices[index])) return false;
    ++f->slots;
    m_workers[id].resize(static_cast<std::size_t>(f->slots), -1);
    SaveFactories();
    SaveWorkers();
    TrackWorkshop(id, "解锁工位", std::nullopt);
    FeatureHooks::Report(Achieve::UNLOCK_SLOT, "-1");
    return true;
}

bool Mining::StartUpgrade(int id) {
    Factory* f = FindFactory(id);
    if (!f || !f->isUnlock || !f->upgradeEnd.empty()) return false;
    const auto* row = Table_factory::Rows().Find(Table_factory::KeyOf(f->id, f->level));
    if (!row || row->upgradeCost == "-1" || row->upgradeSeconds < 0 || f->level >= Table_factory::kLevelsPerFactory) return false;
    if (!Pay(row->upgradeCost)) return false;
    f->upgradeEnd = ClockTime::Now().AddSeconds(row->upgradeSeconds).ToString();
    SaveFactories();
    TrackWorkshop(id, "升级工厂", row->level);
    FeatureHooks::Report(Achieve::UPGRADE_FACTORY, "-1");
    FinishUpgrades(ClockTime::Now());
    return true;
}

double Mining::UpgradeSecondsLeft(int id) const {
    const Factory* f = GetFactory(id);
    DateTime end;
    if (!f || f->upgradeEnd.empty() || !DateTime::TryParse(f->upgradeEnd, end)) return 0;
    return std::max(0.0, (end - ClockTime::Now()).TotalSeconds());
}

void Mining::FinishUpgrades(const DateTime& now) {
    bool changed = false;
    for (Factory& f : m_factories) {
        DateTime end;
        if (f.upgradeEnd.empty() || !DateTime::TryParse(f.upgradeEnd, end) || now < end) continue;
        f.upgradeEnd.clear();
        f.level = std::min(f.level + 1, Table_factory::kLevelsPerFactory);
        changed = true;
    }
    if (!changed) return;
    SaveFactories();
    ReportOutput();
}

void Mining::ReportOutput() const {
    const std::int64_t rate = GetTotalOutput();
    const std::int64_t hourly = rate > INT64_MAX / 3600 ? INT64_MAX : rate * 3600;
    FeatureHooks::Report(Achieve::FACTORY_OUTPUT, std::to_string(hourly));
}

std::int64_t Mining::TapMine() {
    const std::int64_t coins = std::max<std::int64_t>(1, GetTotalOutput());
    PlayerData::Instance().AddCoin(coins);
    FeatureHooks::Report(Achieve::TAP_MINE, "-1");
    return coins;
}

bool Mining::SetWorker(int id, int slot, int level) {
    const Factory* f = GetFactory(id);
    if (!f || !f->isUnlock || slot < 0 || slot >= f->slots) return false;
    std::vector<int>& slots = m_workers[id];
    slots.resize(static_cast<std::size_t>(f->slots), -1);
    int& current = slots[static_cast<std::size_t>(slot)];
    if (level != -1) {
        const std::vector<int>& owned = PlayerData::Instance().Population;
        if (level < 1 || level >= static_cast<int>(owned.size())) return false;
        const int busy = GetWorkingCount(level) - (current == level ? 1 : 0);
        if (owned[static_cast<std::size_t>(level)] <= busy) return false;
    }
    current = level;
    SaveWorkers();
    ReportOutput();
    return true;
}

void Mining::MarkInitialized() { SaveDataManager::SaveInt("MiningInit", 1); }

void Mining::InstallLayerHooks() {
    FeatureHooks::CreateMining = [] { return std::make_shared<Mining>(); };
    FeatureHooks::CheckOffline = [](Mining& mining) { mining.CheckOffline(); };
    FeatureHooks::TotalOutput = [](const Mining& mining) { return mining.GetTotalOutput(); };
}
