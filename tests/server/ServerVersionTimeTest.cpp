// Version check, time, and what the HTTP layer does with requests outside the protocol.
#include "ServerFixture.h"

using gameserver::ErrCode;

// Sends requests to a running server over HTTP and checks the JSON replies, most of them through
// the fixture's Get. MakeSettings hands the server its minimum version, two notices and store
// link, and the version tests expect those same texts back. A refusal normally shows in ErrCode,
// while an unknown path or method also changes the HTTP status. The last test puts eight client
// threads on one server and then checks how the ranking groups were filled.
class ServerVersionTime : public ServerFixture {
protected:
    gameserver::ServerSettings MakeSettings() override {
        gameserver::ServerSettings s;
        // The packed form that AppVersion::Number makes: 1.2.3 becomes 1 * 10000 + 2 * 100 + 3 =
        // 10203.
        s.minVersion = 10203;
        s.notice = "今晚维护";
        // Differs from notice, so a test can tell from the text which of the two answers it got.
        s.refusedNotice = "请更新";
        s.appUrl = "market://details?id=zorbits";
        return s;
    }
};

TEST_F(ServerVersionTime, VersionAtOrAboveTheMinimumIsAcceptedWithTheNotice) {
    // 10203 is the minimum itself, so the bound has to be inclusive.
    for (int version : {10203, 10300, 20000}) {
        ServerReply r = Get("/api/version/check?channel_id=1&version=" + std::to_string(version));
        EXPECT_EQ(r.Err(), 0) << version;
        EXPECT_EQ(r.Data(), (nlohmann::json{{"Notice", "今晚维护"}, {"AppURL", "market://details?id=zorbits"}}));
    }
}

TEST_F(ServerVersionTime, OlderVersionIsRefusedAndStillCarriesTheNotice) {
    ServerReply r = Get("/api/version/check?channel_id=1&version=10202");
    // The refusal is told in the body alone: a client that looks just at the HTTP status takes it
    // for a success.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Err(), Code(ErrCode::VersionRefused));
    EXPECT_EQ(r.Data()["Notice"], "请更新");
    EXPECT_EQ(r.Data()["AppURL"], "market://details?id=zorbits");
}

TEST_F(ServerVersionTime, MalformedVersionCheckIsRefusedWithoutData) {
    // In order: no version, no channel, a dotted version, a channel that is no number, an empty
    // version, and a number too large for 32 bits.
    for (const char* q : {"channel_id=1", "version=10203", "channel_id=1&version=1.2.3", "channel_id=x&version=10203",
                          "channel_id=1&version=", "channel_id=1&version=99999999999"}) {
        ServerReply r = Get(std::string("/api/version/check?") + q);
        EXPECT_EQ(r.Err(), Code(ErrCode::BadParameter)) << q;
        EXPECT_TRUE(r.Data().is_null()) << q;
    }
}

TEST_F(ServerVersionTime, TimeIsTheServerClockInMilliseconds) {
    ServerReply r = Get("/api/time/sync2");
    EXPECT_EQ(r.Err(), 0);
    // Compared without tolerance, so the server's clock has to stand still between requests and
    // move by AdvanceMs alone.
    EXPECT_EQ(r.Data(), (nlohmann::json{{"ServerTime", kT0}}));
    Server().AdvanceMs(1234);
    EXPECT_EQ(Get("/api/time/sync2").Data()["ServerTime"], kT0 + 1234);
}

TEST_F(ServerVersionTime, UnknownPathsAndOtherMethodsGet404WithAnErrorReply) {
    ServerReply r = Get("/api/char/delete?char_id=00000000000000000000000000000000");
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.Err(), Code(ErrCode::UnknownPath));
    // A trailing slash makes it another path: paths are matched exactly.
    EXPECT_EQ(Get("/api/time/sync2/").status, 404);

    httplib::Client client("127.0.0.1", Server().Port());
    auto post = client.Post("/api/time/sync2", "{}", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    EXPECT_EQ(nlohmann::json::parse(post->body, nullptr, false)["ErrCode"], Code(ErrCode::UnknownPath));
}

TEST_F(ServerVersionTime, RefusalsAreLoggedWithoutTheQuery) {
    // A new random id is not registered, so the login is refused, and it cannot turn up in the log
    // by chance.
    std::string id = engine::SecureRandom::NewId();
    Get("/api/char/login?char_id=" + id);
    auto lines = Server().LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("/api/char/login"), std::string::npos);
    for (const std::string& line : lines) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

TEST_F(ServerVersionTime, RequestsFromManyThreadsAreAllServed) {
    std::vector<std::thread> threads;
    std::atomic<int> ok{0};
    for (int t = 0; t < 8; ++t) {
        // t is copied because the loop changes it while the threads run; the rest may be
        // references because the join comes before those locals end.
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", Server().Port());
            // Sends the path exactly as it is built here, without percent-encoding it.
            client.set_url_encode(false);
            for (int i = 0; i < 10; ++i) {
                std::string id = engine::SecureRandom::NewId();
                auto reg = client.Get(("/api/char/register?char_id=" + id + "&name=t" + std::to_string(t) + "&photo=1").c_str());
                auto rep = client.Get(("/api/ranking_endless/group/update?code=" + ReportCode(id, 100 + i)).c_str());
                if (reg && rep && nlohmann::json::parse(reg->body)["ErrCode"] == 0 &&
                    nlohmann::json::parse(rep->body)["ErrCode"] == 0)
                    ++ok;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(ok, 80);
    // 80 players fill two groups of 30 and a third of 20.
    std::string last = Register();
    ASSERT_EQ(Report(last, 1).Err(), 0);
    // The newcomer joins the third group: 20 + 1 = 21. A place lost or given twice under the
    // parallel load would change this number.
    EXPECT_EQ(Group(last).Data()["RankingList"].size(), 21u);
}
