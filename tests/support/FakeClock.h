// FakeClock: device time that moves only when a test says so.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/runtime/Clock.h"

class FakeClock final : public engine::Clock {
public:
    // 2024-01-01 00:00:00 UTC (08:00 in Asia/Shanghai, where the tests run).
    static constexpr std::int64_t kStartUnixMillis = 1704067200000;

    double MonotonicSeconds() override { return m_seconds; }
    std::int64_t UnixMillis() override { return m_unixBase + std::llround(m_sinceBase * 1000.0); }

    // Moves both clocks on.
    void Advance(double seconds) {
        m_seconds += seconds;
        m_sinceBase += seconds;  // summed in seconds so that 60 frames of 1/60 s make 1000 ms
    }
    void SetUnixMillis(std::int64_t ms) {
        m_unixBase = ms;
        m_sinceBase = 0.0;
    }

private:
    double m_seconds = 1000.0;
    std::int64_t m_unixBase = kStartUnixMillis;
    double m_sinceBase = 0.0;
};
