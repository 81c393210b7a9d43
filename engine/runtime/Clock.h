// Clock: the device's time as the engine sees it; tests swap in a fake one.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a steady clock (any origin); drives real frame time.
    virtual double MonotonicSeconds() = 0;
    // The device's calendar time, milliseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t UnixMillis() = 0;
};

// The real clocks (steady_clock and system_clock).
class SystemClock final : public Clock {
public:
    double MonotonicSeconds() override;
    std::int64_t UnixMillis() override;
};

}  // namespace engine
