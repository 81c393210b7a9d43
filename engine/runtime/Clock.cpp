/*
 * Reads the standard steady and system clocks, converting their ticks to fractional seconds and to
 * whole milliseconds, any remainder dropped.
 */
#include "engine/runtime/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
