// The data records of the game server's replies ("Data" of HttpResult), read from JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// "/api/time/sync2": the server's time, milliseconds since 1970-01-01 00:00:00 UTC.
struct ServerTimeReply {
    std::int64_t ServerTime = 0;
};

// "/api/version/check": the notice to show the player and the game's store address.
struct RequestResult {
    std::string Notice;
    std::string AppURL;
};

// "/api/ranking_endless/group/ranking_list": the player's group leaderboard of the running
// ranked endless season and what is still due from the season that ended.
struct RankEndlessGroupRankingList {
    struct ScoreInfo {
        int Day = 0;  // day of the season, from 0
        int Score = 0;
    };
    struct RankingInfo {
        std::string CharId;
        std::string Name;
        std::string PlayerPhoto;  // avatar id in decimal
        int Ranking = 0;          // place in the group, from 1
        int Score = 0;
        std::vector<ScoreInfo> ScoreRecordList;
    };

    bool IsStarting = false;
    int GroupMatchID = 0;
    int LastTotalScore = 0;
    int GroupRewardRanking = 0;  // 0: no group reward due
    int RewardRanking = 0;       // 0: no global reward due
    int CurrentDay = 0;
    std::int64_t BeginTime = 0;  // seconds since 1970-01-01 00:00 UTC
    std::int64_t EndTime = 0;
    std::vector<RankingInfo> RankingList;
};

// "/api/ranking_endless/ranking_list": the global leaderboard.
struct RankEndlessRankingList {
    struct RankingInfo {
        std::string CharId;
        std::string Name;
        std::string PlayerPhoto;
        int Ranking = 0;
        int Score = 0;
    };
    std::vector<RankingInfo> RankingList;
};

// A missing "ServerTime" makes the reply unreadable (a default of 0 would set the clock to
// 1970). Elsewhere a missing field keeps its default, and a field of the wrong kind makes the
// reply unreadable.
void from_json(const nlohmann::json& j, ServerTimeReply& out);
void from_json(const nlohmann::json& j, RequestResult& out);
void from_json(const nlohmann::json& j, RankEndlessGroupRankingList::ScoreInfo& out);
void from_json(const nlohmann::json& j, RankEndlessGroupRankingList::RankingInfo& out);
void from_json(const nlohmann::json& j, RankEndlessGroupRankingList& out);
void from_json(const nlohmann::json& j, RankEndlessRankingList::RankingInfo& out);
void from_json(const nlohmann::json& j, RankEndlessRankingList& out);
