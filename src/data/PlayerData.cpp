// The player's resources and counters.
#include "data/PlayerData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/LockUtility.h"
#include "data/DataManager.h"
#include "data/EncryptedData.h"
#include "data/Notify.h"
#include "data/SaveDataManager.h"
#include "engine/crypto/Utf8.h"
#include "engine/runtime/Log.h"
#include "tables/ConstUnitLevel.h"
#include "tables/Table_LichenBeiData.h"
#include "tables/Table_chapterData.h"
#include "tables/Table_everyday.h"
#include "tables/Table_icon.h"
#include "tables/Table_zorbitStatic.h"

using Core::Events::EventType;
using nlohmann::json;

namespace {

// Loads the player's counters from the save store once, in the constructor, and afterwards keeps
// the public fields and the store in step. A resource change updates the field, stores it and then
// raises its UI event, so a listener finds the new value in both places. Red dots differ: their
// event goes out before the map is stored. Zorbit gains and milestone refreshes share the same
// red-dot operations, and a milestone refresh reads the chapter fields, so those must be updated
// before it runs.
constexpr const char* kLichengbeiRedPot = "lichengbeiRedPot";
constexpr const char* kLiChenNeiAdRedPot = "LiChenNeiAd_RedPot";

template <EventType E>
void Raise() {
    Core::Events::EventManager::Instance().Dispatch<E>();
}

// A stored amount that is not a decimal integer must not stop the start: it reads as the
// key's default and is logged.
BigInteger LoadAmount(const SaveKeys::StringKey& key) {
    // A missing key yields "0", which parses, so a new player causes no warning; the log line
    // means that text was stored and could not be read.
    const std::string text = SaveDataManager::LoadString(key, "0");
    BigInteger value;
    if (BigInteger::TryParse(text, value)) return value;
    engine::Log::Warning(std::string("PlayerData: \"") + std::string(key.text) + "\" is not a decimal amount; read as 0");
    return BigInteger();
}

// An addition can only overflow when both operands have the same sign, so the sign of b alone
// tells which end was passed: the maximum plus 1 stays the maximum, the minimum plus -1 stays the
// minimum.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

SaveKeys::IntName PhotoKey(int id) { return SaveKeys::playerPhotoLook_(id); }

}  // namespace

// --- creation ---

PlayerData::PlayerData() {
    BreakStone = SaveDataManager::LoadInt(SaveKeys::BreakStone, 0);
    // The store's typed functions hold int, float and string, so the 64-bit balance is kept as
    // decimal text.
    Coin = LockUtility::ToLong(LoadAmount(SaveKeys::coin));
    TechCoin = LoadAmount(SaveKeys::PlayerData_kj_coin);
    Dps = LoadAmount(SaveKeys::dps);
    SumGetCoin = LoadAmount(SaveKeys::sumGetCoin);

    // Must come before the loop below, which then reads the 1: a new player starts with one Zorbit
    // of kind 1. The test is for the key and not the value, so a player whose stored count has
    // dropped to 0 is not given another.
    if (!SaveDataManager::HasKey(SaveKeys::population_lv(1))) SaveDataManager::SaveInt(SaveKeys::population_lv(1), 1);
    // Kind k lives at index k, so the highest kind is MaxUnitLevel() - 1.
    Population.assign(static_cast<std::size_t>(Const::MaxUnitLevel()), 0);
    for (int k = 1; k < Const::MaxUnitLevel(); ++k)
        Population[k] = SaveDataManager::LoadInt(SaveKeys::population_lv(k), 0);

    MaxChapter = SaveDataManager::LoadInt(SaveKeys::MaxChapter, 1);
    NowMaxLevel = SaveDataManager::LoadInt(SaveKeys::NowMaxLevel, 0);
    ActCnt = SaveDataManager::LoadInt(SaveKeys::actCnt, kStaminaCap);
    MaxAct = SaveDataManager::LoadInt(SaveKeys::MaxAct, kStaminaCap);
    Day = SaveDataManager::LoadInt(SaveKeys::day, 1);
    DayLoopCnt = SaveDataManager::LoadInt(SaveKeys::dayLoopCnt, 1);

    bool redPotRead = false;
    if (std::optional<json> stored = EncryptedData::LoadJson(SaveKeys::redPot)) {
        // An object counts as read even when it is empty or some entries are left out, so the
        // first red dots are not handed out again. An entry left out here also leaves the store at
        // the next SaveRedPot, which writes only what the map holds.
        if (stored->is_object()) {
            redPotRead = true;
            for (const auto& [name, count] : stored->items()) {
                if (count.is_number_integer()) RedPot[name] = count.get<int>();
                else engine::Log::Warning("PlayerData: red dot \"" + name + "\" is not a count; left out");
            }
        } else {
            engine::Log::Warning("PlayerData: \"redPot\" is not an object; using the first red dots");
        }
    }
    if (!redPotRead) {
        RedPot = {{"everydayRedPotGet", 1}, {"everydayRedPotGetAd", 1}};
        SaveRedPot();
    }

    bool dayCountsRead = false;
    if (std::optional<json> stored = EncryptedData::LoadJson(SaveKeys::player_dayGetCnt); stored && stored->is_object()) {
        dayCountsRead = true;
        for (const auto& [name, count] : stored->items()) {
            char* end = nullptr;
            const long day = std::strtol(name.c_str(), &end, 10);
            // The whole name has to be a number: "3" is taken, while "3a" stops at the letter and
            // is left out. The empty name needs its own test, because strtol reads it as 0 and
            // also ends at the terminator.
            if (!name.empty() && *end == '\0' && count.is_number_integer()) DayGetCnt[static_cast<int>(day)] = count.get<int>();
            else engine::Log::Warning("PlayerData: sign-in claim entry \"" + name + "\" is not understood; left out");
        }
    }
    if (!dayCountsRead) ResetDayGetCounts();

    AdCard = SaveDataManager::LoadInt(SaveKeys::playerAdCard, 0);
    MopUpCard = SaveDataManager::LoadInt(SaveKeys::playerMopUpCard, 0);
}

// --- resources ---

void PlayerData::SaveCoin() { SaveDataManager::SaveString(SaveKeys::coin, std::to_string(Coin)); }

// A gain of at least 1 goes to the balance and to the lifetime total; zero or a negative amount
// touches only the balance, which stops at 0. Both ways store the coins and raise the event.
void PlayerData::AddCoin(std::int64_t amount) {
    if (amount >= 1) {
        std::int64_t sum = 0;
        const bool wrapped = __builtin_add_overflow(Coin, amount, &sum);
        // The overflow flag is tested first because a wrapped sum is negative and would pass as
        // below the cap. With 2e18 coins, adding 8e18 exceeds the 64-bit range and gives the cap.
        Coin = wrapped || sum > kCoinCap ? kCoinCap : sum;
        // The total takes the full amount even when the cap cuts the balance, and the achievement
        // receives this running total, not the gain.
        SumGetCoin += amount;
        SaveDataManager::SaveString(SaveKeys::sumGetCoin, SumGetCoin.ToString());
        Notify::Achievement(Achieve::COIN_EARN, SumGetCoin.ToString());
    } else {
        Coin = std::max<std::int64_t>(0, SaturatingAdd(Coin, amount));
    }
    SaveCoin();
    Raise<EventType::UI_OnCoinUpdate>();
}

void PlayerData::AddCoin(const BigInteger& amount) { AddCoin(LockUtility::ToLong(amount)); }

// Spending more than the balance is not refused: 50 coins less 80 leaves 0 and the caller is not
// told, so whether the player can pay has to be checked before the call.
void PlayerData::SubCoin(std::int64_t amount) {
    std::int64_t rest = 0;
    // When the difference does not fit in 64 bits, the sign of amount tells the direction: a
    // positive amount ran below the range and gives 0, a negative one ran above it and gives the
    // cap.
    if (__builtin_sub_overflow(Coin, amount, &rest)) rest = amount > 0 ? 0 : kCoinCap;
    Coin = std::max<std::int64_t>(0, rest);
    SaveCoin();
    Raise<EventType::UI_OnCoinUpdate>();
}

void PlayerData::AddTechCoin(const BigInteger& amount) {
    TechCoin += amount;
    SaveDataManager::SaveString(SaveKeys::PlayerData_kj_coin, TechCoin.ToString());
    Raise<EventType::UI_On_KJ_CoinUpdate>();
}

void PlayerData::SubTechCoin(const BigInteger& amount) {
    TechCoin -= amount;
    if (TechCoin.IsNegative()) TechCoin = 0;
    SaveDataManager::SaveString(SaveKeys::PlayerData_kj_coin, TechCoin.ToString());
    Raise<EventType::UI_On_KJ_CoinUpdate>();
}

void PlayerData::AddStamina(int n) {
    // Summed in 64 bits so that no n can overflow before the clamp: 28 plus 5 becomes 30, 3 less 5
    // becomes -2. The limit is kStaminaCap, not the loaded MaxAct.
    const std::int64_t sum = static_cast<std::int64_t>(ActCnt) + n;
    ActCnt = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), kStaminaCap));
    SaveDataManager::SaveInt(SaveKeys::actCnt, ActCnt);
    // Reports the amount asked for as a positive number, "5" for n = -5. Negating a BigInteger
    // also works for the lowest int, whose opposite does not fit in an int.
    if (n < 0) Notify::Achievement(Achieve::USE_POWER, (-BigInteger(n)).ToString());
    Raise<EventType::UI_actCntUpData>();
}

void PlayerData::AddBreakStone(int n) {
    BreakStone += n;
    SaveDataManager::SaveInt(SaveKeys::BreakStone, BreakStone);
    Raise<EventType::RefreshStone>();
}

void PlayerData::SubBreakStone(int n) {
    BreakStone -= n;
    SaveDataManager::SaveInt(SaveKeys::BreakStone, BreakStone);
    Raise<EventType::RefreshStone>();
}

// The counter and the key must belong to the same ticket, since the new count is stored under
// whatever key is passed.
void PlayerData::AddTicket(int& tickets, const SaveKeys::IntKey& key, int n) {
    tickets += n;
    SaveDataManager::SaveInt(key, tickets);
    Raise<EventType::UI_AdCardUpData>();
}

// Spends through AddTicket with -1, so a used ticket is stored and announced like a gained one.
bool PlayerData::UseTicket(int& tickets, const SaveKeys::IntKey& key) {
    if (tickets < 1) return false;
    AddTicket(tickets, key, -1);
    return true;
}

void PlayerData::AddAdCard(int n) { AddTicket(AdCard, SaveKeys::playerAdCard, n); }
bool PlayerData::UseAdCard() { return UseTicket(AdCard, SaveKeys::playerAdCard); }
void PlayerData::AddMopUpCard(int n) { AddTicket(MopUpCard, SaveKeys::playerMopUpCard, n); }
bool PlayerData::UseMopUpCard() { return UseTicket(MopUpCard, SaveKeys::playerMopUpCard); }

// --- Zorbits ---

bool PlayerData::ValidKind(int kind, const char* operation) const {
    // Index 0 is refused too, as no kind uses it.
    if (kind >= 1 && kind < static_cast<int>(Population.size())) return true;
    // A kind outside the array would write past it; refused, so that nothing else is hit.
    engine::Log::Error(std::string("PlayerData.") + operation + ": no Zorbit kind " + std::to_string(kind));
    return false;
}

void PlayerData::AddPopulation(int count, int kind, bool flag) {
    // Checked before anything else, so a refused kind leaves the counts, the store and the red
    // dots as they were.
    if (!ValidKind(kind, "AddPopulation")) return;
    Population[kind] += count;
    SaveDataManager::SaveInt(SaveKeys::population_lv(kind), Population[kind]);
    // Each dot ends at 1 whatever it held: zeroed when present, then raised by one.
    auto restart = [this](const std::string& name) {
        // The zeroing itself is silent; listeners get one event per dot, with count 1.
        if (auto it = RedPot.find(name); it != RedPot.end()) it->second = 0;
        IncRedDot(name);
    };
    restart("hechenData" + std::to_string(kind));
    if (!flag) restart("zhengRunRedPot");
    SetRedDot("shilianRedPot");
    Raise<EventType::UI_popUpData>();
}

// Replaces the count instead of adding to it and, unlike AddPopulation, touches no red dot.
void PlayerData::SetPopulation(int count, int kind) {
    if (!ValidKind(kind, "SetPopulation")) return;
    Population[kind] = count;
    SaveDataManager::SaveInt(SaveKeys::population_lv(kind), count);
    Raise<EventType::UI_popUpData>();
}

int PlayerData::GetTotalPopulation() const {
    int total = 0;
    for (std::size_t k = 1; k < Population.size(); ++k) total += Population[k];
    return total;
}

std::string PlayerData::GetTowerSpritePath(int kind) {
    std::string digits = std::to_string(kind);
    // 3 becomes "03", while 12 is used as it is.
    if (kind >= 0 && digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return "image/tower/" + digits;
}

std::optional<std::string> PlayerData::GetZorbitName(int kind) {
    if (const auto* row = Table_zorbitStatic::Rows().Find(kind)) return row->name;
    return std::nullopt;
}

// --- progress, sign-in, red dots ---

void PlayerData::RecordChapterProgress(int chapter, int level) {
    if (chapter != MaxChapter) return;
    const auto* row = Table_chapterData::Rows().Find(MaxChapter);
    if (!row) {
        // A stored chapter past the last one the table has: there is nothing further to reach.
        engine::Log::Warning("PlayerData.RecordChapterProgress: no chapter " + std::to_string(MaxChapter));
        return;
    }
    // In a chapter of 40 levels, level 41 means it was finished: the next chapter opens and its
    // level starts at 0. Level 12 after a best of 8 raises the best to 12; level 5 changes
    // nothing.
    if (row->levelCount < level) {
        ++MaxChapter;
        NowMaxLevel = 0;
    } else if (NowMaxLevel < level) {
        NowMaxLevel = level;
    }
    // Runs after every recorded run, even one that set no new best. MaxChapter and NowMaxLevel are
    // already updated in memory here, but their keys are stored only afterwards.
    DataManager& features = DataManager::Instance();
    for (FunctionType type : {FunctionType::Technology, FunctionType::EndlessRank, FunctionType::MineShop,
                              FunctionType::Quest, FunctionType::Break})
        features.TryUnlock(type);
    SaveDataManager::SaveInt(SaveKeys::MaxChapter, MaxChapter);
    SaveDataManager::SaveInt(SaveKeys::NowMaxLevel, NowMaxLevel);
    RefreshMilestoneRedDots();
}

void PlayerData::AdvanceDay() {
    const Table_everyday::SignInDay next = Table_everyday::NextDay(Day, DayLoopCnt);
    Day = next.day;
    DayLoopCnt = next.loop;
    // A new week starts with no claims; without the reset, last week's counts would carry over to
    // the same days.
    if (next.weekRestarted) ResetDayGetCounts();
    SaveDataManager::SaveInt(SaveKeys::day, Day);
    SaveDataManager::SaveInt(SaveKeys::dayLoopCnt, DayLoopCnt);
}

void PlayerData::ResetDayGetCounts() {
    DayGetCnt.clear();
    for (int day = 1; day <= 7; ++day) DayGetCnt[day] = 0;
    json out = json::object();
    // JSON object names are text, so day 1 is written as "1", the form the constructor parses
    // back.
    for (const auto& [day, count] : DayGetCnt) out[std::to_string(day)] = count;
    SaveDataManager::SaveString(SaveKeys::player_dayGetCnt, out.dump());
}

void PlayerData::AddDayGetCount(int n) {
    // A day missing from the loaded map is created at 0 before n is added.
    DayGetCnt[Day] += n;
    json out = json::object();
    for (const auto& [day, count] : DayGetCnt) out[std::to_string(day)] = count;
    SaveDataManager::SaveString(SaveKeys::player_dayGetCnt, out.dump());
}

int PlayerData::GetRedDot(std::string_view name) const {
    // Looked up with find, so asking for an unknown name does not add it to the map and thus to
    // the store.
    auto it = RedPot.find(name);
    return it == RedPot.end() ? 0 : it->second;
}

void PlayerData::SaveRedPot() {
    json out = json::object();
    for (const auto& [name, count] : RedPot) out[name] = count;
    SaveDataManager::SaveString(SaveKeys::redPot, out.dump());
}

void PlayerData::RaiseRedDot(const std::string& name, int count) {
    Core::Events::EventManager::Instance().Dispatch<EventType::UI_redPotShow>(name, count);
}

void PlayerData::SetRedDot(const std::string& name) {
    // Sets the count to 1 whatever it was, so repeated calls do not add up as they do with
    // IncRedDot.
    RedPot[name] = 1;
    RaiseRedDot(name, 1);
    SaveRedPot();
}

void PlayerData::IncRedDot(const std::string& name) {
    // A name not yet in the map starts at 0, so its first call gives 1.
    const int count = ++RedPot[name];
    RaiseRedDot(name, count);
    SaveRedPot();
}

void PlayerData::DecRedDot(const std::string& name) {
    auto it = RedPot.find(name);
    if (it == RedPot.end()) return;
    // A count of 0 stays 0, yet the event and the save still follow.
    if (it->second > 0) --it->second;
    RaiseRedDot(name, it->second);
    SaveRedPot();
}

SaveKeys::IntName PlayerData::MilestoneClaimKey(int threshold, int slot) {
    // Threshold 305 with slot 2 gives the suffix "3_5_2".
    return SaveKeys::Lichenbei_GetLipi(std::to_string(Table_LichenBeiData::ChapterOf(threshold)) + "_" +
                                       std::to_string(Table_LichenBeiData::LevelOf(threshold)) + "_" + std::to_string(slot));
}

void PlayerData::RefreshMilestoneRedDots() {
    // SetRedDot leaves these dots at 1, so one step down puts them out; the loop then lights them
    // again if a reward is still waiting.
    DecRedDot(kLichengbeiRedPot);
    DecRedDot(kLiChenNeiAdRedPot);
    // Same scale as the thresholds: chapter 3 with level 5 gives 305. Finishing chapter 3 gives
    // 400, which is above all its thresholds as long as levels stay below 100.
    const int reached = NowMaxLevel + MaxChapter * 100;
    // Every milestone passed counts, the last one of the track too.
    for (const auto& [id, row] : Table_LichenBeiData::Rows()) {
        // The level just reached does not count as passed: at 305, the milestone 304 qualifies and
        // 305 does not.
        if (row.chapterLevel >= reached) continue;
        if (SaveDataManager::LoadInt(MilestoneClaimKey(row.chapterLevel, 1), 0) == 0) SetRedDot(kLichengbeiRedPot);
        // An unclaimed advert reward lights the general dot as well, even when the free reward has
        // been taken.
        if (row.adRewardCounts && SaveDataManager::LoadInt(MilestoneClaimKey(row.chapterLevel, 2), 0) == 0) {
            SetRedDot(kLichengbeiRedPot);
            SetRedDot(kLiChenNeiAdRedPot);
        }
    }
}

// --- avatar and name ---

int PlayerData::GetPhotoId() const { return SaveDataManager::LoadInt(SaveKeys::playerPhoto, kDefaultPhotoId); }

// Raises no event, so whatever shows the avatar has to read it again.
void PlayerData::SetPhotoId(int id) { SaveDataManager::SaveInt(SaveKeys::playerPhoto, id); }

bool PlayerData::IsPhotoUnlocked(int id) const { return SaveDataManager::LoadInt(PhotoKey(id), 0) != 0; }

std::vector<int> PlayerData::GetUnlockedPhotoIds() const {
    std::vector<int> ids;
    // Tries the ids 1 to MaxUnitLevel() - 1 in rising order; an unlocked id beyond that range is
    // not listed.
    for (int id = 1; id < Const::MaxUnitLevel(); ++id)
        if (IsPhotoUnlocked(id)) ids.push_back(id);
    return ids;
}

void PlayerData::UnlockPhoto(int id, bool showTip, bool tipOnly) {
    // Read before anything is stored, because the unlock below changes the answer.
    const bool owned = IsPhotoUnlocked(id);
    // Returns before any write, and shows its tip whatever showTip says.
    if (tipOnly) {
        Notify::Tip(owned ? kDuplicatePhotoTip : kNewPhotoTip);
        return;
    }
    if (owned) {
        // With flag false, the gift also restarts "zhengRunRedPot".
        AddPopulation(10, 1, false);
        if (showTip) Notify::Tip(kDuplicatePhotoTip);
        return;
    }
    Notify::Achievement(Achieve::UNLOCK_PICTURE, Notify::kCountOne);
    // From here on the avatar is owned, so a second call takes the duplicate path and neither the
    // achievement nor the analytics event is repeated.
    SaveDataManager::SaveInt(PhotoKey(id), 1);
    if (showTip) Notify::Tip(kNewPhotoTip);
    Notify::Analytics("unlockPicture", json{{"#obj_name", id}});
}

std::string PlayerData::getPlayerPhotoPath(int id) const {
    // A table that throws is logged and ends at the default picture, just like an id without a
    // row.
    try {
        for (const auto& [key, row] : Table_icon::Rows())
            if (row.photoId == id) return "image/tx/" + row.name;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "PlayerData.getPlayerPhotoPath");
    }
    return kDefaultPhotoPath;
}

std::string PlayerData::GetPlayerName() const {
    // Made valid UTF-8 first, so that the checks below count whole characters. The limit is 64
    // code points, not bytes: the default name has 5 code points in 15 bytes. A rejected name is
    // only replaced in the result; the stored one stays.
    std::string name = ToUtf8(SaveDataManager::LoadString(SaveKeys::playerName, kDefaultPlayerName));
    const std::size_t length = engine::Utf8::CodePointCount(name);
    if (length == 0 || length > 64 || engine::Utf8::HasControlCharacter(name)) return kDefaultPlayerName;
    return name;
}

std::string PlayerData::ToUtf8(std::string_view text) {
    // The platform's text encoding is UTF-8, so valid text passes unchanged; any byte that
    // does not form UTF-8 reads as the replacement character, as everywhere in the game.
    return engine::Utf8::Sanitize(text);
}
