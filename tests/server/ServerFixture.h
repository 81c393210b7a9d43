// Shared fixture of the server tests: a LocalServer on a fake clock and a plain HTTP client that
// sends the query exactly as written (values percent-encoded by the test, as the game does).
#pragma once

#include "support/LocalServer.h"

#include "server/ScoreReport.h"
#include "server/ServerProtocol.h"

#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Utf8.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>

struct ServerReply {
    int status = 0;
    nlohmann::json body;

    int Err() const { return body.is_object() && body.contains("ErrCode") ? body["ErrCode"].get<int>() : -1; }
    const nlohmann::json& Data() const { return body.at("Data"); }
};

inline int Code(gameserver::ErrCode code) {
    return static_cast<int>(code);
}

class ServerFixture : public ::testing::Test {
protected:
    // Monday 2024-03-04 10:00 in UTC+8: day 0 of season 10 under the default calendar.
    static constexpr std::int64_t kSeason10Begin = 1704038400 + 9 * 7 * 86400;
    static constexpr std::int64_t kT0 = (kSeason10Begin + 10 * 3600) * 1000;
    static constexpr std::int64_t kDayMs = 86400 * 1000;

    // Settings of the server under test; a test fixture overrides it.
    virtual gameserver::ServerSettings MakeSettings() { return {}; }

    void SetUp() override {
        m_server = std::make_unique<LocalServer>(MakeSettings());
        m_server->SetNowMs(kT0);
    }
    void TearDown() override { m_server.reset(); }

    LocalServer& Server() { return *m_server; }

    ServerReply Get(const std::string& pathAndQuery) {
        httplib::Client client("127.0.0.1", m_server->Port());
        client.set_url_encode(false);
        client.set_keep_alive(false);
        auto result = client.Get(pathAndQuery.c_str());
        ServerReply reply;
        if (!result) {
            ADD_FAILURE() << "no reply for " << pathAndQuery;
            return reply;
        }
        reply.status = result->status;
        reply.body = nlohmann::json::parse(result->body, nullptr, false);
        EXPECT_FALSE(reply.body.is_discarded()) << "reply is not JSON: " << result->body;
        return reply;
    }

    static std::string Q(std::string_view value) { return engine::Utf8::PercentEncode(value); }

    // Registers a fresh account as the game does and returns its id.
    std::string Register(std::string_view name = "深潜者后裔", int photo = 1) {
        std::string id = engine::SecureRandom::NewId();
        ServerReply r = Get("/api/char/register?char_id=" + id + "&name=" + Q(name) + "&photo=" + std::to_string(photo));
        EXPECT_EQ(r.Err(), 0) << r.body.dump();
        return id;
    }

    std::string ReportCode(const std::string& charId, std::int64_t score) {
        return gameserver::EncodeScoreReport({charId, score}, gameserver::kDefaultScoreKey,
                                             gameserver::kDefaultScoreIv);
    }

    ServerReply Report(const std::string& charId, std::int64_t score) {
        return Get("/api/ranking_endless/group/update?code=" + ReportCode(charId, score));
    }

    ServerReply Group(const std::string& charId) {
        return Get("/api/ranking_endless/group/ranking_list?char_id=" + charId);
    }

    // The asker's own row of its group list (found by its real id, as the game does).
    nlohmann::json SelfRow(const std::string& charId) {
        ServerReply r = Group(charId);
        for (const auto& row : r.Data()["RankingList"])
            if (row["CharId"] == charId) return row;
        ADD_FAILURE() << "no own row for " << charId << " in " << r.body.dump();
        return nullptr;
    }

private:
    std::unique_ptr<LocalServer> m_server;
};
