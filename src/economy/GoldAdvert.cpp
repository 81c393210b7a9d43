// The gold advert's daily count and its coins.
#include "economy/GoldAdvert.h"

#include <algorithm>
#include <climits>

#include "core/ClockTime.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "economy/EconomyManager.h"
#include "ui/ProgressionUi.h"

namespace GoldAdvert {

// Keeps the stored advert count and prices each advert by the mine's rate. IsOpen sets a used-up
// count back once the timer is done, and PayAdvert adds to the count, restarts the timer and hands
// over the coins.
bool IsOpen() {
    if (SaveDataManager::LoadInt(SaveKeys::getGoldPanelAd, 0) <= kDailyLimit - 1) return true;
    if (!TimeDataCom::Instance().CheckTimerDone(kTimerName)) return false;
    SaveDataManager::SaveInt(SaveKeys::getGoldPanelAd, 0);
    return true;
}

int LeftToday() { return std::max(0, kDailyLimit - SaveDataManager::LoadInt(SaveKeys::getGoldPanelAd, 0)); }

std::int64_t CoinsPerAdvert() {
    const std::int64_t rate = EconomyManager::Instance().MineOutputPerSecond().value_or(0);
    // Comparing with the quotient avoids an overflowing product. A rate of 5 gives 18000, while a
    // rate of 0 falls to kLeastCoins below.
    const std::int64_t hour = rate > INT64_MAX / 3600 ? INT64_MAX : rate * 3600;
    return std::max(kLeastCoins, hour);
}

std::int64_t PayAdvert() {
    const std::int64_t coins = CoinsPerAdvert();
    SaveDataManager::SaveInt(SaveKeys::getGoldPanelAd, SaveDataManager::LoadInt(SaveKeys::getGoldPanelAd, 0) + 1);
    TimeDataCom::Instance().StartTimer(kTimerName, ProgressionUi::SecondsToNextMidnight(ClockTime::Now()));
    PlayerData::Instance().AddCoin(coins);
    return coins;
}

}  // namespace GoldAdvert
