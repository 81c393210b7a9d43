// The level reached in the running endless trial, and the level at which the formation was
// last saved.
#pragma once

#include "core/TSingleton.h"

// The trial starts with SetLevel (1, or the continued level); each cleared level calls
// NextLevel; saving the formation calls SaveBest; the end of the trial calls Clear.
class LevelEndlessData : public TSingleton<LevelEndlessData> {
    friend class TSingleton<LevelEndlessData>;

public:

    void SetLevel(int value);
    // The undo of the endless trial puts back the level of the undone step; raises
    // UI_OnLevelUpdate, so that the level strip follows.
    void RestoreLevel(int value);
    // Reports the level just passed (ENDLESS_LEVEL_PASS) and raises UI_OnLevelUpdate.
    void NextLevel();
    // Stores the running level as the best, whatever was stored before.
    void SaveBest();
    // Read from the store on every call; 1 when never saved.
    int GetBestLevel() const;
    // True when the running board scores higher than the saved formation.
    bool IsBoardBetter() const;
    void Clear();

    int level = -1;

private:
    LevelEndlessData();
};
