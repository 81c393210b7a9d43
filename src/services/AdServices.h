// What the advert manager needs of the music and the achievements, reached through hooks so
// that adverts work before (and without) those subsystems; each installs its hook when it
// starts. Unset hooks: the music is left alone, nothing is reported.
#pragma once

#include <functional>

struct AdServices {
    // AudioPlayManager.Mute / Recover: the music goes silent while an advert plays.
    static inline std::function<void()> MuteMusic;
    static inline std::function<void()> RecoverMusic;
    // AchievementData.ReportProgress(WATCH_AD, "1"): an advert was watched to its reward.
    static inline std::function<void()> ReportAdWatched;
};
