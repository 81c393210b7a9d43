// LevelEndlessData: the endless trial's level.
#include "data/LevelEndlessData.h"

#include <string>

#include "core/EventManager.h"
#include "data/Notify.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Keeps the trial's level in memory and in the save store in step: the constructor loads it, with
// -1 when nothing is stored, and a change is written back before UI_OnLevelUpdate is raised for
// it. The best level lives under its own key, so Clear leaves it alone.
LevelEndlessData::LevelEndlessData() : level(SaveDataManager::LoadInt(SaveKeys::LevelEndless, -1)) {}

void LevelEndlessData::SetLevel(int value) {
    level = value;
    SaveDataManager::SaveInt(SaveKeys::LevelEndless, level);
}

void LevelEndlessData::RestoreLevel(int value) {
    SetLevel(value);
    EventManager::Instance().Dispatch<EventType::UI_OnLevelUpdate>(level, true);
}

void LevelEndlessData::NextLevel() {
    ++level;
    // The level has already gone up here, so passing level 4 stores 5 and reports "4".
    Notify::Achievement(Achieve::ENDLESS_LEVEL_PASS, std::to_string(level - 1));
    SaveDataManager::SaveInt(SaveKeys::LevelEndless, level);
    EventManager::Instance().Dispatch<EventType::UI_OnLevelUpdate>(level, true);
}

void LevelEndlessData::SaveBest() { SaveDataManager::SaveInt(SaveKeys::BestLevelEndless, level); }

int LevelEndlessData::GetBestLevel() const { return SaveDataManager::LoadInt(SaveKeys::BestLevelEndless, 1); }

bool LevelEndlessData::IsBoardBetter() const {
    const TowerEndlessData& endless = TowerEndlessData::Instance();
    // Strictly less, so equal scores do not count as better.
    return endless.GetFormationScore() < endless.GetBoardScore();
}

void LevelEndlessData::Clear() {
    level = -1;
    SaveDataManager::DeleteKey(SaveKeys::LevelEndless);
}
