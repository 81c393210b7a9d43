// Lets an action run at most once per day (by clock time), once per run of the app, or once
// ever; and the saturating conversion of a big amount to 64 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/BigInteger.h"
#include "core/DateTime.h"

class LockUtility {
public:
    // What the locks need of the save store. The save store installs itself at start-up; until
    // then locks live in memory for the run only.
    struct Store {
        std::function<bool(const std::string& key)> HasKey;
        std::function<std::string(const std::string& key)> GetString;
        std::function<void(const std::string& key, const std::string& value)> SetString;
        std::function<void(const std::string& key, int value)> SetInt;
    };
    static void SetStore(Store store);

    // Runs the action (if any) on the first call of each day at or after the reset time (only
    // its hour and minute count), judged by the clock time; returns whether it ran.
    // Stored under "LockToday" + name as the next unlock moment, "yyyy-MM-dd HH:mm:ss".
    static bool PerformOncePerDay(const std::string& lockName, const DateTime& resetTime,
                                  const std::function<void()>& action);
    static bool PerformOncePerExecution(const std::string& lockName, const std::function<void()>& action);
    // Stored under "LockPermanent" + name as the integer 1.
    static bool PerformOnceEver(const std::string& lockName, const std::function<void()>& action);

    // 9223372036854775807, the largest 64-bit signed integer.
    static const BigInteger& LongLimit();
    // The value itself when it fits in 64 bits; beyond, the nearest end of the 64-bit range.
    static std::int64_t ToLong(const BigInteger& value);

    // Forgets the once-per-run locks, as a restart of the app does.
    static void ResetExecutionLocks();
};
