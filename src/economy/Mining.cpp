// The mine's production.
#include "economy/Mining.h"

#include <algorithm>
#include <cstdint>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/EncryptedData.h"
#include "data/Notify.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TechniqueType.h"
#include "economy/Amount.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "services/AnalyticsUtil.h"
#include "tables/Table_factory.h"
#include "tables/Table_factoryStatic.h"
#include "tables/Table_factoryZorbit.h"

using nlohmann::json;

namespace {

// Turns clock time into coins, and coins into factories, slots and levels. Update counts online
// frames into m_produced, and CountAway puts longer gaps into the pending offline record;
// CollectProduced and CollectOffline hand these over to the player. Output is worked out from
// m_factories and m_workers at every call, so a change to either acts at once, but the method that
// makes it must also save it. The constructor loads factories before workers, makes their slots
// agree, and only then joins the frame updates and events. Purchases check everything else before
// they pay.
constexpr const char* kNoCoinsTip = "金币不足";

using Core::Events::EventManager;
using Core::Events::EventType;

// b must not be negative, or INT64_MAX - b would itself overflow.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) { return a > INT64_MAX - b ? INT64_MAX : a + b; }

// Part coins are dropped. The cap lies just under INT64_MAX, about 9.22e18, because converting a
// double beyond the integer's range is undefined.
std::int64_t SaturatingMul(std::int64_t rate, double seconds) {
    const double v = static_cast<double>(rate) * seconds;
    if (v >= 9.2e18) return INT64_MAX;
    return v <= 0 ? 0 : static_cast<std::int64_t>(v);
}

// Unlocked before locked, then the higher level, then more slots.
bool FurtherAlong(const RuntimeFactoryData& a, const RuntimeFactoryData& b) {
    // Tuples compare from left to right: an open factory at level 3 beats a locked one at level 5,
    // and slots count only when the other two are equal.
    return std::tuple(a.isUnlock, a.level, a.slots) > std::tuple(b.isUnlock, b.level, b.slots);
}

}  // namespace

Mining::Mining() {
    // The free opening that depends on this has to wait until the loop below has made slots and
    // worker lists agree.
    const bool firstSet = LoadFactories();
    LoadWorkers();
    const DateTime now = ClockTime::Now();
    // Slots and worker lists agree: a locked factory has neither; an open one has at least
    // one slot and one entry (-1 empty) per slot.
    for (Factory& f : m_factories) {
        // The cap is at least 1 because std::clamp needs an upper bound no lower than its lower
        // one.
        const int cap = std::max(1, Table_factoryStatic::Rows().Contains(f.id) ? Table_factoryStatic::Rows().At(f.id).slotCount : 1);
        std::vector<int>& list = m_workers[f.id];
        if (!f.isUnlock) {
            f.slots = 0;
            f.upgradeEnd.clear();
            list.clear();
            continue;
        }
        // The longer of the two records wins, within the cap: 2 slots with 3 stored workers and a
        // cap of 4 become 3 slots, while 3 slots with 1 worker get two -1 entries.
        f.slots = std::clamp(std::max(f.slots, static_cast<int>(list.size())), 1, cap);
        list.resize(static_cast<std::size_t>(f.slots), -1);
        if (DataManager::OldVersionTimeFix && !f.upgradeEnd.empty())
            f.upgradeEnd = CommonMethod::GetElapsedSince(DateTime::Parse(f.upgradeEnd)).ToString();
    }
    // The lookup in the loop creates a list even for a locked factory; the empty ones are removed
    // so that they are not stored.
    std::erase_if(m_workers, [](const auto& entry) { return entry.second.empty(); });
    // The first set's first factory opens for the player, its one coin waived, as the mine's
    // guide starts at its first worker slot; it counts as unlocked like every other one.
    if (firstSet) OpenFactory(1, false);
    // Missing, unreadable or negative text counts as 0, so the sums start from a value the
    // saturating additions can take.
    if (!Amount::TryParse(SaveDataManager::LoadString(SaveKeys::MiningProduced, "0"), m_produced) || m_produced < 0) m_produced = 0;
    if (!Amount::TryParse(SaveDataManager::LoadString(SaveKeys::MiningAwayCoins, "0"), m_awayCoins) || m_awayCoins < 0) m_awayCoins = 0;
    // This must come before SaveLastCounted, which deletes the stored record whenever m_pending is
    // empty.
    LoadOfflineRecord();
    DateTime stored;
    if (DateTime::TryParse(SaveDataManager::LoadString(SaveKeys::LastReceiveTime, ""), stored)) {
        // The time since the stored moment is not paid here; the next Update or CheckOffline finds
        // the gap and counts it.
        m_lastCounted = stored;
        if (DataManager::OldVersionTimeFix) m_lastCounted = CommonMethod::GetElapsedSince(stored);
    } else {
        m_lastCounted = now;
    }
    SaveLastCounted();
    SaveFactories();
    SaveWorkers();
    // Joining the per-frame list comes after loading, so no frame can count with half-read
    // factories; the destructor leaves the list again.
    DataManager::Instance().AddUpdate(this);
    auto& bus = EventManager::Instance();
    m_onUnlockSlot = bus.Subscribe<EventType::UI_UnlockFactorySlot>(this, &Mining::OnUnlockFactorySlot);
    m_onTechLevelUp = bus.Subscribe<EventType::UI_kejiTimeUpOver>(this, &Mining::OnTechLevelUp);
    m_onOnlineRefresh = bus.Subscribe<EventType::OnlineRefreshTime>(this, &Mining::CheckOffline);
}

Mining::~Mining() {
    if (DataManager::HasInstance()) DataManager::Instance().RemoveUpdate(this);
}

void Mining::LoadOfflineRecord() {
    std::optional<json> stored = EncryptedData::LoadJson(SaveKeys::MiningOfflineRecord);
    if (!stored) return;
    OfflineRecord record;
    // Anything but an object gives null for both fields, so the single check below turns down
    // every malformed shape.
    const json seconds = stored->is_object() ? stored->value("seconds", json()) : json();
    const json amount = stored->is_object() ? stored->value("amount", json()) : json();
    if (!seconds.is_number() || !amount.is_string() || !Amount::TryParse(amount.get<std::string>(), record.amount) ||
        record.amount < 0 || seconds.get<double>() < 0) {
        engine::Log::Warning("Mining: the stored record of time away is not understood; it is dropped");
        return;
    }
    record.seconds = seconds.get<double>();
    // m_pending is set only after all checks, so a damaged record leaves it empty.
    m_pending = record;
}

// Returns true only when nothing stored was usable and the table's first set was taken. Single
// records without an integer id, or with an id the table does not know, are skipped without giving
// up the others.
bool Mining::LoadFactories() {
    std::optional<json> stored = EncryptedData::LoadJson(SaveKeys::FactoryData);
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
            // An unreadable end time leaves the field empty, which everywhere else means that no
            // upgrade is running.
            if (end.is_string() && DateTime::TryParse(end.get<std::string>(), endTime)) factory.upgradeEnd = endTime.ToString();
            if (!Table_factoryStatic::Rows().Contains(factory.id)) continue;
            // Output and upgrade rows are looked up by level, so the level is kept within the
            // table's range.
            factory.level = std::clamp(factory.level, 1, Table_factory::kLevelsPerFactory);
            if (Factory* same = FindFactory(factory.id)) {
                // One factory stored twice would produce twice: the records become one, as far
                // along as the furthest of them.
                engine::Log::Warning("Mining: factory " + std::to_string(factory.id) +
                                     " is stored more than once; the record furthest along is kept");
                if (FurtherAlong(factory, *same)) *same = factory;
                continue;
            }
            m_factories.push_back(factory);
        }
        // One usable record is enough to keep the stored set.
        if (!m_factories.empty()) return false;
    }
    // An absent entry is no cause for a warning; only data that is present but unusable is logged.
    if (stored) engine::Log::Warning("Mining: the stored factories are not understood; using the first set");
    // The first set: every factory locked at level 1 (the first opens once the workers are read).
    for (const auto& [id, row] : Table_factoryStatic::Rows()) m_factories.push_back(Factory{id, 1, false, 0, ""});
    SaveFactories();
    return true;
}

void Mining::SaveFactories() const {
    json out = json::array();
    for (const Factory& f : m_factories)
        out.push_back({{"id", f.id}, {"level", f.level}, {"isUnlock", f.isUnlock}, {"slots", f.slots}, {"upgradeEnd", f.upgradeEnd}});
    SaveDataManager::SaveString(SaveKeys::FactoryData, out.dump());
}

void Mining::LoadWorkers() {
    std::optional<json> stored = EncryptedData::LoadJson(SaveKeys::WorkingZorbit);
    if (!stored || !stored->is_object()) return;
    for (const auto& [name, levels] : stored->items()) {
        if (!levels.is_array()) continue;
        std::vector<int>& list = m_workers[std::atoi(name.c_str())];
        // The lists are taken as they are stored; the constructor fits their length to the slots
        // afterwards.
        for (const json& l : levels)
            if (l.is_number_integer()) list.push_back(l.get<int>());
    }
}

// Adds the output of the factory's current level and that of its workers: 50 for the factory and
// two workers at 10 each give 70. A level without a table row adds nothing, and a locked or
// unknown factory gives 0.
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

// The quotient is tested before multiplying, so a rate of 2 gives 7200 and one too large for the
// product gives INT64_MAX.
std::int64_t Mining::PerHour(std::int64_t perSecond) {
    if (perSecond <= 0) return 0;
    return perSecond > INT64_MAX / 3600 ? INT64_MAX : perSecond * 3600;
}

std::int64_t Mining::GetTotalOutput() const {
    std::int64_t total = 0;
    for (const Factory& f : m_factories) total += GetFactoryOutput(f.id);
    return total;
}

// Counts across all worker lists, because the factories draw on one shared population; SetWorker
// compares this count with what the player owns.
int Mining::GetWorkingCount(int level) const {
    int count = 0;
    for (const auto& [factory, slots] : m_workers)
        count += static_cast<int>(std::count(slots.begin(), slots.end(), level));
    return count;
}

void Mining::RemoveWorkers(int level, int n) {
    // Asking for 5 when 3 are at work removes 3; a request of 0 or less changes nothing.
    int left = std::min(n, GetWorkingCount(level));
    if (left <= 0) return;
    std::vector<int> changed;
    for (const Factory& f : m_factories) {
        auto it = m_workers.find(f.id);
        if (it == m_workers.end()) continue;
        for (int& slot : it->second) {
            if (left == 0) break;
            if (slot != level) continue;
            slot = -1;
            --left;
            // The slots of one factory are visited in a row, so comparing with the last id is
            // enough to list each factory once.
            if (changed.empty() || changed.back() != f.id) changed.push_back(f.id);
        }
    }
    // The output is counted from the slots at every frame, so it follows at once.
    SaveWorkers();
    // The events wait until all slots are changed and saved, so listeners see the finished lists.
    for (int id : changed) RaiseSlotRefresh(id);
}

void Mining::SaveWorkers() const {
    json out = json::object();
    // JSON object keys are text, so the factory ids are written as strings and LoadWorkers turns
    // them back into numbers.
    for (const auto& [factory, slots] : m_workers) out[std::to_string(factory)] = slots;
    SaveDataManager::SaveString(SaveKeys::WorkingZorbit, out.dump());
}

// These values belong together: a newer time without its coins would lose production, and coins
// stored with an older time would be counted again after a restart.
void Mining::SaveLastCounted() {
    SaveDataManager::SaveString(SaveKeys::LastReceiveTime, m_lastCounted.ToString());
    SaveDataManager::SaveString(SaveKeys::MiningProduced, std::to_string(m_produced));
    SaveDataManager::SaveString(SaveKeys::MiningAwayCoins, std::to_string(m_awayCoins));
    // The time away is stored with the moment it was counted up to: "LastReceiveTime" says
    // now, so a record kept only in memory would be lost by quitting before it is paid.
    if (m_pending)
        SaveDataManager::SaveString(SaveKeys::MiningOfflineRecord,
                                    json{{"seconds", m_pending->seconds}, {"amount", std::to_string(m_pending->amount)}}.dump());
    else if (SaveDataManager::HasKey(SaveKeys::MiningOfflineRecord))
        SaveDataManager::DeleteKey(SaveKeys::MiningOfflineRecord);
}

// Applies the rate in force at the moment of the call to the whole stretch, so the caller must cut
// the time wherever the rate changes. Stretches add up in one record until it is paid or cleared.
void Mining::AddAway(double seconds) {
    if (seconds <= 0) return;
    OfflineRecord& record = m_pending ? *m_pending : m_pending.emplace();
    record.seconds += seconds;
    record.amount = SaturatingAdd(record.amount, SaturatingMul(GetTotalOutput(), seconds));
    // The fingers touch on while the game is away, at the tap income of the stretch.
    const double touches = FingerCount() * seconds / kFingerPeriodSeconds;
    // A part touch counts here as well: 2.5 touches at 10 coins each add 25.
    record.amount = SaturatingAdd(record.amount, SaturatingMul(FingerTouchCoins(), touches));
}

void Mining::CountAway(const DateTime& from, const DateTime& to) {
    // An upgrade that ended while the game was away pays its new rate only from its end:
    // the time away is cut at every end it holds, each stretch at the rate it ran at. Which
    // of the first frame and the offline check comes first then makes no difference.
    DateTime start = from;
    // Each round takes the earliest end not later than `to`, counts the time before it and
    // finishes that upgrade, which clears the end and so lets the loop stop. Away for 100 seconds
    // with an upgrade due after 40, the mine earns 40 seconds at the old rate and 60 at the new
    // one.
    for (;;) {
        std::optional<DateTime> next;
        for (const Factory& f : m_factories) {
            DateTime end;
            if (f.upgradeEnd.empty() || !DateTime::TryParse(f.upgradeEnd, end) || to < end) continue;
            if (!next || end < *next) next = end;
        }
        if (!next) break;
        // An end at or before the start adds no stretch, but it must still be finished before the
        // remaining time is counted.
        if (start < *next) {
            AddAway((*next - start).TotalSeconds());
            start = *next;
        }
        FinishUpgrades(*next);
    }
    if (start < to) AddAway((to - start).TotalSeconds());
}

void Mining::Update() {
    const DateTime now = ClockTime::Now();
    double seconds = (now - m_lastCounted).TotalSeconds();
    if (seconds < 0 || seconds > kOnlineGapSeconds) {
        // The clock jumped (a correction from the server, or the first frame back from time
        // away). The frame itself ran online and is counted; a jump ahead beyond it is time
        // away for the offline check, a jump back is dropped. Counting goes on from now, so
        // one jump never stops production for the rest of the run.
        const double online = std::clamp(static_cast<double>(engine::Time::unscaledDeltaTime()), 0.0, kOnlineGapSeconds);
        // For a gap of 100 seconds, if that is over the limit, and a frame of 0.02, the record
        // gets 99.98 seconds and the frame keeps 0.02, so no time is counted twice.
        if (seconds > online) CountAway(m_lastCounted, now.AddSeconds(-online));
        seconds = online;
    }
    // CountAway needs the end times still in place, so this follows it; it comes before the rate
    // is read, so the frame earns at the new level.
    FinishUpgrades(now);
    const double produced = static_cast<double>(GetTotalOutput()) * seconds + m_fraction;
    const auto whole = static_cast<std::int64_t>(produced);
    // The part below one coin is carried over: 3 coins per second for half a second make 1.5, of
    // which 1 is paid now and 0.5 joins the next frame.
    m_fraction = produced - static_cast<double>(whole);
    m_produced = SaturatingAdd(m_produced, whole);
    m_lastCounted = now;
    // Counted in touches due, so that n fingers make exactly n touches a period (a sum of
    // frame times never quite reaches a period cut in thirds).
    const int fingers = FingerCount();
    // Without fingers the clock returns to 0, so no part touch is left waiting for later.
    m_fingerClock = fingers > 0 ? m_fingerClock + seconds * fingers / kFingerPeriodSeconds : 0.0;
    int touches = 0;
    // The small tolerance lets three thirds count as one touch in spite of rounding, and one long
    // frame can hold several touches.
    while (m_fingerClock >= 1.0 - 1e-9) {
        m_fingerClock -= 1.0;
        m_produced = SaturatingAdd(m_produced, FingerTouchCoins());
        ++touches;
    }
    SaveLastCounted();
    // The events follow the save, so a listener that calls back into the mine finds the frame
    // fully counted.
    for (int i = 0; i < touches; ++i) EventManager::Instance().Dispatch<EventType::AutoTap>();
}

void Mining::CheckOffline() {
    const DateTime now = ClockTime::Now();
    CountAway(m_lastCounted, now);
    // Moving the mark to now keeps the next Update from counting the same time again.
    m_lastCounted = now;
    FinishUpgrades(now);
    // The record may already hold time that Update or an earlier run put there, so the threshold
    // applies to the whole of it and not just to the latest gap.
    if (m_pending && m_pending->seconds > kOfflineDialogSeconds) {
        SaveLastCounted();
        EventManager::Instance().Dispatch<EventType::CloseExistDialog>();
        EventManager::Instance().Dispatch<EventType::OfflineIncomeReady>(m_pending->amount, m_pending->seconds);
        return;
    }
    // A short spell away shows no dialog; its coins are kept apart from the frames' count
    // and paid with it, so they are not lost.
    if (m_pending) m_awayCoins = SaturatingAdd(m_awayCoins, m_pending->amount);
    m_pending.reset();
    SaveLastCounted();
}

std::int64_t Mining::CollectOffline(int multiplier) {
    // A multiplier of 0 or less pays nothing and leaves the record pending.
    if (!m_pending || multiplier <= 0) return 0;
    const std::int64_t base = m_pending->amount;
    // A multiplier of 3 turns 500 into 1500; a product too large for the type becomes INT64_MAX.
    const std::int64_t amount = base > INT64_MAX / multiplier ? INT64_MAX : base * multiplier;
    // Clearing and saving the record before the coins are added means a second call, even from a
    // listener, finds nothing to pay.
    m_pending.reset();
    SaveLastCounted();
    if (amount > 0) PlayerData::Instance().AddCoin(amount);
    SaveDataManager::Checkpoint();
    return amount;
}

std::int64_t Mining::CollectProduced() {
    // Both sums are paid in one go: 120 produced and 30 from short spells away give 150, and both
    // start again at 0.
    const std::int64_t amount = m_produced > INT64_MAX - m_awayCoins ? INT64_MAX : m_produced + m_awayCoins;
    if (amount <= 0) return 0;
    m_produced = 0;
    m_awayCoins = 0;
    SaveLastCounted();
    PlayerData::Instance().AddCoin(amount);
    SaveDataManager::Checkpoint();
    return amount;
}

void Mining::RaiseSlotRefresh(int id) {
    if (const Factory* f = GetFactory(id)) EventManager::Instance().Dispatch<EventType::UI_RefreshUnlockSlot>(*f);
}

void Mining::OnUnlockFactorySlot(RuntimeFactoryData factory) {
    // Only the id is taken from the event; price and state come from the mine's own records. On
    // success UnlockSlot raises the refresh itself.
    if (UnlockSlot(factory.id)) return;
    const Factory* f = GetFactory(factory.id);
    const auto* info = Table_factoryStatic::Rows().Find(factory.id);
    // Only a slot that exists but is not paid for is the player's to fix.
    if (f && info && f->isUnlock && f->slots < info->slotCount) Notify::Tip(kNoCoinsTip);
}

void Mining::OnTechLevelUp(const Core::Events::TechniqueLevelUp& levelUp) {
    // The event carries a variant, and only one that holds a TechniqueType matters here.
    if (!std::holds_alternative<TechniqueType>(levelUp)) return;
    ReportOutput();
    EventManager::Instance().Dispatch<EventType::UI_RefreshUnlockFactory>();
}

// --- factories ---

Mining::Factory* Mining::FindFactory(int id) {
    // The result points into m_factories, which grows only in LoadFactories, so it stays valid
    // while later methods change the factory through it.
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
    // Text that is not a whole number, or a negative one, refuses the purchase. A price of 0
    // succeeds without touching the player's coins.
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
    // Pay stands last in the condition, so coins are taken only once nothing else can refuse the
    // unlock.
    if (!f || !info || f->isUnlock || !Pay(info->unlockPrice)) return false;
    OpenFactory(id, true);
    SaveDataManager::Checkpoint();
    return true;
}

// Takes no payment itself: UnlockFactory has paid before calling, and the constructor opens the
// first factory free. byPlayer decides only whether the opening is tracked.
void Mining::OpenFactory(int id, bool byPlayer) {
    Factory* f = FindFactory(id);
    // Leaving early for an open factory protects its workers, which the single empty slot set
    // below would replace.
    if (!f || f->isUnlock) return;
    f->isUnlock = true;
    f->slots = 1;
    m_workers[id] = {-1};
    SaveFactories();
    SaveWorkers();
    if (byPlayer) TrackWorkshop(id, "解锁工厂", std::nullopt);
    // The factory opens with its first slot: both count.
    Notify::Achievement(Achieve::UNLOCK_FACTORY, Notify::kCountOne);
    Notify::Achievement(Achieve::UNLOCK_SLOT, Notify::kCountOne);
    ReportOutput();
    EventManager::Instance().Dispatch<EventType::UI_RefreshUnlockFactory>();
}

bool Mining::UnlockSlot(int id) {
    Factory* f = FindFactory(id);
    const auto* info = Table_factoryStatic::Rows().Find(id);
    if (!f || !info || !f->isUnlock || f->slots >= info->slotCount) return false;
    // The first slot comes with the factory, so the prices begin at the second: a factory with 1
    // slot reads index 0, one with 2 slots reads index 1.
    const auto index = static_cast<std::size_t>(f->slots - 1);
    if (index >= info->slotPrices.size() || !Pay(info->slotPrices[index])) return false;
    ++f->slots;
    m_workers[id].resize(static_cast<std::size_t>(f->slots), -1);
    SaveFactories();
    SaveWorkers();
    TrackWorkshop(id, "解锁工位", std::nullopt);
    Notify::Achievement(Achieve::UNLOCK_SLOT, Notify::kCountOne);
    RaiseSlotRefresh(id);
    SaveDataManager::Checkpoint();
    return true;
}

bool Mining::StartUpgrade(int id) {
    Factory* f = FindFactory(id);
    // A non-empty end means an upgrade is already running, and each factory can run only one at a
    // time.
    if (!f || !f->isUnlock || !f->upgradeEnd.empty()) return false;
    const auto* row = Table_factory::Rows().Find(Table_factory::KeyOf(f->id, f->level));
    // Pay would turn down a cost of "-1" too, but it would log it as a broken price.
    if (!row || row->upgradeCost == "-1" || row->upgradeSeconds < 0 || f->level >= Table_factory::kLevelsPerFactory) return false;
    if (!Pay(row->upgradeCost)) return false;
    f->upgradeEnd = ClockTime::Now().AddSeconds(row->upgradeSeconds).ToString();
    SaveFactories();
    // The level sent is the one the upgrade starts from, since the row was looked up before any
    // rise.
    TrackWorkshop(id, "升级工厂", row->level);
    Notify::Achievement(Achieve::UPGRADE_FACTORY, Notify::kCountOne);
    // An upgrade that takes 0 seconds is finished here and does not wait for the next frame.
    FinishUpgrades(ClockTime::Now());
    EventManager::Instance().Dispatch<EventType::UI_RefreshUnlockFactory>();
    SaveDataManager::Checkpoint();
    return true;
}

double Mining::UpgradeSecondsLeft(int id) const {
    const Factory* f = GetFactory(id);
    DateTime end;
    if (!f || f->upgradeEnd.empty() || !DateTime::TryParse(f->upgradeEnd, end)) return 0;
    // An end already passed but not yet finished gives 0, the same as no upgrade.
    return std::max(0.0, (end - ClockTime::Now()).TotalSeconds());
}

// Raises every factory whose end has been reached by one level, then saves and reports once for
// all of them. The moment is a parameter because CountAway also passes times in the past.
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
    EventManager::Instance().Dispatch<EventType::UI_RefreshUnlockFactory>();
}

// The achievement takes the hourly figure: 10 coins per second are sent as 36000.
void Mining::ReportOutput() const {
    const std::int64_t rate = GetTotalOutput();
    const std::int64_t hourly = rate > INT64_MAX / 3600 ? INT64_MAX : rate * 3600;
    Notify::Achievement(Achieve::FACTORY_OUTPUT, std::to_string(hourly));
}

// A mine without any output still pays 1 coin per tap.
std::int64_t Mining::TapIncome() const { return std::max<std::int64_t>(1, GetTotalOutput()); }

int Mining::FingerCount() { return std::max(0, TechniqueData::Instance().GetTechLevel(TechniqueType::kj_th)); }

std::int64_t Mining::FingerTouchCoins() const {
    // The technique's value is rounded to a whole multiple of a tap, so 2.6 counts as 3, while 0.4
    // becomes 0 and pays nothing.
    const auto multiple = static_cast<std::int64_t>(std::llround(TechniqueData::Instance().GetTechValueKjTh()));
    if (multiple <= 0) return 0;
    const std::int64_t tap = TapIncome();
    return tap > INT64_MAX / multiple ? INT64_MAX : tap * multiple;
}

// The coins go straight to the player, unlike finger touches, which are added to m_produced and
// wait to be collected.
std::int64_t Mining::TapMine() {
    const std::int64_t coins = TapIncome();
    PlayerData::Instance().AddCoin(coins);
    Notify::Achievement(Achieve::TAP_MINE, Notify::kCountOne);
    return coins;
}

// Level -1 empties the slot. The slot keeps its worker until all checks have passed, so a refusal
// moves nobody.
bool Mining::SetWorker(int id, int slot, int level) {
    const Factory* f = GetFactory(id);
    if (!f || !f->isUnlock || slot < 0 || slot >= f->slots) return false;
    std::vector<int>& slots = m_workers[id];
    slots.resize(static_cast<std::size_t>(f->slots), -1);
    int& current = slots[static_cast<std::size_t>(slot)];
    if (level != -1) {
        const std::vector<int>& owned = PlayerData::Instance().Population;
        // The level serves as an index into the population, so it is checked against the size
        // first.
        if (level < 1 || level >= static_cast<int>(owned.size())) return false;
        // A worker already in this slot is not held against the request: with 2 owned and 2 at
        // work, one of them here, busy is 1 and setting the same level again is accepted.
        const int busy = GetWorkingCount(level) - (current == level ? 1 : 0);
        if (owned[static_cast<std::size_t>(level)] <= busy) return false;
    }
    current = level;
    SaveWorkers();
    ReportOutput();
    RaiseSlotRefresh(id);
    return true;
}

void Mining::MarkInitialized() { SaveDataManager::SaveInt(SaveKeys::MiningInit, 1); }
