// Lets an action run at most once per day (by clock time), once per run of the app, or once
// ever; and the saturating conversion of a big amount to 64 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/BigInteger.h"
#include "core/DateTime.h"
#include "core/Seam.h"
#include "core/SaveKeys.h"

class LockUtility {
public:
    // What the locks need of the save store, which sits above this layer. While the store is
    // not open, locks live in memory for the run only.
    class Store {
    public:
        virtual ~Store() = default;
        virtual bool IsOpen() const = 0;
        virtual bool HasKey(const SaveKeys::StringName& key) const = 0;
        virtual bool HasKey(const SaveKeys::IntName& key) const = 0;
        virtual std::string GetString(const SaveKeys::StringName& key) const = 0;
        virtual void SetString(const SaveKeys::StringName& key, const std::string& value) = 0;
        virtual void SetInt(const SaveKeys::IntName& key, int value) = 0;
    };
    static inline Seam<Store> SaveStore{"LockUtility::SaveStore"};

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

    // Forgets the once-per-run locks and the locks kept in memory while no save store is open,
    // as a restart of the app does.
    static void ResetExecutionLocks();
};
