// Clock time as the shared utilities read it: the server-synchronised "now" that daily resets,
// refills and timed records go by (the clock manager installs itself here when it starts).
// Until a source is installed it is the device's local time.
#pragma once

#include <functional>

#include "core/DateTime.h"

class ClockTime {
public:
    using Source = std::function<DateTime()>;

    static DateTime Now();
    // Midnight of Now's day.
    static DateTime Today() { return Now().Date(); }
    // nullptr goes back to the device's clock.
    static void SetSource(Source source);
};
