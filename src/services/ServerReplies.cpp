/*
 * Reads the game server's JSON payloads into reply structs through from_json overloads, which
 * nlohmann::json finds by the type being read. Members are optional, and a missing or null one
 * leaves its field untouched; the server time alone is required. A present member of an unsuitable
 * type throws out of the conversion.
 */
#include "services/ServerReplies.h"

#include <nlohmann/json.hpp>

namespace {

// The member when present and not null, else the field keeps its value.
template <class T>
void Optional(const nlohmann::json& j, const char* name, T& field) {
    // On a value that is not an object find returns end, so the field keeps its value there too.
    const auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(field);
}

// The fields both leaderboards' rows share.
template <class Row>
void ReadRankingRow(const nlohmann::json& j, Row& out) {
    Optional(j, "CharId", out.CharId);
    Optional(j, "Name", out.Name);
    Optional(j, "PlayerPhoto", out.PlayerPhoto);
    Optional(j, "Ranking", out.Ranking);
    Optional(j, "Score", out.Score);
}

}  // namespace

// A missing member makes at throw, so a reply without a time cannot pass for one with time zero.
void from_json(const nlohmann::json& j, ServerTimeReply& out) { j.at("ServerTime").get_to(out.ServerTime); }

void from_json(const nlohmann::json& j, RequestResult& out) {
    Optional(j, "Notice", out.Notice);
    Optional(j, "AppURL", out.AppURL);
}

void from_json(const nlohmann::json& j, RankEndlessGroupRankingList::ScoreInfo& out) {
    Optional(j, "Day", out.Day);
    Optional(j, "Score", out.Score);
}

void from_json(const nlohmann::json& j, RankEndlessGroupRankingList::RankingInfo& out) {
    ReadRankingRow(j, out);
    Optional(j, "ScoreRecordList", out.ScoreRecordList);
}

void from_json(const nlohmann::json& j, RankEndlessGroupRankingList& out) {
    Optional(j, "IsStarting", out.IsStarting);
    Optional(j, "GroupMatchID", out.GroupMatchID);
    Optional(j, "LastTotalScore", out.LastTotalScore);
    Optional(j, "GroupRewardRanking", out.GroupRewardRanking);
    Optional(j, "RewardRanking", out.RewardRanking);
    Optional(j, "CurrentDay", out.CurrentDay);
    Optional(j, "BeginTime", out.BeginTime);
    Optional(j, "EndTime", out.EndTime);
    Optional(j, "RankingList", out.RankingList);
}

// These rows carry the shared fields alone, without the score records that the group leaderboard's
// rows add.
void from_json(const nlohmann::json& j, RankEndlessRankingList::RankingInfo& out) { ReadRankingRow(j, out); }

void from_json(const nlohmann::json& j, RankEndlessRankingList& out) { Optional(j, "RankingList", out.RankingList); }
