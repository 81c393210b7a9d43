// Ranked endless: score reports, groups of 30, per-day scores, standings, seasons and the rank
// reward claim.
#include "ServerFixture.h"

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"

#include <set>

using gameserver::ErrCode;
using nlohmann::json;

using ServerLeaderboard = ServerFixture;

TEST_F(ServerLeaderboard, GroupReplyCarriesTheSeasonAndTheAskersRow) {
    std::string id = Register("我", 5);
    ServerReply r = Group(id);
    ASSERT_EQ(r.Err(), 0) << r.body.dump();
    const json& d = r.Data();
    EXPECT_EQ(d["IsStarting"], true);
    EXPECT_EQ(d["GroupMatchID"], 10);
    EXPECT_EQ(d["LastTotalScore"], 0);
    EXPECT_EQ(d["GroupRewardRanking"], 0);
    EXPECT_EQ(d["RewardRanking"], 0);
    EXPECT_EQ(d["CurrentDay"], 0);
    EXPECT_EQ(d["BeginTime"], kSeason10Begin);
    EXPECT_EQ(d["EndTime"], kSeason10Begin + 7 * 86400);
    ASSERT_EQ(d["RankingList"].size(), 1u);
    EXPECT_EQ(d["RankingList"][0],
              (json{{"CharId", id}, {"Name", "我"}, {"PlayerPhoto", "5"}, {"Ranking", 0}, {"Score", 0},
                    {"ScoreRecordList", json::array()}}));  // listed, without a place until a score
}

// Names reach both lists as they were registered, quotes and backslashes included.
TEST_F(ServerLeaderboard, NamesWithJsonSpecialCharactersReachBothListsIntact) {
    const std::string name = "a\"b\\c/ 深潜者";
    std::string id = Register(name, 2);
    ASSERT_EQ(Report(id, 7).Err(), 0);
    ServerReply group = Group(id);
    ASSERT_EQ(group.Err(), 0) << group.body.dump();
    EXPECT_EQ(group.Data()["RankingList"][0]["Name"], name);
    EXPECT_EQ(group.Data()["RankingList"][0]["ScoreRecordList"], (json::array({{{"Day", 0}, {"Score", 7}}})));
    ServerReply global = Get("/api/ranking_endless/ranking_list?char_id=" + id);
    ASSERT_EQ(global.Err(), 0) << global.body.dump();
    EXPECT_EQ(global.Data()["RankingList"][0]["Name"], name);
}

TEST_F(ServerLeaderboard, EachDayKeepsItsBestScoreAndTheTotalIsTheirSum) {
    std::string id = Register();
    for (int score : {100, 300, 200}) ASSERT_EQ(Report(id, score).Err(), 0);
    Server().AdvanceMs(kDayMs);
    ASSERT_EQ(Report(id, 50).Err(), 0);
    Server().AdvanceMs(2 * kDayMs);
    ASSERT_EQ(Report(id, 7).Err(), 0);

    ServerReply r = Group(id);
    EXPECT_EQ(r.Data()["CurrentDay"], 3);
    json row = r.Data()["RankingList"][0];
    EXPECT_EQ(row["Score"], 357);
    EXPECT_EQ(row["ScoreRecordList"], (json::array({{{"Day", 0}, {"Score", 300}},
                                                    {{"Day", 1}, {"Score", 50}},
                                                    {{"Day", 3}, {"Score", 7}}})));
}

TEST_F(ServerLeaderboard, TamperedForeignOrMalformedCodesAreRefusedAndCountNothing) {
    std::string id = Register();
    std::string good = ReportCode(id, 5000);
    auto encrypt = [](std::string_view plain, std::string_view key, std::string_view iv) {
        return engine::Base64::EncodeUrl(
            engine::Aes::EncryptCbc(engine::BytesOf(key), engine::BytesOf(iv), engine::BytesOf(plain)));
    };
    const std::string key(gameserver::kDefaultScoreKey), iv(gameserver::kDefaultScoreIv);
    std::string report = "{\"CharID\":\"" + id + "\",\"Score\":5000}";

    std::vector<std::pair<std::string, std::string>> cases;
    for (std::size_t pos : {std::size_t{0}, good.size() / 2, good.size() - 2, good.size() - 1}) {
        std::string t = good;
        t[pos] = t[pos] == 'A' ? 'B' : 'A';
        cases.push_back({"one character changed at " + std::to_string(pos), t});
    }
    cases.push_back({"cut short", good.substr(0, good.size() - 4)});
    cases.push_back({"other key", encrypt(report, "0123456789abcdef0123456789abcdef", iv)});
    cases.push_back({"other iv", encrypt(report, key, "0123456789abcdef")});
    cases.push_back({"not encrypted", engine::Base64::EncodeUrl(engine::BytesOf(report))});
    cases.push_back({"not Base64", Q("{\"CharID\":\"" + id + "\"}")});
    std::string plus = good, slash = good;
    plus.replace(3, 1, "%2B");  // "+" and "/" belong to the standard alphabet only
    slash.replace(5, 1, "%2F");
    cases.push_back({"standard alphabet +", plus});
    cases.push_back({"standard alphabet /", slash});
    cases.push_back({"not JSON", encrypt("CharID=" + id + ";Score=5000", key, iv)});
    cases.push_back({"Score as text", encrypt("{\"CharID\":\"" + id + "\",\"Score\":\"5000\"}", key, iv)});
    cases.push_back({"negative Score", encrypt("{\"CharID\":\"" + id + "\",\"Score\":-5}", key, iv)});
    cases.push_back({"fractional Score", encrypt("{\"CharID\":\"" + id + "\",\"Score\":5.5}", key, iv)});
    cases.push_back({"Score past int", encrypt("{\"CharID\":\"" + id + "\",\"Score\":2147483648}", key, iv)});
    cases.push_back({"extra member", encrypt("{\"CharID\":\"" + id + "\",\"Score\":5,\"Day\":3}", key, iv)});
    cases.push_back({"no Score", encrypt("{\"CharID\":\"" + id + "\"}", key, iv)});
    cases.push_back({"an array", encrypt("[\"" + id + "\",5000]", key, iv)});
    // The JSON reader stops at a NUL: what follows one must not ride along unread.
    cases.push_back({"bytes after a NUL", encrypt(report + std::string(1, '\0') + "{\"Score\":1}", key, iv)});
    cases.push_back({"NUL at the end", encrypt(report + std::string(1, '\0'), key, iv)});
    cases.push_back({"empty", ""});
    cases.push_back({"huge", std::string(5000, 'A')});
    // One message for every refusal: a reply that told bad padding from a bad report would be a
    // padding oracle. Why each was refused goes to the log.
    std::set<std::string> messages;
    for (const auto& [what, code] : cases) {
        Server().AdvanceMs(1000);  // a few refusals a second are logged: one each
        ServerReply r = Get("/api/ranking_endless/group/update?code=" + code);
        EXPECT_EQ(r.status, 200) << what;
        EXPECT_EQ(r.Err(), Code(ErrCode::BadScoreReport)) << what << ": " << r.body.dump();
        if (r.Err() == Code(ErrCode::BadScoreReport)) messages.insert(r.body["ErrMsg"].get<std::string>());
    }
    EXPECT_EQ(messages.size(), 1u);
    std::string log;
    for (const std::string& line : Server().LogLines()) log += line + "\n";
    for (const char* detail : {"does not decrypt", "not the expected JSON", "NUL"})
        EXPECT_NE(log.find(detail), std::string::npos) << detail << " not in the log:\n" << log;
    EXPECT_EQ(Get("/api/ranking_endless/group/update").Err(), Code(ErrCode::BadParameter));
    EXPECT_EQ(Get("/api/ranking_endless/group/update?code=" + good + "&code=" + good).Err(), Code(ErrCode::BadParameter));
    EXPECT_EQ(SelfRow(id)["Score"], 0);

    // The same report as the game sends it is counted; so is one with its padding kept.
    EXPECT_EQ(Get("/api/ranking_endless/group/update?code=" + good).Err(), 0);
    std::string padded = good;
    while (padded.size() % 4 != 0) padded += "%3D";
    EXPECT_EQ(Get("/api/ranking_endless/group/update?code=" + padded).Err(), 0);
    EXPECT_EQ(SelfRow(id)["Score"], 5000);
}

TEST_F(ServerLeaderboard, ReportMustNameAnExistingAccount) {
    std::string stranger = engine::SecureRandom::NewId();
    EXPECT_EQ(Report(stranger, 100).Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Report("not-an-id", 100).Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Report("", 100).Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Group(stranger).Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Get("/api/ranking_endless/ranking_list?char_id=" + stranger).Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Get("/api/ranking_endless/reward/update?char_id=" + stranger).Err(), Code(ErrCode::UnknownAccount));
}

TEST_F(ServerLeaderboard, GroupsHoldThirtyPlayersInJoinOrder) {
    std::vector<std::string> ids;
    for (int i = 0; i < 31; ++i) {
        ids.push_back(Register("p" + std::to_string(i), 1));
        ASSERT_EQ(Group(ids.back()).Err(), 0);  // opening the leaderboard takes a place
    }
    EXPECT_EQ(Group(ids[0]).Data()["RankingList"].size(), 30u);
    EXPECT_EQ(Group(ids[29]).Data()["RankingList"].size(), 30u);
    json last = Group(ids[30]).Data()["RankingList"];
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]["CharId"], ids[30]);
    // A report from a player without a place yet joins the newest group.
    std::string late = Register("late", 1);
    ASSERT_EQ(Report(late, 10).Err(), 0);
    EXPECT_EQ(Group(ids[30]).Data()["RankingList"].size(), 2u);
}

TEST_F(ServerLeaderboard, RowsAreRankedByTotalThenByWhoGotThereFirst) {
    std::string a = Register("a"), b = Register("b"), c = Register("c"), d = Register("d");
    ASSERT_EQ(Report(a, 300).Err(), 0);
    Server().AdvanceMs(1000);
    ASSERT_EQ(Report(b, 500).Err(), 0);
    Server().AdvanceMs(1000);
    ASSERT_EQ(Report(c, 300).Err(), 0);  // ties with a, later
    ASSERT_EQ(Group(d).Err(), 0);        // in the group, no score

    json list = Group(a).Data()["RankingList"];
    ASSERT_EQ(list.size(), 4u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        names.push_back(list[i]["Name"]);
        EXPECT_EQ(list[i]["Ranking"], i < 3 ? static_cast<int>(i) + 1 : 0) << "a member without a score has no place";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(list[0]["Score"], 500);
    EXPECT_EQ(list[3]["Score"], 0);
}

TEST_F(ServerLeaderboard, OtherPlayersIdsAreNeverHandedOut) {
    std::string a = Register("a"), b = Register("b"), c = Register("c");
    for (const auto& id : {a, b, c}) ASSERT_EQ(Report(id, 100).Err(), 0);
    auto idOf = [&](const std::string& asker, const std::string& name) {
        ServerReply reply = Group(asker);
        for (const auto& row : reply.Data()["RankingList"])
            if (row["Name"] == name) return row["CharId"].get<std::string>();
        return std::string();
    };
    EXPECT_EQ(idOf(a, "a"), a);
    std::string bSeenByA = idOf(a, "b");
    EXPECT_NE(bSeenByA, b);
    EXPECT_EQ(bSeenByA.size(), 32u);
    EXPECT_EQ(idOf(c, "b"), bSeenByA);  // stable: the same stand-in for everyone
    EXPECT_EQ(idOf(a, "b"), bSeenByA);
    // The stand-in is no account: it cannot claim, rename or report.
    EXPECT_EQ(Get("/api/char/update?char_id=" + bSeenByA + "&name=x&photo=1").Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Report(bSeenByA, 9999).Err(), Code(ErrCode::UnknownAccount));

    json global = Get("/api/ranking_endless/ranking_list?char_id=" + a).Data()["RankingList"];
    for (const auto& row : global) {
        if (row["Name"] == "b") {
            EXPECT_EQ(row["CharId"], bSeenByA);
        }
        if (row["Name"] == "a") {
            EXPECT_EQ(row["CharId"], a);
        }
    }
    // Stand-ins survive a restart of the server.
    Server().Stop();
    ASSERT_TRUE(Server().Start());
    EXPECT_EQ(idOf(a, "b"), bSeenByA);
}

TEST_F(ServerLeaderboard, GlobalListRanksScoringPlayersOfAllGroups) {
    std::vector<std::string> ids;
    for (int i = 0; i < 33; ++i) {
        ids.push_back(Register("g" + std::to_string(i), i));
        if (i < 32) ASSERT_EQ(Report(ids.back(), 10 * (i + 1)).Err(), 0);
        else ASSERT_EQ(Group(ids.back()).Err(), 0);  // a place without score is not ranked
    }
    ServerReply r = Get("/api/ranking_endless/ranking_list?char_id=" + ids[0]);
    ASSERT_EQ(r.Err(), 0);
    json list = r.Data()["RankingList"];
    ASSERT_EQ(list.size(), 32u);
    EXPECT_EQ(list[0], (json{{"CharId", list[0]["CharId"]}, {"Name", "g31"}, {"PlayerPhoto", "31"},
                             {"Ranking", 1}, {"Score", 320}}));
    EXPECT_EQ(list[31]["Name"], "g0");
    EXPECT_EQ(list[31]["CharId"], ids[0]);
    EXPECT_EQ(list[31]["Ranking"], 32);
}

TEST_F(ServerLeaderboard, EndedSeasonReportsItsTotalAndRanksUntilTheRewardIsClaimedOnce) {
    std::string a = Register("a"), b = Register("b"), idle = Register("idle");
    ASSERT_EQ(Report(a, 800).Err(), 0);
    ASSERT_EQ(Report(b, 1200).Err(), 0);
    ASSERT_EQ(Group(idle).Err(), 0);
    // Nothing has ended yet: nothing to claim.
    EXPECT_EQ(Get("/api/ranking_endless/reward/update?char_id=" + a).Err(), Code(ErrCode::NoRewardDue));

    Server().AdvanceMs(7 * kDayMs);  // season 11, day 0
    ServerReply r = Group(a);
    const json& d = r.Data();
    EXPECT_EQ(d["IsStarting"], true);
    EXPECT_EQ(d["GroupMatchID"], 11);
    EXPECT_EQ(d["LastTotalScore"], 2000);
    EXPECT_EQ(d["GroupRewardRanking"], 2);
    EXPECT_EQ(d["RewardRanking"], 2);
    EXPECT_EQ(d["CurrentDay"], 0);
    ASSERT_EQ(d["RankingList"].size(), 1u);  // a new group in the new season
    EXPECT_EQ(d["RankingList"][0]["Score"], 0);

    EXPECT_EQ(Get("/api/ranking_endless/reward/update?char_id=" + a).Err(), 0);
    ServerReply after = Group(a);
    EXPECT_EQ(after.Data()["GroupRewardRanking"], 0);
    EXPECT_EQ(after.Data()["RewardRanking"], 0);
    EXPECT_EQ(after.Data()["LastTotalScore"], 2000);
    ServerReply second = Get("/api/ranking_endless/reward/update?char_id=" + a);
    EXPECT_EQ(second.Err(), Code(ErrCode::NoRewardDue));

    // b still has its first place due; a player without score had none.
    EXPECT_EQ(Group(b).Data()["GroupRewardRanking"], 1);
    EXPECT_EQ(Group(idle).Data()["GroupRewardRanking"], 0);
    EXPECT_EQ(Get("/api/ranking_endless/reward/update?char_id=" + idle).Err(), Code(ErrCode::NoRewardDue));

    // One more season on, season 10's reward is no longer offered.
    Server().AdvanceMs(7 * kDayMs);
    EXPECT_EQ(Group(b).Data()["GroupRewardRanking"], 0);
    EXPECT_EQ(Group(b).Data()["LastTotalScore"], 0);
}

class ServerSeasonPause : public ServerFixture {
protected:
    gameserver::ServerSettings MakeSettings() override {
        gameserver::ServerSettings s;
        s.seasonRestHours = 24;  // play days 0..5, the seventh day is the pause
        return s;
    }
};

TEST_F(ServerSeasonPause, ThePauseShowsFinalStandingsAndRefusesReports) {
    std::string a = Register("a"), b = Register("b");
    ASSERT_EQ(Report(a, 40).Err(), 0);
    ASSERT_EQ(Report(b, 60).Err(), 0);
    Server().SetNowMs((kSeason10Begin + 6 * 86400 - 1) * 1000);  // the last second of play
    ASSERT_EQ(Report(a, 30).Err(), 0);
    EXPECT_EQ(Group(a).Data()["CurrentDay"], 5);

    Server().AdvanceMs(1000);  // the pause begins
    ServerReply r = Group(a);
    const json& d = r.Data();
    EXPECT_EQ(d["IsStarting"], false);
    EXPECT_EQ(d["GroupMatchID"], 10);
    EXPECT_EQ(d["CurrentDay"], 5);
    EXPECT_EQ(d["EndTime"], kSeason10Begin + 6 * 86400);
    EXPECT_EQ(d["LastTotalScore"], 130);
    EXPECT_EQ(d["GroupRewardRanking"], 1);
    EXPECT_EQ(d["RankingList"].size(), 2u);
    EXPECT_EQ(Report(a, 1000).Err(), Code(ErrCode::SeasonClosed));

    // A player new in the pause sees no group and takes no place.
    std::string late = Register("late");
    ServerReply lr = Group(late);
    EXPECT_EQ(lr.Err(), 0);
    EXPECT_TRUE(lr.Data()["RankingList"].empty());

    // The reward of the finished season can be claimed in the pause, once.
    EXPECT_EQ(Get("/api/ranking_endless/reward/update?char_id=" + a).Err(), 0);
    Server().AdvanceMs(86400 * 1000);  // season 11 begins
    ServerReply next = Group(a);
    EXPECT_EQ(next.Data()["IsStarting"], true);
    EXPECT_EQ(next.Data()["GroupMatchID"], 11);
    EXPECT_EQ(next.Data()["LastTotalScore"], 130);
    EXPECT_EQ(next.Data()["GroupRewardRanking"], 0);
    EXPECT_EQ(Group(b).Data()["GroupRewardRanking"], 2);
}
