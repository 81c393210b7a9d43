// LevelRankEndlessData: the ranked endless trial's level and reward.
#include "data/LevelRankEndlessData.h"

#include <exception>
#include <stdexcept>

#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TowerEndlessData.h"
#include "engine/runtime/Log.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Tracks the ranked trial's level in memory and in the save store, and works out the reward for
// ending at it. The constructor picks up the stored values, with -1 for no trial and 0 for no best
// level. SaveBestLevel copies the running level without comparing, so it has to run before Clear,
// which resets that level to -1. CalcLevelValue gathers the inputs and leaves the arithmetic to
// LevelValueOf.
LevelRankEndlessData::LevelRankEndlessData()
    : level(SaveDataManager::LoadInt(SaveKeys::LevelRankEndlessData, -1)), bestLevel(SaveDataManager::LoadInt(SaveKeys::LevelRankEndless_BestLv, 0)) {}

void LevelRankEndlessData::Init(int value) {
    level = value;
    SaveDataManager::SaveInt(SaveKeys::LevelRankEndlessData, level);
}

void LevelRankEndlessData::Save() {
    ++level;
    SaveDataManager::SaveInt(SaveKeys::LevelRankEndlessData, level);
    EventManager::Instance().Dispatch<EventType::UI_OnLevelUpdate>(level, true);
}

void LevelRankEndlessData::SaveBestLevel() {
    bestLevel = level;
    SaveDataManager::SaveInt(SaveKeys::LevelRankEndless_BestLv, bestLevel);
}

void LevelRankEndlessData::Clear() {
    level = -1;
    SaveDataManager::DeleteKey(SaveKeys::LevelRankEndlessData);
}

BigInteger LevelRankEndlessData::LevelValueOf(std::int64_t outputPerSecond, float kjThValue, int formationWorth,
                                              int kjThLevel, int level) {
    // One hour of output, multiplied in 64 bits (wrapping as the production's own total
    // does), then through single precision.
    const auto hour = static_cast<std::int64_t>(static_cast<std::uint64_t>(outputPerSecond) * 3600u);
    const BigInteger h = BigInteger::FromDouble(static_cast<float>(hour));
    // Multiplied as 64-bit integers first, so that two large ints cannot overflow before the
    // rounding to float.
    const float worthTimesLevel = static_cast<float>(std::int64_t{formationWorth} * kjThLevel);
    const BigInteger t = BigInteger::FromDouble(kjThValue * worthTimesLevel);
    const float step = static_cast<float>(level) * 0.1f;
    const float scale = 3.0f + step;
    const BigInteger f = BigInteger::FromDouble(scale * 1000.0f);
    // Multiplying before dividing keeps the thousandths of the scale. With 100 coins per second,
    // kjThValue 0.5, worth 200, kjThLevel 2 and level 10: h is 360000, t is 200, f is 4000, and
    // the result is 1440800.
    return (h + t) * f / 1000;
}

BigInteger LevelRankEndlessData::CalcLevelValue(std::optional<std::int64_t> mineOutputPerSecond) const {
    try {
        // Thrown inside the try, so a missing output ends in the same logged 0 as a failing
        // lookup.
        if (!mineOutputPerSecond) throw std::logic_error("no factory and mining production exists yet");
        const TechniqueData& tech = TechniqueData::Instance();
        return LevelValueOf(*mineOutputPerSecond, tech.GetTechValueKjTh(), TowerEndlessData::Instance().formationWorth,
                            tech.GetTechLevel(TechniqueType::kj_th), level);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "LevelRankEndlessData.CalcLevelValue");
        return 0;
    }
}
