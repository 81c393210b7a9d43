// The dispatch quests' pickers and stored quests.
#include "quests/QuestManager.h"

#include <algorithm>
#include <climits>

#include "core/BigInteger.h"
#include "core/ClockTime.h"
#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/LockUtility.h"
#include "core/MultiRandomSelector.h"
#include "data/DataManager.h"
#include "data/EncryptedData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/Amount.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tables/Table_task_data.h"
#include "tables/Table_task_random.h"

namespace {

// A started quest finishes at its "finishTime"; one without a readable time would never end.
bool StartedWithoutEnd(const nlohmann::json& quest) {
    // A json default covers only a missing key, so the type is tested before get, which throws on
    // a value of another type. Anything but a true boolean counts as not started.
    const nlohmann::json started = quest.value("isStart", nlohmann::json(false));
    if (!started.is_boolean() || !started.get<bool>()) return false;
    const nlohmann::json finish = quest.value("finishTime", nlohmann::json());
    DateTime end;
    return !finish.is_string() || !DateTime::TryParse(finish.get<std::string>(), end);
}

}  // namespace

// Builds the weighted group pickers, then loads the stored list and mends it record by record. The
// mended list is written back at once only if a started quest was repaired; other corrections
// reach the store with the next Save.
QuestManager::QuestManager() {
    // Each pool type gets its own picker, created by the first row that names it, and the picker
    // draws a quest group by weight, not a single quest.
    for (const auto& [id, row] : Table_task_random::Rows())
        m_pickers[row.poolType].Add(row.taskGroup, static_cast<float>(row.weight));
    if (std::optional<nlohmann::json> stored = EncryptedData::LoadJson(SaveKeys::QuestSaveData)) m_quests = std::move(*stored);
    // A value that is not a list is left alone here; FillQuests replaces it with an empty one.
    if (!m_quests.is_array()) return;
    // A quest number past the table is read as the last quest, so a save written with a
    // longer table keeps its quest; a record without a number is damaged and dropped.
    nlohmann::json kept = nlohmann::json::array();
    bool repaired = false;
    for (nlohmann::json& quest : m_quests) {
        // Calling value on anything but an object throws, so other entries are turned into a null
        // number, which the next test drops.
        const nlohmann::json id = quest.is_object() ? quest.value("id", nlohmann::json()) : nlohmann::json();
        if (!id.is_number_integer()) {
            engine::Log::Warning("QuestManager: a stored quest without a quest number is dropped: " + quest.dump());
            continue;
        }
        quest["id"] = Table_task_data::QuestNumberForStored(id.get<int>());
        // It could never be claimed, replaced or refreshed away, and would hold its Zorbits for
        // good: it goes back on the list as never sent, its Zorbits free again.
        if (StartedWithoutEnd(quest)) {
            engine::Log::Warning("QuestManager: a started quest without a finishing time is damaged; it is offered "
                                 "again and its Zorbits come back: " + quest.dump());
            for (const char* key : {"zorbits", "startTime", "finishTime", "doubleRate"}) quest.erase(key);
            quest["isStart"] = false;
            repaired = true;
        }
        kept.push_back(std::move(quest));
    }
    m_quests = std::move(kept);
    if (repaired) Save();
}

// Null means that the pool type has no rows; DrawQuest then offers nothing.
const RandomSelect<int>* QuestManager::GroupPicker(int poolType) const {
    auto it = m_pickers.find(poolType);
    return it == m_pickers.end() ? nullptr : &it->second;
}

// True for a quest not sent yet or one that is over and still on the list; a quest still on its
// way does not count.
bool QuestManager::HasQuestAwaitingPlayer() const {
    if (!m_quests.is_array()) return false;
    const DateTime now = ClockTime::Now();
    for (const nlohmann::json& quest : m_quests) {
        if (!quest.is_object()) continue;
        const nlohmann::json started = quest.value("isStart", nlohmann::json(false));
        if (!started.is_boolean() || !started.get<bool>()) return true;
        const nlohmann::json finished = quest.value("isFinish", nlohmann::json(false));
        if (finished.is_boolean() && finished.get<bool>()) return true;
        const nlohmann::json finishTime = quest.value("finishTime", nlohmann::json());
        DateTime end;
        if (finishTime.is_string() && DateTime::TryParse(finishTime.get<std::string>(), end) && !(now < end)) return true;
    }
    return false;
}

// --- running quests ---

namespace {

using nlohmann::json;

// A missing key or a value that is not a list gives an empty result, so callers need no test of
// their own.
std::vector<int> IntList(const json& quest, const char* key) {
    std::vector<int> out;
    const json list = quest.value(key, json::array());
    if (!list.is_array()) return out;
    for (const json& v : list)
        if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// An integer member, or the fallback when it is absent or of another type.
int IntField(const json& quest, const char* key, int fallback) {
    const json v = quest.value(key, json());
    return v.is_number_integer() ? v.get<int>() : fallback;
}

bool Started(const json& quest) {
    const json started = quest.value("isStart", json(false));
    return started.is_boolean() && started.get<bool>();
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

// The index-based methods reach their quest through this check. A non-null result has a quest
// number with a table row, which is why callers may use Rows().At without looking first. The
// pointer leads into m_quests, so it must not be used after the list has grown or shrunk.
const nlohmann::json* QuestManager::QuestAt(int index) const {
    if (!m_quests.is_array() || index < 0 || index >= static_cast<int>(m_quests.size())) return nullptr;
    const json& quest = m_quests[static_cast<std::size_t>(index)];
    if (!quest.is_object() || !Table_task_data::Rows().Contains(IntField(quest, "id", 0))) return nullptr;
    return &quest;
}

void QuestManager::Save() const { SaveDataManager::SaveString(SaveKeys::QuestSaveData, m_quests.dump()); }

// Draws a group by weight, then one of its paying quests with equal chances, then the recommended
// kinds. The result is a null json when there is nothing to offer, and callers must test for that
// before storing it.
nlohmann::json QuestManager::DrawQuest(QuestPoolType pool) const {
    const int poolType = static_cast<int>(pool);
    const RandomSelect<int>* picker = GroupPicker(poolType);
    if (!picker || picker->Total() <= 0) return json();
    // A quest whose extra reward would pay nothing now (coins before the mine turns any out)
    // is not offered: the draw goes over the groups of quests that pay.
    auto groupPays = [](int group) {
        for (const auto& [id, row] : Table_task_data::Rows())
            if (row.group == group && PaysExtraNow(id)) return true;
        return false;
    };
    RandomSelect<int> payable;
    bool allPay = true;
    float before = 0.0f;
    // The picker keeps running totals, so each weight is the difference to the entry before.
    // Totals 2, 5 and 9 mean weights 2, 3 and 4; if the middle group does not pay, the others go
    // in with 2 and 4.
    for (const auto& entry : picker->Entries()) {
        if (groupPays(entry.item)) payable.Add(entry.item, entry.cumulative - before);
        else allPay = false;
        // This must run for skipped groups too: in that example the last group would otherwise get
        // 9 - 2 = 7 instead of 4.
        before = entry.cumulative;
    }
    if (payable.Total() <= 0) return json();
    const int group = allPay ? picker->GetRandom() : payable.GetRandom();
    // One paying quest is enough for a group to pass, so the quests inside the drawn group are
    // tested again one by one.
    std::vector<int> ids;
    for (const auto& [id, row] : Table_task_data::Rows())
        if (row.group == group && PaysExtraNow(id)) ids.push_back(id);
    if (ids.empty()) return json();
    // The index stays inside the list because Range leaves out its upper bound.
    const int id = ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    MultiRandomSelector<int> kinds;
    for (int kind : PlayerData::Instance().GetUnlockedPhotoIds()) kinds.Add(kind, 1.0f);
    // The row's quality sets how many kinds are asked for and also limits the slots in StartQuest.
    // The extra amount is fixed now, as text, so later changes in the mine's output do not move a
    // positive figure.
    return json{{"id", id},
                {"poolType", poolType},
                {"isStart", false},
                {"recommend", kinds.GetRandom(Table_task_data::Rows().At(id).quality)},
                {"extraAmount", std::to_string(ExtraAmountNow(id))}};
}

// For coins the table amount is multiplied by the mine's hourly output: 3 at 500 an hour gives
// 1500. Other kinds take the table amount as it is. An unknown quest, no extra reward, or an
// amount that is unreadable or not positive gives 0.
std::int64_t QuestManager::ExtraAmountNow(int questId) {
    const auto* row = Table_task_data::Rows().Find(questId);
    std::int64_t amount = 0;
    if (!row || row->extraRewardType.empty() || !Amount::TryParse(row->extraRewardAmount, amount) || amount <= 0) return 0;
    if (row->extraRewardType != "coin") return amount;
    // Without a DataManager or a mine the hourly output counts as 0, so a coin reward comes to 0
    // and PaysExtraNow keeps such quests out of the draw.
    Mining* mining = DataManager::HasInstance() ? EconomyManager::Instance().mining() : nullptr;
    const std::int64_t hourly = mining ? Mining::PerHour(mining->GetTotalOutput()) : 0;
    // The division tests for overflow before multiplying; a product too large for 64 bits becomes
    // INT64_MAX.
    return hourly > 0 && amount > INT64_MAX / hourly ? INT64_MAX : amount * hourly;
}

// A quest with no extra reward passes; only one that names an extra reward worth 0 at the moment
// is held back.
bool QuestManager::PaysExtraNow(int questId) {
    const auto* row = Table_task_data::Rows().Find(questId);
    return row && (row->extraRewardType.empty() || ExtraAmountNow(questId) > 0);
}

std::int64_t QuestManager::ExtraAmount(int index) const {
    const json* quest = QuestAt(index);
    if (!quest) return 0;
    // Quests stored before the amount was kept with them take the figure of today.
    std::int64_t amount = 0;
    const json stored = quest->value("extraAmount", json());
    // A coin quest kept with 0 was drawn before the mine turned anything out: it pays the
    // figure of today rather than nothing.
    if (stored.is_string() && Amount::TryParse(stored.get<std::string>(), amount) && amount > 0) return amount;
    return ExtraAmountNow(IntField(*quest, "id", 0));
}

// Removes the entries that QuestAt would refuse, then draws from the free pool until the list
// holds kListSize quests.
void QuestManager::FillQuests() {
    if (!m_quests.is_array()) m_quests = json::array();
    json kept = json::array();
    for (json& q : m_quests)
        if (q.is_object() && Table_task_data::Rows().Contains(IntField(q, "id", 0))) kept.push_back(std::move(q));
    // Moving entries out leaves the old list's length as it was, so the two sizes can still be
    // compared, but only before the next line replaces that list.
    const bool dropped = kept.size() != m_quests.size();
    m_quests = std::move(kept);
    bool drew = false;
    while (QuestCount() < kListSize) {
        json quest = DrawQuest(QuestPoolType::FREE_TYPE);
        // When nothing can be drawn the list stays short; without this exit the loop would never
        // end.
        if (quest.is_null()) break;
        m_quests.push_back(std::move(quest));
        drew = true;
    }
    if (drew || dropped) Save();
}

// Once a day the quests not yet sent are thrown away and started ones stay. The list is topped up
// on every call, also when the day's refresh has already run; the return value tells only whether
// the refresh ran.
bool QuestManager::DailyRefresh() {
    const bool ran = LockUtility::PerformOncePerDay("RefreshQuest", ClockTime::Today(), [this] {
        if (!m_quests.is_array()) return;
        json kept = json::array();
        for (json& q : m_quests)
            if (q.is_object() && Started(q)) kept.push_back(std::move(q));
        m_quests = std::move(kept);
        Save();
    });
    FillQuests();
    return ran;
}

// Lists each unlocked kind once for the given quest, marked as away if another started quest holds
// it and as recommended if this quest asks for it. StartQuest checks its choice against this same
// list.
std::vector<Zorbit> QuestManager::GetZorbitList(int index) const {
    std::vector<Zorbit> list;
    const json* quest = QuestAt(index);
    if (!quest) return list;
    const std::vector<int> recommended = IntList(*quest, "recommend");
    std::vector<int> away;
    for (int i = 0; i < QuestCount(); ++i) {
        const json* other = QuestAt(i);
        if (i == index || !other || !Started(*other)) continue;
        for (int kind : IntList(*other, "zorbits")) away.push_back(kind);
    }
    // The recommended kinds come first in the order of the slots that want them: the chance
    // is counted slot by slot, so picking the marked kinds as listed fills each slot with
    // the kind it wants.
    const std::vector<int> unlocked = PlayerData::Instance().GetUnlockedPhotoIds();
    // A recommended kind that is not unlocked is left out, and one recommended for two slots is
    // listed once.
    for (int kind : recommended)
        if (Contains(unlocked, kind) && std::none_of(list.begin(), list.end(), [&](const Zorbit& z) { return z.Level == kind; }))
            list.push_back(Zorbit{kind, Contains(away, kind), true});
    for (int kind : unlocked)
        if (!Contains(recommended, kind)) list.push_back(Zorbit{kind, Contains(away, kind), false});
    return list;
}

// Adds a bonus for each filled slot to the base rate, and position matters. With base 10, match
// 20, miss 5 and recommended 3, 7, the slots 3, 4 give 10 + 20 + 5 = 35, while 7, 3 give only 10 +
// 5 + 5 = 20.
int QuestManager::DoubleRate(int index, const std::vector<int>& slots) const {
    const json* quest = QuestAt(index);
    if (!quest) return 0;
    const Table_task_data::Data& row = Table_task_data::Rows().At(IntField(*quest, "id", 0));
    const std::vector<int> recommended = IntList(*quest, "recommend");
    int rate = row.baseDoubleRate;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        // An empty slot adds nothing but keeps its place, so the slots after it are still compared
        // with their own recommendation.
        if (slots[slot] <= 0) continue;
        const bool match = slot < recommended.size() && recommended[slot] == slots[slot];
        rate += match ? row.matchDoubleRate : row.missDoubleRate;
    }
    return std::clamp(rate, 0, 100);
}

// Every check comes before the first change, so a refused start leaves the quest as it was.
QuestManager::Result QuestManager::StartQuest(int index, const std::vector<int>& slots, bool byAdvert) {
    const json* quest = QuestAt(index);
    if (!quest) return Result::NoSuchQuest;
    if (Started(*quest)) return Result::AlreadyStarted;
    const Table_task_data::Data& row = Table_task_data::Rows().At(IntField(*quest, "id", 0));
    // The checks and the stored record use the kinds without empty slots; DoubleRate still needs
    // the full slots for their positions.
    std::vector<int> kinds;
    for (int kind : slots)
        if (kind != 0) kinds.push_back(kind);
    // Empty slots count towards the limit as well, and a quality below 1 still allows one slot.
    if (kinds.empty() || static_cast<int>(slots.size()) > std::max(1, row.quality)) return Result::BadZorbits;
    const std::vector<Zorbit> offered = GetZorbitList(index);
    for (int kind : kinds) {
        auto it = std::find_if(offered.begin(), offered.end(), [&](const Zorbit& z) { return z.Level == kind; });
        // A kind can go on one quest at a time, and only once on it.
        if (it != offered.end() && it->InQuest) return Result::ZorbitAway;
        if (it == offered.end() || std::count(kinds.begin(), kinds.end(), kind) > 1) return Result::BadZorbits;
    }
    const DateTime now = ClockTime::Now();
    // A rate of 100 makes the draw in Receive double every time.
    const int rate = byAdvert ? 100 : DoubleRate(index, slots);
    json& q = m_quests[static_cast<std::size_t>(index)];
    q["doubleRate"] = rate;
    q["isStart"] = true;
    q["zorbits"] = kinds;
    q["startTime"] = now.ToString();
    // The end is stored as a point in time, not as a countdown, so the quest goes on while the
    // game is closed.
    q["finishTime"] = now.AddSeconds(row.duration).ToString();
    Save();
    // Sent Zorbits (and the advert watched for a sure double) are kept whatever happens next.
    SaveDataManager::Checkpoint();
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::RefreshQuestItem>();
    return Result::Done;
}

// Only a quest not yet sent can be replaced. The new one comes from the advert pool and takes the
// same index.
QuestManager::Result QuestManager::ReplaceQuest(int index) {
    const json* quest = QuestAt(index);
    if (!quest) return Result::NoSuchQuest;
    if (Started(*quest)) return Result::AlreadyStarted;
    json next = DrawQuest(QuestPoolType::ADV_TYPE);
    // When nothing can be drawn the old quest stays in place, though the result is the same as for
    // a bad index.
    if (next.is_null()) return Result::NoSuchQuest;
    m_quests[static_cast<std::size_t>(index)] = std::move(next);
    Save();
    // The advert watched for it is not asked again after a crash.
    SaveDataManager::Checkpoint();
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::RefreshQuestItem>();
    return Result::Done;
}

// The exact finishing moment already counts as finished. A missing or unreadable time gives false,
// which makes Receive refuse the quest.
bool QuestManager::IsFinished(int index) const {
    const json* quest = QuestAt(index);
    if (!quest || !Started(*quest)) return false;
    DateTime end;
    const json finish = quest->value("finishTime", json());
    return finish.is_string() && DateTime::TryParse(finish.get<std::string>(), end) && !(ClockTime::Now() < end);
}

int QuestManager::QuestId(int index) const {
    const json* quest = QuestAt(index);
    return quest ? IntField(*quest, "id", 0) : 0;
}

bool QuestManager::IsStarted(int index) const {
    const json* quest = QuestAt(index);
    return quest && Started(*quest);
}

long long QuestManager::SecondsLeft(int index) const {
    const json* quest = QuestAt(index);
    if (!quest || !Started(*quest)) return 0;
    DateTime end;
    const json finish = quest->value("finishTime", json());
    if (!finish.is_string() || !DateTime::TryParse(finish.get<std::string>(), end)) return 0;
    // Part of a second is rounded up, so 0.2 seconds left gives 1 and a countdown does not show 0
    // well before the quest is done. A time already past gives 0.
    const double left = (end - ClockTime::Now()).TotalSeconds();
    return left > 0 ? static_cast<long long>(left + 0.999) : 0;
}

// StartQuest writes this list without empty slots, so a position here need not be the slot the
// kind was put in.
std::vector<int> QuestManager::SentZorbits(int index) const {
    const json* quest = QuestAt(index);
    return quest ? IntList(*quest, "zorbits") : std::vector<int>{};
}

// The order is the slot order that DoubleRate compares against, so it must be kept.
std::vector<int> QuestManager::RecommendedZorbits(int index) const {
    const json* quest = QuestAt(index);
    return quest ? IntList(*quest, "recommend") : std::vector<int>{};
}

// Amounts for the calls that take an int are capped at INT_MAX before the cast. False means
// nothing was paid, and Receive then leaves the reward out of its payout.
bool QuestManager::GrantQuestReward(const std::string& kind, std::int64_t amount) {
    PlayerData& player = PlayerData::Instance();
    if (amount <= 0) return false;
    if (kind == "coin") player.AddCoin(amount);
    else if (kind == "fs") player.AddTechCoin(BigInteger(amount));
    else if (kind == "tupo") player.AddBreakStone(static_cast<int>(std::min<std::int64_t>(amount, INT_MAX)));
    else if (kind == "pop1") player.AddPopulation(static_cast<int>(std::min<std::int64_t>(amount, INT_MAX)), 1, false);
    else {
        engine::Log::Warning("QuestManager: quest reward \"" + kind + "\" pays nothing");
        return false;
    }
    return true;
}

QuestManager::Result QuestManager::Receive(int index, bool* doubled) {
    Payout payout;
    const Result result = Receive(index, payout);
    // The caller's flag is written only after a successful claim and keeps its old value
    // otherwise; a null pointer is allowed.
    if (doubled && result == Result::Done) *doubled = payout.doubled;
    return result;
}

QuestManager::Result QuestManager::Receive(int index, Payout& payout) {
    payout = Payout{};
    const json* quest = QuestAt(index);
    if (!quest) return Result::NoSuchQuest;
    if (!Started(*quest)) return Result::NotStarted;
    if (!IsFinished(index)) return Result::NotFinished;
    // The row, the rate and the extra amount are all read before the erase below, after which
    // quest no longer points at this record and the index may belong to another.
    const Table_task_data::Data row = Table_task_data::Rows().At(IntField(*quest, "id", 0));
    const int rate = std::clamp(IntField(*quest, "doubleRate", 0), 0, 100);
    // The draw gives 0 to 99, so a rate of 35 wins on 0 to 34, 0 never wins and 100 always does.
    // One draw decides for both rewards.
    const bool twice = engine::Random::Range(0, 100) < rate;
    payout.doubled = twice;
    const std::int64_t extra = row.extraRewardType.empty() ? 0 : ExtraAmount(index);

    // The quest leaves the list before it pays, so a second tap finds nothing to pay.
    m_quests.erase(m_quests.begin() + index);
    Save();

    auto pay = [&](const std::string& kind, std::int64_t amount) {
        // Doubling stops at INT64_MAX instead of overflowing.
        const std::int64_t paid = twice ? (amount > INT64_MAX / 2 ? INT64_MAX : amount * 2) : amount;
        if (GrantQuestReward(kind, paid)) payout.rewards.emplace_back(kind, paid);
    };
    std::int64_t base = 0;
    if (Amount::TryParse(row.baseRewardAmount, base)) pay(row.baseRewardType, base);
    if (!row.extraRewardType.empty()) pay(row.extraRewardType, extra);
    // The replacement joins at the end, so quests behind the claimed one move down by one index.
    // If nothing can be drawn, the list stays one shorter until FillQuests runs.
    if (json next = DrawQuest(QuestPoolType::FREE_TYPE); !next.is_null()) {
        m_quests.push_back(std::move(next));
        Save();
    }
    SaveDataManager::Checkpoint();
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::RefreshQuestItem>();
    return Result::Done;
}
