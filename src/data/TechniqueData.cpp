// TechniqueData: technique levels, the battle copy and the technique table lookups.
#include "data/TechniqueData.h"

#include <charconv>
#include <stdexcept>

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/EncryptedData.h"
#include "data/PlayerData.h"
#include "data/TowerEndlessData.h"
#include "tables/UnitLevelLookup.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Keeps three level maps (learned, battle copy, ranked) in memory and rewrites a map whole under
// its own save key after changing it. Buying a learned technique takes two calls: PayTechUpgrade
// checks and charges, then LevelUpTech raises the level. SnapshotForBattle carries learned levels
// into the battle map, so later research leaves a running battle alone. Costs and effects come
// from table rows found under a "type|level" text key.
template <class Map, class K>
int LevelIn(const Map& map, K type) {
    auto it = map.find(type);
    // An unlearned type reads as 0 and is not inserted, so a lookup adds nothing to the map that
    // is later stored.
    return it == map.end() ? 0 : it->second;
}

// The whole text must be one int: "12x" stops before the end and throws, as do an empty part and a
// number too large for int. `key` is passed only to show the full key in the message.
int ParseDecimal(std::string_view text, const std::string& key) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument("technique key is not \"type|level\": \"" + key + "\"");
    return value;
}

}  // namespace

// The battle copy is loaded too, so after a restart it keeps its stored levels until the next
// SnapshotForBattle.
TechniqueData::TechniqueData()
    : m_techLevels(EncryptedData::LoadTechLevels(SaveKeys::techType2Level)),
      m_battleLevels(EncryptedData::LoadTechLevels(SaveKeys::tmep_techType2Level)),
      m_rankLevels(EncryptedData::LoadRankTechLevels(SaveKeys::rankEndless_techType2Level)) {}

int TechniqueData::GetTechLevel(TechniqueType type) const { return LevelIn(m_techLevels, type); }
int TechniqueData::GetBattleTechLevel(TechniqueType type) const { return LevelIn(m_battleLevels, type); }
int TechniqueData::GetRankEndlessTechLevel(RankEndlessTechniqueType type) const { return LevelIn(m_rankLevels, type); }

std::string TechniqueData::MakeTableKey(int type, int level) {
    return std::to_string(type) + "|" + std::to_string(level);
}

// Splits at the first bar: "5|12" gives {5, 12}, while "1|2|3" leaves "2|3" as the level and
// throws.
std::pair<int, int> TechniqueData::ParseTableKey(const std::string& key) {
    const auto bar = key.find('|');
    if (bar == std::string::npos) throw std::invalid_argument("technique key is not \"type|level\": \"" + key + "\"");
    const std::string_view text(key);
    return {ParseDecimal(text.substr(0, bar), key), ParseDecimal(text.substr(bar + 1), key)};
}

Table_technique::Data TechniqueData::GetTechRow(TechniqueType type, int level) {
    return Table_technique::Rows().Get(MakeTableKey(static_cast<int>(type), level));
}

Table_RankEndlessTechniqueData::Data TechniqueData::GetRankEndlessTechRow(RankEndlessTechniqueType type, int level) {
    return Table_RankEndlessTechniqueData::Rows().Get(MakeTableKey(static_cast<int>(type), level));
}

int TechniqueData::GetTechMaxLevel(TechniqueType type) { return Table_technique::HighestLevel(static_cast<int>(type)); }

// Levels are compared as numbers, so "3|10" beats "3|9". Every key is parsed, so one malformed key
// throws whatever type is asked for.
int TechniqueData::GetRankEndlessTechMaxLevel(RankEndlessTechniqueType type) {
    int best = 0;
    for (const auto& [key, row] : Table_RankEndlessTechniqueData::Rows()) {
        auto [t, level] = ParseTableKey(key);
        if (t == static_cast<int>(type) && level > best) best = level;
    }
    return best;
}

bool TechniqueData::PayTechUpgrade(TechniqueType type) {
    const int level = GetTechLevel(type);
    // Must come before the row lookup: at the largest level there is no row for level + 1 and
    // GetTechRow would throw.
    if (level >= GetTechMaxLevel(type)) return false;
    // The price stands in the row of the level being bought: going from 3 to 4 reads "type|4".
    const BigInteger cost = GetTechRow(type, level + 1).cost;
    PlayerData& player = PlayerData::Instance();
    if (player.TechCoin < cost) return false;
    player.SubTechCoin(cost);
    return true;
}

void TechniqueData::LevelUpTech(TechniqueType type) {
    // An absent type starts at 0 and becomes 1. The map changes before the event, so a listener
    // that asks for the level gets the new one.
    ++m_techLevels[type];
    EventManager::Instance().Dispatch<EventType::UI_kejiTimeUpOver>(Core::Events::TechniqueLevelUp{type});
    EncryptedData::SaveTechLevels(SaveKeys::techType2Level, m_techLevels);
    TowerEndlessData::Instance().RecalcAttack();
}

void TechniqueData::LevelUpRankEndlessTech(RankEndlessTechniqueType type) {
    ++m_rankLevels[type];
    EventManager::Instance().Dispatch<EventType::UI_kejiTimeUpOver>(Core::Events::TechniqueLevelUp{type});
    EncryptedData::SaveRankTechLevels(SaveKeys::rankEndless_techType2Level, m_rankLevels);
}

void TechniqueData::ResetRankEndlessTech() {
    m_rankLevels.clear();
    EncryptedData::SaveRankTechLevels(SaveKeys::rankEndless_techType2Level, m_rankLevels);
}

void TechniqueData::SnapshotForBattle() {
    // Assigns type by type instead of replacing the map: learned {Atk 3} over battle {Atk 2, Crit
    // 1} gives {Atk 3, Crit 1}.
    for (const auto& [type, level] : m_techLevels) m_battleLevels[type] = level;
    EncryptedData::SaveTechLevels(SaveKeys::tmep_techType2Level, m_battleLevels);
}

float TechniqueData::GetTechValueKjTh() const {
    const int level = GetTechLevel(TechniqueType::kj_th);
    // Level 0 means not learned and is answered here, without asking the table for a row.
    if (level < 1) return 0.0f;
    return GetTechRow(TechniqueType::kj_th, level).value;
}

std::int64_t TechniqueData::GetUnitBaseValue(int kind) {
    return BigInteger::Parse(UnitLevelLookup::GetOldLvData(UnitLevelLookup::Key(kind, 1)).attackGain).ToInt64();
}
