/*
 * Stores accounts, season groups, members and daily scores in SQLite and works out places on the
 * leaderboards. The first store on a path creates or upgrades the tables and loads the secret;
 * OpenAnother then adds connections that rely on that work being done. A score passes through
 * Join, which gives the player a group for the season, and RecordScore, which keeps the day's best
 * and sums the days again; triggers carry the new total into the tier tables that GlobalRank
 * counts from. Nothing here takes a lock: GameServer holds its writer mutex around the calls that
 * write, while reads run beside them on other connections. The lists and the rank counts share one
 * order (total descending, reached_ms, seq), so a change to it must be made in both.
 */
#include "server/GameStore.h"

#include "engine/crypto/SecureRandom.h"

#include <map>

namespace gameserver {
namespace {

// Kept in the file as user_version. Raising it needs a matching "found < n" step in CreateSchema
// for older files, and makes servers with a lower number refuse the file.
constexpr int kSchemaVersion = 3;

// A member's place is the count of members ahead. Counting them row by row costs as many rows
// as there are players ahead (a million, late in a big season), so the season's totals are also
// counted in `total_tiers`: in tier t, one row per value of total >> (4·t) with the number of
// members (total > 0) whose total has that prefix. "Totals above x" is then at most 15 rows
// per tier: at the highest hexadecimal digit where a total differs from x, it is greater, and
// the digits above are x's. Triggers keep the counts with every change of a total.
// Members on the same total are ordered by when they reached it, then by join order; so that a
// hundred thousand players on one total do not make a count of a hundred thousand rows, the
// same tiers count them in `tie_tiers` (reached_ms within a total) and `tie_seq_tiers` (seq
// within a total and reached_ms): "below x" is at most 15 rows per tier of each. Both values
// are never negative (a clock since 1970, a row number).
constexpr int kTierBits = 4;
// 64 / 4 = 16 tiers, numbered 0 to 15, so the shifts run from 0 to 60 bits and cover every
// hexadecimal digit of a 64-bit value.
constexpr int kTiers = 64 / kTierBits;

// With ?2 = 677 (0x2A5), tier 0 counts prefixes 0x2A6 to 0x2AF, tier 1 counts 0x2B to 0x2F, tier 2
// counts 3 to 15 and each higher tier 1 to 15. These ranges do not overlap and together hold every
// total above 677. CROSS JOIN makes SQLite take tier_numbers as the outer loop, so each tier
// becomes one range lookup in the primary key (season, tier, prefix).
constexpr const char* kTotalsAboveSql =
    "SELECT coalesce(sum(t.members), 0) FROM tier_numbers n CROSS JOIN total_tiers t "
    "ON t.season = ?1 AND t.tier = n.tier AND t.prefix > (?2 >> (4 * n.tier)) "
    "AND t.prefix <= ((?2 >> (4 * n.tier)) | 15)";
// Members of the season on the same total who reached it first (or joined first).
constexpr const char* kTiesAheadSql =
    "SELECT (SELECT coalesce(sum(t.members), 0) FROM tier_numbers n CROSS JOIN tie_tiers t "
    "  ON t.season = ?1 AND t.total = ?2 AND t.tier = n.tier "
    "  AND t.prefix >= ((?3 >> (4 * n.tier)) & ~15) AND t.prefix < (?3 >> (4 * n.tier))) + "
    "(SELECT coalesce(sum(t.members), 0) FROM tier_numbers n CROSS JOIN tie_seq_tiers t "
    "  ON t.season = ?1 AND t.total = ?2 AND t.reached_ms = ?3 AND t.tier = n.tier "
    "  AND t.prefix >= ((?4 >> (4 * n.tier)) & ~15) AND t.prefix < (?4 >> (4 * n.tier)))";
// A group is small: its members, read through their group.
constexpr const char* kAheadInGroupSql =
    "SELECT count(*) FROM members WHERE group_id = ?1 AND "
    "(total > ?2 OR (total = ?2 AND (reached_ms, seq) < (?3, ?4)))";

// Both lists read these columns (ReadMember, then the account's name and photo).
constexpr const char* kGroupStandingsSql =
    "SELECT m.seq, m.season, m.char_id, m.group_id, m.total, m.reached_ms, m.reward_claimed, a.name, a.photo"
    " FROM members m JOIN accounts a ON a.char_id = m.char_id WHERE m.group_id = ?1"
    " ORDER BY m.total DESC, m.reached_ms, m.seq";
// The order matches the index members_by_rank, so rows can be read in rank order up to the limit
// without sorting the season. Members with no score are left out here, unlike in the group list.
constexpr const char* kGlobalStandingsSql =
    "SELECT m.seq, m.season, m.char_id, m.group_id, m.total, m.reached_ms, m.reward_claimed, a.name, a.photo"
    " FROM members m JOIN accounts a ON a.char_id = m.char_id"
    " WHERE m.season = ?1 AND m.total > 0 ORDER BY m.total DESC, m.reached_ms, m.seq LIMIT ?2";

// Columns are read by position: each SELECT passed here must begin with these seven in this order.
// The standings queries put the name and photo after them, at 7 and 8.
Member ReadMember(const Statement& s) {
    Member m;
    m.seq = s.Int(0);
    m.season = s.Int(1);
    m.charId = s.Text(2);
    m.groupId = s.Int(3);
    m.total = s.Int(4);
    m.reachedMs = s.Int(5);
    m.rewardClaimed = s.Int(6) != 0;
    return m;
}

}  // namespace

// Configure comes first because SQLite ignores a change of foreign_keys inside a transaction and
// cannot switch to WAL there, and CreateSchema opens one.
GameStore::GameStore(const std::string& path) : m_path(path), m_db(path) {
    Configure();
    CreateSchema();
}

// Skips CreateSchema, so `first` must be fully built. The secret is copied instead of being read
// from the file again.
GameStore::GameStore(const GameStore& first, Another) : m_path(first.m_path), m_db(first.m_path), m_secret(first.m_secret) {
    Configure();
}

std::unique_ptr<GameStore> GameStore::OpenAnother() const {
    return std::unique_ptr<GameStore>(new GameStore(*this, Another{}));
}

void GameStore::Configure() {
    // SQLite holds this setting per connection, not in the file, so every store has to set it. The
    // REFERENCES clauses of members depend on it.
    m_db.ExecFixed("PRAGMA foreign_keys = ON");
    if (Shareable()) {
        // WAL lets readers on other connections go on with their snapshot while one connection
        // writes; GameServer counts on this when it reads without its writer mutex.
        m_db.ExecFixed("PRAGMA journal_mode = WAL");
        // In WAL mode NORMAL syncs at checkpoints and not at each commit: a power loss may drop
        // the latest commits but leaves the database consistent.
        m_db.ExecFixed("PRAGMA synchronous = NORMAL");
    }
}

// Runs on every start of a first store. Each step either does nothing when its work is already
// there or depends on the stored version, so a current file keeps its data unchanged.
void GameStore::CreateSchema() {
    {
        // Checked before the transaction, so a file with a higher schema number is refused before
        // any table is touched. The block gives the statement back before the transaction begins.
        Statement version = m_db.Prepare("PRAGMA user_version");
        if (version.Step() && version.Int(0) > kSchemaVersion)
            throw DatabaseError("the database was written by a newer server (schema " +
                                std::to_string(version.Int(0)) + ")");
    }
    Database::Transaction tx(m_db);
    // The triggers take their tiers from tier_numbers, so they count nothing until that table is
    // filled below. A changed total is taken out under its OLD values and added under the NEW
    // ones; a total of 0 is in no tier, which is why each half tests for > 0. Counts that fall to
    // 0 stay as rows and add nothing to a sum. "WHERE true" is needed by SQLite's parser: without
    // it, the ON after INSERT ... SELECT would be read as a join condition.
    m_db.ExecFixed(R"sql(
        CREATE TABLE IF NOT EXISTS meta (
            name  TEXT PRIMARY KEY,
            value BLOB NOT NULL);
        CREATE TABLE IF NOT EXISTS accounts (
            char_id       TEXT PRIMARY KEY,
            name          TEXT NOT NULL,
            photo         INTEGER NOT NULL,
            created_ms    INTEGER NOT NULL,
            last_login_ms INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS season_groups (
            group_id INTEGER PRIMARY KEY AUTOINCREMENT,
            season   INTEGER NOT NULL,
            members  INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS season_groups_by_season ON season_groups (season, group_id);
        CREATE TABLE IF NOT EXISTS members (
            seq            INTEGER PRIMARY KEY AUTOINCREMENT,
            season         INTEGER NOT NULL,
            char_id        TEXT NOT NULL REFERENCES accounts (char_id),
            group_id       INTEGER NOT NULL REFERENCES season_groups (group_id),
            total          INTEGER NOT NULL DEFAULT 0,
            reached_ms     INTEGER NOT NULL,
            reward_claimed INTEGER NOT NULL DEFAULT 0,
            UNIQUE (season, char_id));
        CREATE INDEX IF NOT EXISTS members_by_group ON members (group_id);
        CREATE INDEX IF NOT EXISTS members_by_rank ON members (season, total DESC, reached_ms, seq);
        CREATE TABLE IF NOT EXISTS day_scores (
            season  INTEGER NOT NULL,
            char_id TEXT NOT NULL,
            day     INTEGER NOT NULL,
            score   INTEGER NOT NULL,
            PRIMARY KEY (season, char_id, day));
        CREATE TABLE IF NOT EXISTS tier_numbers (tier INTEGER PRIMARY KEY);
        CREATE TABLE IF NOT EXISTS total_tiers (
            season  INTEGER NOT NULL,
            tier    INTEGER NOT NULL,
            prefix  INTEGER NOT NULL,
            members INTEGER NOT NULL,
            PRIMARY KEY (season, tier, prefix)) WITHOUT ROWID;
        CREATE TRIGGER IF NOT EXISTS members_total_added AFTER INSERT ON members WHEN NEW.total > 0 BEGIN
            INSERT INTO total_tiers (season, tier, prefix, members)
                SELECT NEW.season, tier, NEW.total >> (4 * tier), 1 FROM tier_numbers WHERE true
                ON CONFLICT (season, tier, prefix) DO UPDATE SET members = members + 1;
        END;
        CREATE TRIGGER IF NOT EXISTS members_total_removed AFTER DELETE ON members WHEN OLD.total > 0 BEGIN
            UPDATE total_tiers SET members = members - 1 WHERE (season, tier, prefix) IN
                (SELECT OLD.season, tier, OLD.total >> (4 * tier) FROM tier_numbers);
        END;
        CREATE TABLE IF NOT EXISTS tie_tiers (
            season  INTEGER NOT NULL,
            total   INTEGER NOT NULL,
            tier    INTEGER NOT NULL,
            prefix  INTEGER NOT NULL,
            members INTEGER NOT NULL,
            PRIMARY KEY (season, total, tier, prefix)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS tie_seq_tiers (
            season     INTEGER NOT NULL,
            total      INTEGER NOT NULL,
            reached_ms INTEGER NOT NULL,
            tier       INTEGER NOT NULL,
            prefix     INTEGER NOT NULL,
            members    INTEGER NOT NULL,
            PRIMARY KEY (season, total, reached_ms, tier, prefix)) WITHOUT ROWID;
        CREATE TRIGGER IF NOT EXISTS members_tie_added AFTER INSERT ON members WHEN NEW.total > 0 BEGIN
            INSERT INTO tie_tiers (season, total, tier, prefix, members)
                SELECT NEW.season, NEW.total, tier, NEW.reached_ms >> (4 * tier), 1 FROM tier_numbers WHERE true
                ON CONFLICT (season, total, tier, prefix) DO UPDATE SET members = members + 1;
            INSERT INTO tie_seq_tiers (season, total, reached_ms, tier, prefix, members)
                SELECT NEW.season, NEW.total, NEW.reached_ms, tier, NEW.seq >> (4 * tier), 1 FROM tier_numbers WHERE true
                ON CONFLICT (season, total, reached_ms, tier, prefix) DO UPDATE SET members = members + 1;
        END;
        CREATE TRIGGER IF NOT EXISTS members_tie_removed AFTER DELETE ON members WHEN OLD.total > 0 BEGIN
            UPDATE tie_tiers SET members = members - 1 WHERE (season, total, tier, prefix) IN
                (SELECT OLD.season, OLD.total, tier, OLD.reached_ms >> (4 * tier) FROM tier_numbers);
            UPDATE tie_seq_tiers SET members = members - 1 WHERE (season, total, reached_ms, tier, prefix) IN
                (SELECT OLD.season, OLD.total, OLD.reached_ms, tier, OLD.seq >> (4 * tier) FROM tier_numbers);
        END;
        CREATE TRIGGER IF NOT EXISTS members_tie_changed AFTER UPDATE OF season, total, reached_ms ON members
            WHEN OLD.total <> NEW.total OR OLD.season <> NEW.season OR OLD.reached_ms <> NEW.reached_ms BEGIN
            UPDATE tie_tiers SET members = members - 1 WHERE OLD.total > 0 AND (season, total, tier, prefix) IN
                (SELECT OLD.season, OLD.total, tier, OLD.reached_ms >> (4 * tier) FROM tier_numbers);
            UPDATE tie_seq_tiers SET members = members - 1 WHERE OLD.total > 0 AND (season, total, reached_ms, tier, prefix) IN
                (SELECT OLD.season, OLD.total, OLD.reached_ms, tier, OLD.seq >> (4 * tier) FROM tier_numbers);
            INSERT INTO tie_tiers (season, total, tier, prefix, members)
                SELECT NEW.season, NEW.total, tier, NEW.reached_ms >> (4 * tier), 1 FROM tier_numbers WHERE NEW.total > 0
                ON CONFLICT (season, total, tier, prefix) DO UPDATE SET members = members + 1;
            INSERT INTO tie_seq_tiers (season, total, reached_ms, tier, prefix, members)
                SELECT NEW.season, NEW.total, NEW.reached_ms, tier, NEW.seq >> (4 * tier), 1 FROM tier_numbers WHERE NEW.total > 0
                ON CONFLICT (season, total, reached_ms, tier, prefix) DO UPDATE SET members = members + 1;
        END;
        CREATE TRIGGER IF NOT EXISTS members_total_changed AFTER UPDATE OF season, total ON members
            WHEN OLD.total <> NEW.total OR OLD.season <> NEW.season BEGIN
            UPDATE total_tiers SET members = members - 1 WHERE OLD.total > 0 AND (season, tier, prefix) IN
                (SELECT OLD.season, tier, OLD.total >> (4 * tier) FROM tier_numbers);
            INSERT INTO total_tiers (season, tier, prefix, members)
                SELECT NEW.season, tier, NEW.total >> (4 * tier), 1 FROM tier_numbers WHERE NEW.total > 0
                ON CONFLICT (season, tier, prefix) DO UPDATE SET members = members + 1;
        END;
    )sql");
    // The SQL writes the shift 4 and the mask 15 as literals, so the constants cannot change
    // without it.
    static_assert(kTiers == 16 && kTierBits == 4, "the tier SQL counts hexadecimal digits");
    {
        // Read again under the transaction's write lock: another process may have upgraded the
        // file since the first check, and its steps must not be run on an outdated number.
        Statement version = m_db.Prepare("PRAGMA user_version");
        const std::int64_t found = version.Step() ? version.Int(0) : 0;
        // A database of an earlier server: what it lacks is counted once, here.
        if (found < 2) {
            // A new file has version 0 and takes this path too: it gets its 16 tier numbers here,
            // while the recounts find no members.
            for (int tier = 0; tier < kTiers; ++tier)
                m_db.Prepare("INSERT OR IGNORE INTO tier_numbers (tier) VALUES (?1)").Bind(1, std::int64_t{tier}).Run();
            // Emptied first so that the recount replaces earlier counts instead of colliding with
            // them. Each member with a score is paired with all 16 tiers, and GROUP BY 1, 2, 3
            // means season, tier and prefix.
            m_db.ExecFixed(
                "DELETE FROM total_tiers;"
                "INSERT INTO total_tiers (season, tier, prefix, members) "
                "SELECT m.season, n.tier, m.total >> (4 * n.tier), count(*) FROM members m, tier_numbers n "
                "WHERE m.total > 0 GROUP BY 1, 2, 3");
        }
        // A version 2 file has its tier numbers and total_tiers already and lacks just the tie
        // counts; an older one has run the step above first, which this one needs for
        // tier_numbers.
        if (found < 3) {
            m_db.ExecFixed(
                "DELETE FROM tie_tiers;"
                "INSERT INTO tie_tiers (season, total, tier, prefix, members) "
                "SELECT m.season, m.total, n.tier, m.reached_ms >> (4 * n.tier), count(*) FROM members m, tier_numbers n "
                "WHERE m.total > 0 GROUP BY 1, 2, 3, 4;"
                "DELETE FROM tie_seq_tiers;"
                "INSERT INTO tie_seq_tiers (season, total, reached_ms, tier, prefix, members) "
                "SELECT m.season, m.total, m.reached_ms, n.tier, m.seq >> (4 * n.tier), count(*) "
                "FROM members m, tier_numbers n WHERE m.total > 0 GROUP BY 1, 2, 3, 4, 5");
        }
    }
    // Written inside the transaction, so the number and the upgraded tables are committed together
    // or not at all.
    m_db.ExecFixed("PRAGMA user_version = 3");
    static_assert(kSchemaVersion == 3, "update the user_version line with the schema");

    // The secret is drawn once for the life of the database. GameServer keys the public ids with
    // it, so a different value would change every id shown for other players. The write lock keeps
    // two servers starting on one new file from storing two secrets.
    Statement read = m_db.Prepare("SELECT value FROM meta WHERE name = 'public_id_secret'");
    if (read.Step()) {
        m_secret = read.Blob(0);
    } else {
        m_secret = engine::SecureRandom::Draw(32);
        m_db.Prepare("INSERT INTO meta (name, value) VALUES ('public_id_secret', ?1)").Bind(1, m_secret).Run();
    }
    tx.Commit();
}

// An existing char_id makes OR IGNORE skip the insert and leaves the stored account as it was;
// Changes() is then 0 and the result false. ?4 fills both the creation and the login time.
bool GameStore::CreateAccount(const Account& account, std::int64_t nowMs) {
    Statement s = m_db.Prepare(
        "INSERT OR IGNORE INTO accounts (char_id, name, photo, created_ms, last_login_ms) VALUES (?1, ?2, ?3, ?4, ?4)");
    s.Bind(1, account.charId).Bind(2, account.name).Bind(3, account.photo).Bind(4, nowMs).Run();
    return m_db.Changes() == 1;
}

std::optional<Account> GameStore::FindAccount(std::string_view charId) {
    Statement s = m_db.Prepare("SELECT char_id, name, photo FROM accounts WHERE char_id = ?1");
    s.Bind(1, charId);
    if (!s.Step()) return std::nullopt;
    return Account{s.Text(0), s.Text(1), s.Int(2)};
}

bool GameStore::TouchLogin(std::string_view charId, std::int64_t nowMs) {
    m_db.Prepare("UPDATE accounts SET last_login_ms = ?2 WHERE char_id = ?1").Bind(1, charId).Bind(2, nowMs).Run();
    // Changes() tells of the connection's latest write, so no other write may come between the two
    // lines. 0 means that no account has this id.
    return m_db.Changes() == 1;
}

bool GameStore::UpdateAccount(const Account& account) {
    m_db.Prepare("UPDATE accounts SET name = ?2, photo = ?3 WHERE char_id = ?1")
        .Bind(1, account.charId)
        .Bind(2, account.name)
        .Bind(3, account.photo)
        .Run();
    // SQLite counts a row the WHERE matched even if the new values equal the old ones, so saving
    // an unchanged name and photo still returns true.
    return m_db.Changes() == 1;
}

std::optional<Member> GameStore::FindMember(std::int64_t season, std::string_view charId) {
    Statement s = m_db.Prepare(
        "SELECT seq, season, char_id, group_id, total, reached_ms, reward_claimed FROM members "
        "WHERE season = ?1 AND char_id = ?2");
    s.Bind(1, season).Bind(2, charId);
    if (!s.Step()) return std::nullopt;
    return ReadMember(s);
}

// Returns the existing membership if there is one, so it can be called before every score. The
// caller must keep other writers out from this check to the commit: GroupRanking looks for a
// member before it takes the writer mutex, and the check here catches a join made in between.
Member GameStore::Join(std::int64_t season, std::string_view charId, int groupSize, std::int64_t nowMs) {
    if (auto existing = FindMember(season, charId)) return *existing;
    Database::Transaction tx(m_db);
    // 0 stands for "no group with room"; AUTOINCREMENT ids start at 1.
    std::int64_t groupId = 0;
    {
        // Groups fill one after another: only the newest one of the season can have room.
        Statement s = m_db.Prepare(
            "SELECT group_id, members FROM season_groups WHERE season = ?1 ORDER BY group_id DESC LIMIT 1");
        s.Bind(1, season);
        if (s.Step() && s.Int(1) < groupSize) groupId = s.Int(0);
    }
    // With groupSize 2, the first player finds no group and opens one, the second sees 1 < 2 and
    // joins it, and the third sees 2 < 2 fail and opens the next.
    if (groupId == 0) {
        m_db.Prepare("INSERT INTO season_groups (season) VALUES (?1)").Bind(1, season).Run();
        // Must be read before the insert into members, which sets the last insert id as well.
        groupId = m_db.LastInsertId();
    }
    // A new group starts at the default of 0, so this one increment serves new and existing groups
    // alike.
    m_db.Prepare("UPDATE season_groups SET members = members + 1 WHERE group_id = ?1").Bind(1, groupId).Run();
    // total is left at its default of 0, so the insert triggers count nothing; the member enters
    // the tiers with the first score. reached_ms holds the join time until then.
    m_db.Prepare("INSERT INTO members (season, char_id, group_id, reached_ms) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, season)
        .Bind(2, charId)
        .Bind(3, groupId)
        .Bind(4, nowMs)
        .Run();
    tx.Commit();
    // Read back to get the seq and the defaults that SQLite filled in.
    return *FindMember(season, charId);
}

// Expects a member that Join has stored. The object passed in is not updated, so its total and
// reachedMs are out of date afterwards if the score raised the total.
void GameStore::RecordScore(const Member& member, int day, std::int64_t score, std::int64_t nowMs) {
    if (score <= 0) return;
    Database::Transaction tx(m_db);
    // One row per day holds the best score: a lower report for the same day leaves it as it is.
    m_db.Prepare(
            "INSERT INTO day_scores (season, char_id, day, score) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (season, char_id, day) DO UPDATE SET score = max(score, excluded.score)")
        .Bind(1, member.season)
        .Bind(2, member.charId)
        .Bind(3, day)
        .Bind(4, score)
        .Run();
    // The total is summed anew from the days instead of being added to, so a repeated report
    // cannot count twice. With 500 and 300 on two days, a report of 250 for the second keeps 800
    // and the old reached_ms; a report of 450 gives 950 and sets reached_ms to now. Keeping the
    // time on an unchanged total matters because it decides ties. The CASE compares with the total
    // from before this update.
    m_db.Prepare(
            "UPDATE members SET "
            "  reached_ms = CASE WHEN t.sum > members.total THEN ?3 ELSE members.reached_ms END, "
            "  total = t.sum "
            "FROM (SELECT sum(score) AS sum FROM day_scores WHERE season = ?1 AND char_id = ?2) AS t "
            "WHERE members.season = ?1 AND members.char_id = ?2")
        .Bind(1, member.season)
        .Bind(2, member.charId)
        .Bind(3, nowMs)
        .Run();
    tx.Commit();
}

std::vector<Standing> GameStore::ReadStandings(Statement& rows) {
    // Rows come in rank order, members without a score last: they are listed without a place.
    std::vector<Standing> standings;
    int place = 0;
    while (rows.Step()) {
        Standing st;
        st.member = ReadMember(rows);
        st.account = Account{st.member.charId, rows.Text(7), rows.Int(8)};
        // Totals of 900, 700 and 0 give places 1, 2 and 0. Equal totals still get different
        // places, as in RankAhead.
        st.place = st.member.total > 0 ? ++place : 0;
        standings.push_back(std::move(st));
    }
    return standings;
}

std::vector<Standing> GameStore::GroupStandings(std::int64_t groupId) {
    Statement rows = m_db.Prepare(kGroupStandingsSql);
    rows.Bind(1, groupId);
    std::vector<Standing> standings = ReadStandings(rows);

    // Day rows come ordered by day, with the members mixed, so each is matched to its standing by
    // id. Positions stay valid because the list is no longer changed in size or order.
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < standings.size(); ++i) index[standings[i].member.charId] = i;
    Statement days = m_db.Prepare(
        "SELECT d.char_id, d.day, d.score FROM day_scores d "
        "JOIN members m ON m.season = d.season AND m.char_id = d.char_id "
        "WHERE m.group_id = ?1 ORDER BY d.day");
    days.Bind(1, groupId);
    while (days.Step()) {
        auto it = index.find(days.Text(0));
        // The two queries are separate reads: a member who joined and scored between them has day
        // rows but no standing, and those rows are skipped. A member without scores keeps an empty
        // list.
        if (it != index.end()) standings[it->second].days.push_back({static_cast<int>(days.Int(1)), days.Int(2)});
    }
    return standings;
}

std::int64_t GameStore::GroupTotal(std::int64_t groupId) {
    // A sum over no rows is NULL in SQL; coalesce makes it 0 for a group without members.
    Statement s = m_db.Prepare("SELECT coalesce(sum(total), 0) FROM members WHERE group_id = ?1");
    s.Bind(1, groupId);
    return s.Step() ? s.Int(0) : 0;
}

std::vector<Standing> GameStore::GlobalStandings(std::int64_t season, int limit) {
    Statement rows = m_db.Prepare(kGlobalStandingsSql);
    // A limit of 0 gives an empty list, while SQLite takes a negative one as no limit.
    rows.Bind(1, season).Bind(2, limit);
    return ReadStandings(rows);
}

// Compares with the values in `member`, not with a fresh read of its row, so they should be
// recent. All comparisons are strict: the member never counts itself.
int GameStore::RankAhead(const Member& member, bool inGroup) {
    // Members ahead in the order total DESC, reached_ms, seq.
    auto count = [](Statement&& s) { return s.Step() ? s.Int(0) : 0; };
    if (inGroup) {
        Statement s = m_db.Prepare(kAheadInGroupSql);
        s.Bind(1, member.groupId).Bind(2, member.total).Bind(3, member.reachedMs).Bind(4, member.seq);
        // std::move just lets the lambda's parameter bind to `s`; Statement cannot be moved, and
        // it still ends with this block.
        return static_cast<int>(count(std::move(s)));
    }
    Statement above = m_db.Prepare(kTotalsAboveSql);
    above.Bind(1, member.season).Bind(2, member.total);
    // Ties are split into those who reached the total earlier and those who did so in the same
    // millisecond with a lower seq. For a reached_ms of 0x1A3, tier 0 counts 0x1A0 to 0x1A2, tier
    // 1 prefixes 0x10 to 0x19 and tier 2 prefix 0, which together is every earlier time.
    Statement ties = m_db.Prepare(kTiesAheadSql);
    ties.Bind(1, member.season).Bind(2, member.total).Bind(3, member.reachedMs).Bind(4, member.seq);
    return static_cast<int>(count(std::move(above)) + count(std::move(ties)));
}

// Returns SQLite's plans for the rank queries in the order of the list below: group, totals above,
// ties. The queries are not run, so their parameters can stay unbound.
std::vector<std::string> GameStore::RankQueryPlans() {
    std::vector<std::string> plans;
    for (const char* sql : {kAheadInGroupSql, kTotalsAboveSql, kTiesAheadSql}) {
        Statement s = m_db.Prepare((std::string("EXPLAIN QUERY PLAN ") + sql).c_str());
        // Column 3 of EXPLAIN QUERY PLAN is the readable description of a step.
        std::string plan;
        while (s.Step()) plan += s.Text(3) + "\n";
        plans.push_back(std::move(plan));
    }
    return plans;
}

int GameStore::GroupRank(const Member& member) {
    // 0 means no place, which a member without a score gets; with three members ahead the rank is
    // 4.
    return member.total > 0 ? RankAhead(member, true) + 1 : 0;
}

int GameStore::GlobalRank(const Member& member) {
    return member.total > 0 ? RankAhead(member, false) + 1 : 0;
}

bool GameStore::ClaimReward(const Member& member) {
    // Test and change are one statement, so of two claims for the same member one alone changes a
    // row and returns true. member.rewardClaimed is not consulted, as it may be out of date.
    m_db.Prepare("UPDATE members SET reward_claimed = 1 WHERE seq = ?1 AND reward_claimed = 0").Bind(1, member.seq).Run();
    return m_db.Changes() == 1;
}

}  // namespace gameserver
