// The game server's protocol as both ends see it: request paths, reply error codes and the
// default score-report key and initialisation vector (settings on both ends).
#pragma once

#include <string_view>

namespace gameserver {

// Every reply is {"ErrCode": int, "ErrMsg": text, "Data": payload or null}.
enum class ErrCode : int {
    Ok = 0,
    BadParameter = 1001,    // a parameter is missing, given twice or malformed
    VersionRefused = 1002,  // the app version is below the minimum; Data still carries the notice
    UnknownAccount = 1003,  // no account has that char_id (also a score report naming one)
    AccountExists = 1004,   // register with a char_id that is taken
    BadScoreReport = 1005,  // code is not URL-safe Base64 of a report encrypted under the shared key
    SeasonClosed = 1006,    // a score report while no season is running
    NoRewardDue = 1007,     // reward claim without a ranked place in the ended season, or claimed already
    UnknownPath = 1404,     // HTTP 404
    Internal = 1500,        // HTTP 500: the server failed (storage); nothing was changed
};

namespace paths {
inline constexpr std::string_view kVersionCheck = "/api/version/check";
inline constexpr std::string_view kRegister = "/api/char/register";
inline constexpr std::string_view kLogin = "/api/char/login";
inline constexpr std::string_view kUpdate = "/api/char/update";
inline constexpr std::string_view kTimeSync = "/api/time/sync2";
inline constexpr std::string_view kGlobalRanking = "/api/ranking_endless/ranking_list";
inline constexpr std::string_view kGroupRanking = "/api/ranking_endless/group/ranking_list";
inline constexpr std::string_view kScoreReport = "/api/ranking_endless/group/update";
inline constexpr std::string_view kRewardClaim = "/api/ranking_endless/reward/update";
}  // namespace paths

// The score report cipher's defaults: 32 and 16 ASCII characters, AES-256-CBC with PKCS#7.
// Both the game and the server read them from settings; these only serve when none is given.
inline constexpr std::string_view kDefaultScoreKey = "Zorbits-RankEndless-Score-Key-01";
inline constexpr std::string_view kDefaultScoreIv = "Zorbits-Score-IV";

}  // namespace gameserver
