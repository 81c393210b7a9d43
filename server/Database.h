// A thin SQLite layer: one connection, prepared statements with bound parameters, transactions.
// Values never enter SQL text; every statement is a constant with "?" placeholders. Statements
// are prepared once per connection and kept: each Prepare of the same text reuses it.
// A connection is used by one thread at a time.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    // A statement of its own, finalized when it ends.
    Statement(sqlite3* db, const char* sql);
    // A kept statement lent out: reset and given back when it ends.
    Statement(sqlite3* db, sqlite3_stmt* kept, bool* lent);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const std::vector<std::uint8_t>& blob);

    // Advances to the next row: true while there is one. Throws DatabaseError on failure.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool* m_lent = nullptr;  // the kept statement's flag, when lent
};

class Database {
public:
    // Opens or creates the file (":memory:" for a private in-memory database).
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed schema and pragma text only: no values are ever put into it.
    void ExecFixed(const char* sql);
    // The kept statement of this text (prepared on first use); a fresh one while it is lent out.
    Statement Prepare(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

    // BEGIN IMMEDIATE ... COMMIT, or a savepoint inside another transaction; rolled back when
    // left without Commit (an exception).
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void Commit();

    private:
        Database& m_db;
        bool m_nested = false;
        bool m_done = false;
    };

private:
    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        bool lent = false;
    };
    sqlite3* m_db = nullptr;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> m_kept;
};

}  // namespace gameserver
