/*
 * Wraps one SQLite connection and reports failures to open, prepare, bind, step or execute as
 * DatabaseError. Prepare keeps compiled statements by their SQL text and lends them out; the
 * Statement's destructor resets a lent one and hands it back, so Statements must be gone before
 * their Database is. A Transaction rolls back on destruction unless Commit succeeded.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace gameserver {
namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) Fail(db, "prepare");
}

Statement::Statement(sqlite3* db, sqlite3_stmt* kept, bool* lent) : m_db(db), m_stmt(kept), m_lent(lent) {
    *m_lent = true;
}

Statement::~Statement() {
    if (!m_lent) {
        sqlite3_finalize(m_stmt);
        return;
    }
    // Resetting does not clear bound values, so both calls are needed; otherwise the next borrower
    // would inherit values for parameters it leaves unbound.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    *m_lent = false;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) Fail(m_db, "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive this
    // call.
    if (sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        Fail(m_db, "bind");
    return *this;
}

Statement& Statement::Bind(int index, const std::vector<std::uint8_t>& blob) {
    if (sqlite3_bind_blob64(m_stmt, index, blob.data(), blob.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(m_db, "bind");
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_db, "step");
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string Statement::Text(int column) const {
    // The text is fetched before its size because fetching may convert the value and change its
    // length. An SQL NULL comes back as an empty string.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    int size = sqlite3_column_bytes(m_stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::vector<std::uint8_t> Statement::Blob(int column) const {
    auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, column));
    int size = sqlite3_column_bytes(m_stmt, column);
    return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

Database::Database(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // A failed open can still yield a handle that must be closed, and the message is copied
        // first because it belongs to that handle.
        sqlite3_close(m_db);
        throw DatabaseError("cannot open database " + path + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
}

Database::~Database() {
    // Must precede the close: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    for (auto& [text, kept] : m_kept) sqlite3_finalize(kept.stmt);
    sqlite3_close(m_db);
}

Statement Database::Prepare(const char* sql) {
    auto found = m_kept.find(std::string_view(sql));
    if (found != m_kept.end()) {
        // The kept statement is in use, for example when a loop over its rows runs the same SQL
        // again. A separate one is compiled, leaving the outer loop's position alone.
        if (found->second.lent) return Statement(m_db, sql);
        return Statement(m_db, found->second.stmt, &found->second.lent);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(m_db, "prepare");
    // Added only once compiling succeeded. The Statement points at this entry's lent flag, so
    // entries must stay in place when others are added.
    Kept& kept = m_kept[std::string(sql)];
    kept.stmt = stmt;
    return Statement(m_db, kept.stmt, &kept.lent);
}

void Database::ExecFixed(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError("exec: " + message);
    }
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Database::Changes() const {
    return sqlite3_changes(m_db);
}

// Inside another transaction this one is a savepoint: a batch can hold many calls that each
// make their own transaction, and still commit once.
Database::Transaction::Transaction(Database& db) : m_db(db), m_nested(sqlite3_get_autocommit(db.m_db) == 0) {
    m_db.ExecFixed(m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (m_done) return;
    // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE. Errors are
    // ignored here, as throwing from a destructor would end the program.
    if (m_nested) sqlite3_exec(m_db.m_db, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
    else sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    m_db.ExecFixed(m_nested ? "RELEASE nested" : "COMMIT");
    // Reached only if the line above did not throw, so a failed commit is still rolled back by the
    // destructor.
    m_done = true;
}

}  // namespace gameserver
