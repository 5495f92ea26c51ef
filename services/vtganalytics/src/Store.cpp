/*
 * Keeps recorded events in one SQLite table and hands them out in id order until they are marked
 * sent. Append adds rows with sent = 0, Unsent reads the lowest such ids, and MarkSent takes those
 * ids back, flips the flag and prunes old sent rows. Rows given out by Unsent are not reserved, so
 * a second call before MarkSent returns them again. Open must succeed first; a null m_Db means
 * closed, and the public methods defined here take m_Lock before touching it.
 */
#include "Store.h"

#include <sqlite3.h>

namespace CorvidLib
{
namespace
{
// Acknowledged rows kept for anyone reading the store; older ones are removed.
constexpr std::int64_t kSentRowsKept = 1000;

// SQLite leaves the handle null when it cannot allocate one, hence the fallback text.
std::string Reason(sqlite3* db)
{
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}
} // namespace

Store::~Store()
{
    Close();
}

bool Store::Open(const std::string& path, std::string& error)
{
    std::lock_guard lock(m_Lock);
    // Reopening drops the earlier connection first, so a failed Open leaves the store closed, not
    // on its old file.
    if (m_Db != nullptr)
    {
        sqlite3_close(m_Db);
        m_Db = nullptr;
    }
    m_Path = path;
    const std::string name = path.empty() ? ":memory:" : path;
    if (sqlite3_open_v2(name.c_str(), &m_Db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        error = "cannot open the event store " + name + ": " + Reason(m_Db);
        // A failed open can still leave a handle that must be closed; closing null does nothing.
        sqlite3_close(m_Db);
        m_Db = nullptr;
        return false;
    }
    // Lets a statement wait up to 2000 ms for another connection's lock before it fails as busy.
    sqlite3_busy_timeout(m_Db, 2000);
    // Write-ahead logging without a sync per commit: a crash loses at most the last commits, never the
    // store.
    if (!Execute("PRAGMA journal_mode=WAL", error) || !Execute("PRAGMA synchronous=NORMAL", error) ||
        !Execute(
            "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL, "
            "sent INTEGER NOT NULL DEFAULT 0)",
            error) ||
        !Execute("CREATE INDEX IF NOT EXISTS events_unsent ON events (sent, id)", error))
    {
        error = "cannot prepare the event store " + name + ": " + error;
        sqlite3_close(m_Db);
        m_Db = nullptr;
        return false;
    }
    return true;
}

void Store::Close()
{
    std::lock_guard lock(m_Lock);
    if (m_Db != nullptr)
        sqlite3_close(m_Db);
    m_Db = nullptr;
}

bool Store::IsOpen() const
{
    std::lock_guard lock(m_Lock);
    return m_Db != nullptr;
}

// Expects m_Lock held and m_Db open. It must not lock by itself, since std::mutex is not recursive
// and its callers already hold it.
bool Store::Execute(const char* sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = message != nullptr ? message : Reason(m_Db);
    sqlite3_free(message);
    return false;
}

bool Store::Append(const std::vector<std::string>& bodies, std::string& error)
{
    std::lock_guard lock(m_Lock);
    if (m_Db == nullptr)
    {
        error = "the event store is not open";
        return false;
    }
    // IMMEDIATE takes the write lock here, so a competing writer shows up before any row is
    // inserted.
    if (!Execute("BEGIN IMMEDIATE", error))
        return false;
    sqlite3_stmt* insert = nullptr;
    bool ok =
        sqlite3_prepare_v2(m_Db, "INSERT INTO events (body) VALUES (?)", -1, &insert, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < bodies.size(); ++i)
    {
        // SQLITE_STATIC makes SQLite read the caller's bytes without copying; bodies outlives the
        // statement, which is finalized before returning.
        sqlite3_bind_text(insert, 1, bodies[i].data(), static_cast<int>(bodies[i].size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    // Read the message before the finalize and ROLLBACK below, which can replace it.
    if (!ok)
        error = Reason(m_Db);
    sqlite3_finalize(insert);
    std::string ignored;
    if (!ok || !Execute("COMMIT", error))
    {
        // Its outcome goes to ignored so that error keeps the first failure.
        Execute("ROLLBACK", ignored);
        return false;
    }
    return true;
}

std::vector<std::pair<std::int64_t, std::string>> Store::Unsent(std::size_t limit, std::string& error)
{
    std::vector<std::pair<std::int64_t, std::string>> rows;
    std::lock_guard lock(m_Lock);
    if (m_Db == nullptr)
        return rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT id, body FROM events WHERE sent = 0 ORDER BY id LIMIT ?", -1,
                           &select, nullptr) != SQLITE_OK)
    {
        error = Reason(m_Db);
        return rows;
    }
    // A limit beyond the signed 64-bit range turns negative, which SQLite takes as no limit.
    sqlite3_bind_int64(select, 1, static_cast<sqlite3_int64>(limit));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW)
    {
        const unsigned char* body = sqlite3_column_text(select, 1);
        rows.emplace_back(sqlite3_column_int64(select, 0),
                          body != nullptr ? reinterpret_cast<const char*>(body) : std::string());
    }
    // Rows read before a failed step are still returned, with error set.
    if (step != SQLITE_DONE)
        error = Reason(m_Db);
    sqlite3_finalize(select);
    return rows;
}

// Marks and prunes in one transaction, so a failure undoes both. An id with no row updates nothing
// and is no error.
bool Store::MarkSent(const std::vector<std::int64_t>& ids, std::string& error)
{
    std::lock_guard lock(m_Lock);
    if (m_Db == nullptr)
    {
        error = "the event store is not open";
        return false;
    }
    if (!Execute("BEGIN IMMEDIATE", error))
        return false;
    sqlite3_stmt* update = nullptr;
    bool ok = sqlite3_prepare_v2(m_Db, "UPDATE events SET sent = 1 WHERE id = ?", -1, &update, nullptr) ==
              SQLITE_OK;
    for (std::size_t i = 0; ok && i < ids.size(); ++i)
    {
        sqlite3_bind_int64(update, 1, ids[i]);
        ok = sqlite3_step(update) == SQLITE_DONE;
        sqlite3_reset(update);
    }
    if (!ok)
        error = Reason(m_Db);
    sqlite3_finalize(update);
    // Keeps the highest sent ids: with 1200 sent rows, the 200 lowest go. Unsent rows are never
    // deleted, and AUTOINCREMENT keeps a pruned id from being reused.
    const std::string prune =
        "DELETE FROM events WHERE sent = 1 AND id NOT IN (SELECT id FROM events WHERE sent = 1 "
        "ORDER BY id DESC LIMIT " +
        std::to_string(kSentRowsKept) + ")";
    std::string ignored;
    if (!ok || !Execute(prune.c_str(), error) || !Execute("COMMIT", error))
    {
        Execute("ROLLBACK", ignored);
        return false;
    }
    return true;
}

// Stored covers sent and unsent rows still in the table, so pruning lowers both figures. A closed
// store or failed query gives zeros.
Store::Counts Store::GetCounts()
{
    Counts counts;
    std::lock_guard lock(m_Lock);
    if (m_Db == nullptr)
        return counts;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT COUNT(*), COALESCE(SUM(sent), 0) FROM events", -1, &select,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW)
    {
        counts.Stored = sqlite3_column_int64(select, 0);
        counts.Sent = sqlite3_column_int64(select, 1);
    }
    sqlite3_finalize(select);
    return counts;
}
} // namespace CorvidLib
