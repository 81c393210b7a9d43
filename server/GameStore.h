// The server's stored state on SQLite: accounts, season groups, members and their daily scores.
// One store is one database connection, used by one thread at a time; threads that serve at
// once each use their own (OpenAnother), readers side by side on the write-ahead log, and the
// server lets one of them write at a time.
#pragma once

#include "server/Database.h"

#include <memory>
#include <optional>

namespace gameserver {

struct Account {
    std::string charId;
    std::string name;
    std::int64_t photo = 0;
};

// One player's place in one season.
struct Member {
    std::int64_t seq = 0;  // join order, the last tie-break
    std::int64_t season = 0;
    std::string charId;
    std::int64_t groupId = 0;
    std::int64_t total = 0;      // sum of the day scores
    std::int64_t reachedMs = 0;  // when the total was last raised (earlier wins a tie)
    bool rewardClaimed = false;
};

struct DayScore {
    int day = 0;
    std::int64_t score = 0;
};

// A row of a leaderboard: the member with its account, in ranking order.
struct Standing {
    Member member;
    Account account;
    std::vector<DayScore> days;  // by day, only days with a score
    int place = 0;               // from 1; 0 for a member without a score, who earns no rank
};

class GameStore {
public:
    // Opens the database, making or updating its tables.
    explicit GameStore(const std::string& path);
    // Another connection to the same database, for another thread (the tables are made).
    std::unique_ptr<GameStore> OpenAnother() const;
    // Whether the database can have more than one connection (not a private in-memory one).
    bool Shareable() const { return m_path != ":memory:"; }

    // False when the id is taken.
    bool CreateAccount(const Account& account, std::int64_t nowMs);
    std::optional<Account> FindAccount(std::string_view charId);
    // False when there is no such account.
    bool TouchLogin(std::string_view charId, std::int64_t nowMs);
    bool UpdateAccount(const Account& account);

    std::optional<Member> FindMember(std::int64_t season, std::string_view charId);
    // The member's place in the season, joining the newest group that has room (or a new group).
    Member Join(std::int64_t season, std::string_view charId, int groupSize, std::int64_t nowMs);
    // Keeps the best score of each day; a raised total moves reachedMs to now.
    void RecordScore(const Member& member, int day, std::int64_t score, std::int64_t nowMs);

    // Every member of the group in ranking order, with day scores.
    std::vector<Standing> GroupStandings(std::int64_t groupId);
    std::int64_t GroupTotal(std::int64_t groupId);
    // The season's members with a score above 0, best first, at most `limit`.
    std::vector<Standing> GlobalStandings(std::int64_t season, int limit);
    // 1-based places; 0 for a member without score (such a member earns no rank).
    int GroupRank(const Member& member);
    int GlobalRank(const Member& member);
    // Marks the member's rank reward as taken; false when it already was.
    bool ClaimReward(const Member& member);

    // Every change made while it lives is one transaction, committed by Commit (else rolled
    // back): for tools that write many players at once.
    std::unique_ptr<Database::Transaction> Batch() { return std::make_unique<Database::Transaction>(m_db); }

    // The query plans (EXPLAIN QUERY PLAN, one detail a line) of the queries that count the
    // members ahead: in a group, above a total in the season, on the same total. For tests.
    std::vector<std::string> RankQueryPlans();

    // A random secret made with the database, kept in it: keys the public ids of other players.
    const std::vector<std::uint8_t>& PublicIdSecret() const { return m_secret; }

private:
    struct Another {};
    GameStore(const GameStore& first, Another);
    void Configure();
    void CreateSchema();
    int RankAhead(const Member& member, bool inGroup);
    std::vector<Standing> ReadStandings(Statement& rows);

    std::string m_path;
    Database m_db;
    std::vector<std::uint8_t> m_secret;
};

}  // namespace gameserver
