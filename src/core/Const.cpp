/*
 * Supplies the epoch as a static built on first call, and both server addresses by asking the
 * settings on each call, with one loopback address as their common default.
 */
#include "core/Const.h"

#include "engine/runtime/Settings.h"

namespace {
constexpr const char* kDefaultServerUrl = "http://127.0.0.1:9201";
constexpr const char* kLanServerUrlKey = engine::Settings::kLanServerUrl;
}  // namespace

const DateTime& Const::UnixEpoch() {
    static const DateTime epoch(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
    return epoch;
}

std::string Const::LanServerUrl() { return engine::Settings::GetString(kLanServerUrlKey, kDefaultServerUrl); }

std::string Const::ServerUrl() { return engine::Settings::GetString(engine::Settings::kServerUrl, kDefaultServerUrl); }
