// getGoldPanel: the daily advert count.
#include "economy/getGoldPanel.h"

#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"

bool getGoldPanel::isok() {
    if (SaveDataManager::LoadInt(kCountKey, 0) <= 9) return true;
    if (!TimeDataCom::Instance().CheckTimerDone(kTimerName)) return false;
    SaveDataManager::SaveInt(kCountKey, 0);
    return true;
}
