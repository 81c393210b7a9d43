/*
 * Sends each clock reading through one replaceable function, kept in a function-local static so
 * that it exists before its first use.
 */
#include "core/ClockTime.h"

#include <utility>

namespace {
ClockTime::Source& InstalledSource() {
    static ClockTime::Source source;
    return source;
}
}  // namespace

DateTime ClockTime::Now() {
    if (const auto& source = InstalledSource()) return source();
    return DateTime::Now();
}

void ClockTime::SetSource(Source source) { InstalledSource() = std::move(source); }
