// Named timers over clock time: advert cool-downs, the daily reward, the first ranked trial of
// a period, research. Each says whether it has run out and how many seconds are left; all of
// them are stored as one JSON object.
#pragma once

#include <map>
#include <string>

#include "core/DateTime.h"
#include "core/TSingleton.h"

// One timer; the field names are also its stored member names.
struct TimeData {
    DateTime putTime;  // the clock's now when it was started
    int overTime = 0;  // seconds
    bool isOver = false;
};

// Names in use: "getGoldPanelAd_time_data", "GainPowerPanelAd_time_data", "use_day_reward",
// "rankEndless_start_one", and "keji_<technique type>_<level>" for research.
class TimeDataCom : public TSingleton<TimeDataCom> {
    friend class TSingleton<TimeDataCom>;

public:

    // (Re)starts the timer from now.
    void StartTimer(const std::string& name, int seconds);
    // True when no timer has the name or it has run out (which is then stored).
    bool CheckTimerDone(const std::string& name);
    // Whole seconds left, truncated (the last fraction of a second gives 0); 0 when no timer
    // has the name or it has run out.
    int GetRemainingSeconds(const std::string& name);

    const std::map<std::string, TimeData>& Timers() const { return m_timers; }

    // The stored text form of a moment: ISO 8601 with seven fraction digits and the local
    // offset ("2024-01-05T07:00:00.0000000+08:00"); a UTC moment ends in "Z".
    static std::string FormatMoment(const DateTime& moment);
    // Reads that form back as local clock time (a moment with an offset is moved into the
    // device's zone); false for any other text.
    static bool TryParseMoment(const std::string& text, DateTime& out);

private:
    TimeDataCom();
    void Save() const;

    std::map<std::string, TimeData> m_timers;
};
