#include "Storage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace QSDKNative
{

const char* StorageError::Describe(Kind kind)
{
    switch (kind)
    {
    case Kind::Full:
        return "the disk is full";
    case Kind::Damaged:
        return "the file is damaged";
    case Kind::ReadOnly:
        return "the file cannot be written";
    case Kind::Refused:
        return "this run stores nothing";
    case Kind::Other:
        break;
    }
    return "the database failed";
}

namespace
{

namespace fs = std::filesystem;

// What a failed call of the database means for the player: a full disk is never taken for damage.
StorageError::Kind KindOf(sqlite3* db, int rc)
{
    const int primary = rc & 0xFF;
    const int error = db != nullptr && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
                          ? sqlite3_system_errno(db)
                          : 0;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT)
        return StorageError::Kind::Full;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return StorageError::Kind::Damaged;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || error == EROFS || error == EACCES)
        return StorageError::Kind::ReadOnly;
    return StorageError::Kind::Other;
}

[[noreturn]] void ThrowDbError(sqlite3* db, int rc)
{
    throw StorageError(KindOf(db, rc), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// The tables of the schema, in the order a report names them.
constexpr const char* SchemaTables[] = {"meta", "keychain", "teams", "documents", "journal"};
// The receipt ledger's tables, missed (and reported) only in a file that had them: files made before
// the ledger get them new.
constexpr const char* LedgerTables[] = {"receipt_orders", "voided_orders"};
constexpr const char* LedgerMetaKey = "receipt_ledger";

// The first free name of "<file>.bad", "<file>.bad.1", ... (free for the file and its log).
template <class Try> std::string FirstFreeAsideName(const std::string& path, const Try& attempt)
{
    constexpr int MaxCopies = 10000;
    for (int copy = 0; copy < MaxCopies; ++copy)
    {
        const std::string target = path + (copy == 0 ? std::string(".bad") : ".bad." + std::to_string(copy));
        std::error_code error;
        if (fs::exists(target, error) || fs::exists(target + "-wal", error))
            continue;
        if (attempt(target))
            return target;
    }
    throw StorageError(StorageError::Kind::Other,
                       "every name up to " + path + ".bad." + std::to_string(MaxCopies - 1) + " is taken");
}

// One use of a prepared statement. A statement of the storage's cache is reset for its next use when
// this goes out of scope; an uncached one is finalised.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql) : m_Db(db), m_Owned(true)
    {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &m_Stmt, nullptr);
        if (rc != SQLITE_OK)
            ThrowDbError(db, rc);
    }
    Statement(sqlite3* db, sqlite3_stmt* cached) : m_Db(db), m_Stmt(cached), m_Owned(false) {}
    ~Statement()
    {
        if (m_Owned)
        {
            sqlite3_finalize(m_Stmt);
        }
        else
        {
            sqlite3_reset(m_Stmt);
            sqlite3_clear_bindings(m_Stmt);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text)
    {
        sqlite3_bind_text(m_Stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value)
    {
        sqlite3_bind_int64(m_Stmt, index, value);
        return *this;
    }
    Statement& Bind(int index, double value)
    {
        sqlite3_bind_double(m_Stmt, index, value);
        return *this;
    }
    // True while a row is available.
    bool Step()
    {
        const int rc = sqlite3_step(m_Stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        ThrowDbError(m_Db, rc);
    }
    void Run()
    {
        while (Step())
        {
        }
    }
    std::string Text(int column) const
    {
        const auto* text = sqlite3_column_text(m_Stmt, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<size_t>(sqlite3_column_bytes(m_Stmt, column)));
    }
    int64_t Int(int column) const { return sqlite3_column_int64(m_Stmt, column); }
    sqlite3_stmt* Handle() const { return m_Stmt; }
    double Real(int column) const { return sqlite3_column_double(m_Stmt, column); }

private:
    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt = nullptr;
    bool m_Owned;
};

Storage::Command ReadCommand(const Statement& row)
{
    Storage::Command command;
    command.seq = row.Int(0);
    command.team = row.Text(1);
    command.name = row.Text(2);
    command.args = row.Text(3);
    command.appVersion = static_cast<uint32_t>(row.Int(4));
    command.created = row.Real(5);
    return command;
}

} // namespace

// Rolls back unless committed, so an exception half-way leaves nothing written.
class Storage::Transaction
{
public:
    explicit Transaction(Storage& storage) : m_Storage(storage) { m_Storage.Run("BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (!m_Done)
            sqlite3_exec(m_Storage.m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit()
    {
        m_Storage.Run("COMMIT");
        m_Done = true;
    }

private:
    Storage& m_Storage;
    bool m_Done = false;
};

Storage::~Storage()
{
    Close();
}

void Storage::Fail(StorageError::Kind kind, const std::string& what) const
{
    throw StorageError(kind, what + " (" + (m_Path.empty() ? std::string(":memory:") : m_Path) + ")");
}

int64_t Storage::QueryInt(const char* sql) const
{
    Statement row(m_Db, sql);
    return row.Step() ? row.Int(0) : 0;
}

void Storage::Exec(const char* sql) const
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_Db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
    {
        std::string message = error != nullptr ? error : "unknown database error";
        sqlite3_free(error);
        Fail(KindOf(m_Db, rc), message);
    }
}

namespace
{

// A file name as a URI of SQLite ("file:" and the path, its special characters escaped).
std::string FileUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path)
    {
        if (c == '?' || c == '#' || c == '%')
        {
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
        else
        {
            uri += c;
        }
    }
    return uri;
}

// The integrity check of an open database. Throws StorageError: Damaged when the file is not sound,
// another kind when it could not be read to the end.
void QuickCheck(sqlite3* db)
{
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check);
    std::string text;
    if (rc == SQLITE_ROW)
    {
        const auto* row = sqlite3_column_text(check, 0);
        text = row != nullptr ? reinterpret_cast<const char*>(row) : "";
    }
    const StorageError::Kind kind = KindOf(db, rc);
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW)
        throw StorageError(kind, message);
    if (text != "ok")
        throw StorageError(StorageError::Kind::Damaged, "integrity check failed: " + text);
}

// The integrity check of an existing file, on a connection of its own that cannot change anything: read
// only, and without the checkpoint that the last connection to close would otherwise make. So a damaged
// file and its write-ahead log are left byte for byte as they were. Throws StorageError (Damaged when
// the file is not sound).
void CheckExisting(const std::string& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2((FileUri(path) + "?mode=ro").c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    try
    {
        if (rc != SQLITE_OK)
            ThrowDbError(db, rc);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Another process of the same data folder may hold a lock for a moment.
        sqlite3_busy_timeout(db, 2000);
        QuickCheck(db);
    }
    catch (...)
    {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// A private folder for a copy of a read-only save; removed with the object.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "qsdk-save-XXXXXX").string();
        if (!error && ::mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            fs::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// A private copy of the database at `path` and its write-ahead log, in `scratch`; "" when none could be
// made. SQLite may bring the copy up to date (fold its log into it) without touching the original.
std::string CopyOf(const std::string& path, const ScratchFolder& scratch)
{
    if (scratch.Path().empty())
        return {};
    const std::string copy = scratch.Path() + "/qsdk.db";
    std::error_code error;
    fs::copy_file(path, copy, error);
    if (!error && fs::exists(path + "-wal", error))
        fs::copy_file(path + "-wal", copy + "-wal", error);
    return error ? std::string() : copy;
}

// The integrity check of a private copy, for a file whose own check could not run where it is (its log
// index cannot be made beside it, as on a full disk). Throws StorageError; false when no copy could be
// made.
bool CheckCopy(const std::string& path)
{
    ScratchFolder scratch;
    const std::string copy = CopyOf(path, scratch);
    if (copy.empty())
        return false;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    try
    {
        if (rc != SQLITE_OK)
            ThrowDbError(db, rc);
        QuickCheck(db);
    }
    catch (...)
    {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return true;
}

} // namespace

void Storage::Open(const std::string& path)
{
    Close();
    m_MissingTables.clear();
    std::error_code missing;
    const bool exists = fs::exists(path, missing);
    try
    {
        // Checked before anything is written, so a damaged file is never modified.
        if (exists)
        {
            try
            {
                CheckExisting(path);
            }
            catch (const StorageError& error)
            {
                // A check that could not run (not one that found damage) runs again on a copy.
                if (error.GetKind() == StorageError::Kind::Damaged || !CheckCopy(path))
                    throw;
            }
        }
    }
    catch (const StorageError& error)
    {
        if (error.GetKind() == StorageError::Kind::Damaged)
            throw StorageError(error.GetKind(),
                               "the SDK database " + path + " is damaged (" + error.what() + ")");
        throw StorageError(error.GetKind(),
                           "the SDK database " + path + " cannot be read (" + error.what() + ")");
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
    {
        const StorageError::Kind kind = KindOf(db, rc);
        std::string message = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        throw StorageError(kind, "cannot open the SDK database " + path + ": " + message);
    }
    m_Db = db;
    m_Path = path;
    m_Persistent = true;
    try
    {
        sqlite3_busy_timeout(m_Db, 2000);
        // A new file gets small pages: a command writes a few rows, and each page it touches is written
        // whole to the log.
        if (!exists)
            Exec("PRAGMA page_size=1024");
        // The process owns the data folder (its lock file), so the database is held for the connection's
        // life: no file lock per transaction, and the log's index lives in memory (no -shm file). Set
        // before the journal mode, so the log is never opened in shared mode.
        Exec("PRAGMA locking_mode=EXCLUSIVE");
        // WAL with NORMAL sync: every committed transaction survives a process kill, and the file stays
        // sound through a power loss (the log and the file are synced at each checkpoint).
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        // A checkpoint costs two syncs of the disk, so it comes about every LogBytesPerCheckpoint of log
        // (and when the app is paused or quits), not every 1000 pages; after it the log file is cut back.
        const int pageSize = static_cast<int>(QueryInt("PRAGMA page_size"));
        sqlite3_wal_autocheckpoint(m_Db, static_cast<int>(LogBytesPerCheckpoint / std::max(pageSize, 512)));
        Exec("PRAGMA journal_size_limit=4194304");
        if (exists)
            m_MissingTables = FindMissingTables();
        CreateSchema();
        RebuildMissing();
    }
    catch (const StorageError& error)
    {
        Close();
        m_MissingTables.clear();
        throw StorageError(error.GetKind(), "the SDK database " + path + " cannot be opened for writing (" +
                                                error.what() + ")");
    }
}

void Storage::OpenInMemory()
{
    Close();
    m_MissingTables.clear();
    if (sqlite3_open(":memory:", &m_Db) != SQLITE_OK)
        throw StorageError(StorageError::Kind::Other, "cannot open an in-memory database");
    m_Path.clear();
    m_Persistent = false;
    CreateSchema();
}

void Storage::OpenCopyInMemory(const std::string& path)
{
    Close();
    m_MissingTables.clear();
    // A database in WAL mode cannot be read where nothing can be written (its log index would be made
    // beside it), and reading it as unchangeable would skip its log. So the file and its log are read
    // from a private copy, which SQLite may bring up to date; the copy goes once it is read.
    ScratchFolder scratch;
    const std::string source = CopyOf(path, scratch);
    sqlite3* db = nullptr;
    sqlite3* memory = nullptr;
    const auto fail = [&](StorageError::Kind kind, const std::string& what)
    {
        sqlite3_close(db);
        sqlite3_close(memory);
        throw StorageError(kind, "the SDK database " + path + " cannot be read (" + what + ")");
    };
    // Without room for a copy, the file alone (its log, when it has one, is not read).
    const int rc = source.empty() ? sqlite3_open_v2((FileUri(path) + "?mode=ro&immutable=1").c_str(), &db,
                                                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                                  : sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        fail(KindOf(db, rc), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    try
    {
        QuickCheck(db);
    }
    catch (const StorageError& check)
    {
        fail(check.GetKind(), check.what());
    }
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK)
        fail(StorageError::Kind::Other, "no memory for its copy");
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db, "main");
    const int copied = backup != nullptr ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
    sqlite3_backup_finish(backup);
    if (copied != SQLITE_DONE)
        fail(KindOf(memory, copied), sqlite3_errmsg(memory));
    sqlite3_close(db);
    m_Db = memory;
    m_Path = path;
    m_Persistent = false;
    try
    {
        m_MissingTables = FindMissingTables();
        CreateSchema();
        RebuildMissing();
    }
    catch (const StorageError& failure)
    {
        Close();
        m_MissingTables.clear();
        throw StorageError(failure.GetKind(),
                           "the SDK database " + path + " cannot be read (" + failure.what() + ")");
    }
}

std::string Storage::SetAside(const std::string& path)
{
    return FirstFreeAsideName(
        path,
        [&](const std::string& target)
        {
            if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
            {
                if (errno == EEXIST)
                    return false;
                if (errno != EINVAL && errno != ENOSYS)
                    throw StorageError(StorageError::Kind::Other,
                                       "cannot move " + path + " aside: " + std::strerror(errno));
                // A file system without the no-replace rename (the name was seen free; one process owns the
                // folder).
                if (::rename(path.c_str(), target.c_str()) != 0)
                    throw StorageError(StorageError::Kind::Other,
                                       "cannot move " + path + " aside: " + std::strerror(errno));
            }
            // The log goes with its file: left behind, it would be read into the fresh database.
            for (const char* suffix : {"-wal", "-journal", "-shm"})
            {
                const std::string log = path + suffix;
                std::error_code error;
                if (!fs::exists(log, error))
                    continue;
                if (::rename(log.c_str(), (target + suffix).c_str()) == 0)
                    continue;
                const std::string why = std::strerror(errno);
                if (std::string(suffix) == "-shm" && fs::remove(log, error))
                    continue;
                // Back as it was, so nothing is read from a file and a log that do not belong together.
                ::rename(target.c_str(), path.c_str());
                throw StorageError(StorageError::Kind::Other, "cannot move " + log + " aside: " + why);
            }
            return true;
        });
}

std::string Storage::CopyAside() const
{
    if (m_Db == nullptr || !m_Persistent)
        throw StorageError(StorageError::Kind::Other, "no database file is open");
    return FirstFreeAsideName(m_Path,
                              [&](const std::string& target)
                              {
                                  sqlite3_stmt* copy = nullptr;
                                  int rc = sqlite3_prepare_v2(m_Db, "VACUUM INTO ?1", -1, &copy, nullptr);
                                  if (rc == SQLITE_OK)
                                  {
                                      sqlite3_bind_text(copy, 1, target.c_str(), -1, SQLITE_TRANSIENT);
                                      rc = sqlite3_step(copy);
                                  }
                                  const StorageError::Kind kind = KindOf(m_Db, rc);
                                  const std::string message = sqlite3_errmsg(m_Db);
                                  sqlite3_finalize(copy);
                                  if (rc != SQLITE_DONE)
                                  {
                                      std::error_code ignored;
                                      fs::remove(target, ignored);
                                      throw StorageError(kind, "cannot copy " + m_Path + " to " + target +
                                                                   ": " + message);
                                  }
                                  return true;
                              });
}

std::vector<std::string> Storage::FindMissingTables() const
{
    std::vector<std::string> present;
    {
        Statement row(m_Db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (row.Step())
            present.push_back(row.Text(0));
    }
    const auto has = [&](const std::string& name)
    { return std::find(present.begin(), present.end(), name) != present.end(); };
    // A file without any table is new (its schema was never written).
    if (std::none_of(std::begin(SchemaTables), std::end(SchemaTables), has) && !has("commands"))
        return {};
    std::vector<std::string> missing;
    for (const char* table : SchemaTables)
    {
        // Files made before the journal keep their queue in "commands" (moved by Migrate).
        if (!has(table) && !(std::string(table) == "journal" && has("commands")))
            missing.emplace_back(table);
    }
    bool hadLedger = false;
    if (has("meta"))
    {
        Statement row(m_Db, "SELECT 1 FROM meta WHERE key = ?1");
        row.Bind(1, std::string(LedgerMetaKey));
        hadLedger = row.Step();
    }
    for (const char* table : LedgerTables)
        if (hadLedger && !has(table))
            missing.emplace_back(table);
    return missing;
}

void Storage::RebuildMissing()
{
    const auto lost = [&](const char* table)
    { return std::find(m_MissingTables.begin(), m_MissingTables.end(), table) != m_MissingTables.end(); };
    // What names the teams can be found again from what is left: a team is known by its documents, and
    // the device's teams are its known ones, the oldest first.
    if (lost("teams"))
        Exec("INSERT OR IGNORE INTO teams(team_id, created) SELECT DISTINCT team_id, 0 FROM documents");
    if (lost("keychain"))
        Exec("INSERT OR IGNORE INTO keychain(team_id) SELECT team_id FROM teams ORDER BY created, rowid");
    // A ledger that lost a table is made whole again (empty where it was lost).
    if (lost("receipt_orders") || lost("voided_orders"))
    {
        CreateLedger();
        m_LedgerReady = true;
    }
}

sqlite3_stmt* Storage::Prepared(const char* sql) const
{
    const auto found = m_Statements.find(sql);
    if (found != m_Statements.end())
        return found->second;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        Fail(KindOf(m_Db, rc), sqlite3_errmsg(m_Db));
    m_Statements.emplace(sql, stmt);
    return stmt;
}

void Storage::Run(const char* sql)
{
    try
    {
        Statement(m_Db, Prepared(sql)).Run();
    }
    catch (const StorageError& error)
    {
        Fail(error.GetKind(), error.what());
    }
}

void Storage::Close()
{
    if (m_Db == nullptr)
        return;
    for (auto& [sql, stmt] : m_Statements)
        sqlite3_finalize(stmt);
    m_Statements.clear();
    sqlite3_close_v2(m_Db);
    m_Db = nullptr;
    m_Persistent = false;
}

void Storage::CreateSchema()
{
    Exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
         "CREATE TABLE IF NOT EXISTS keychain(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
         " team_id TEXT NOT NULL UNIQUE);"
         // command_total is no longer kept (the seq of commands stands in for it).
         "CREATE TABLE IF NOT EXISTS teams(team_id TEXT PRIMARY KEY, created REAL NOT NULL,"
         " command_total INTEGER NOT NULL DEFAULT 0);"
         // A document's snapshot holds the journal's changes of it up to snapshot_seq.
         "CREATE TABLE IF NOT EXISTS documents(team_id TEXT NOT NULL, type TEXT NOT NULL,"
         " doc_id TEXT NOT NULL, body TEXT NOT NULL, snapshot_seq INTEGER NOT NULL DEFAULT 0,"
         " PRIMARY KEY(team_id, type, doc_id));"
         // The journal: one entry per command, holding the command while it waits to be posted (queued)
         // and the command's document changes (JSON) until a snapshot holds them. Seqs are handed out
         // here (never reused: see LastSeqKey), so that an entry is one page write.
         "CREATE TABLE IF NOT EXISTS journal(seq INTEGER PRIMARY KEY, team_id TEXT NOT NULL, name TEXT,"
         " args TEXT, app_version INTEGER, created REAL, queued INTEGER NOT NULL, changes TEXT);");
    Migrate();
    LoadLastSeq();
    m_LedgerReady = HasLedgerTables();
}

bool Storage::HasLedgerTables() const
{
    return QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN"
                    " ('receipt_orders', 'voided_orders')") == 2;
}

void Storage::CreateLedger()
{
    if (m_LedgerReady)
        return;
    // The receipt ledger: orders granted (once each: the key) with the team and the journal entry of the
    // grant, and orders voided by the store. Made with its first entry, so that a device that never
    // buys keeps the file it had; the meta row says the file has had a ledger.
    Exec("CREATE TABLE IF NOT EXISTS receipt_orders(order_id TEXT PRIMARY KEY, team_id TEXT NOT NULL,"
         " product_id TEXT NOT NULL, granted REAL NOT NULL, seq INTEGER NOT NULL);"
         "CREATE TABLE IF NOT EXISTS voided_orders(order_id TEXT PRIMARY KEY, product_id TEXT NOT NULL,"
         " voided REAL NOT NULL);"
         "INSERT OR IGNORE INTO meta(key, value) VALUES('receipt_ledger', '1');");
}

void Storage::Migrate()
{
    // Files made before the journal: documents gain the seq their snapshot holds changes up to, and
    // queued commands move into the journal (keeping the highest seq ever used).
    bool hasSnapshotSeq = false;
    {
        Statement column(m_Db, "SELECT 1 FROM pragma_table_info('documents') WHERE name = 'snapshot_seq'");
        hasSnapshotSeq = column.Step();
    }
    bool hasCommands = false;
    {
        Statement table(m_Db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'commands'");
        hasCommands = table.Step();
    }
    if (hasSnapshotSeq && !hasCommands)
        return;
    Transaction transaction(*this);
    if (!hasSnapshotSeq)
        Exec("ALTER TABLE documents ADD COLUMN snapshot_seq INTEGER NOT NULL DEFAULT 0");
    if (hasCommands)
    {
        int64_t used = QueryInt("SELECT COALESCE(MAX(seq), 0) FROM commands");
        bool hasSequence = false;
        {
            Statement table(m_Db,
                            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'");
            hasSequence = table.Step();
        }
        if (hasSequence)
            used = std::max(
                used, QueryInt("SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE name = 'commands'"));
        Exec("INSERT INTO journal(seq, team_id, name, args, app_version, created, queued, changes)"
             " SELECT seq, team_id, name, args, app_version, created, 1, NULL FROM commands;"
             "DROP TABLE commands;");
        SetMeta(LastSeqKey, std::to_string(used));
    }
    transaction.Commit();
}

void Storage::LoadLastSeq()
{
    int64_t used = QueryInt("SELECT COALESCE(MAX(seq), 0) FROM journal");
    if (const auto kept = GetMeta(LastSeqKey))
        used = std::max<int64_t>(used, std::strtoll(kept->c_str(), nullptr, 10));
    m_LastSeq = used;
    m_FirstQueuedSeq = 0;
    FindFirstQueuedSeq();
}

void Storage::KeepLastSeq()
{
    Statement(m_Db, Prepared("INSERT INTO meta(key, value) VALUES(?1, ?2)"
                             " ON CONFLICT(key) DO UPDATE SET value = excluded.value"))
        .Bind(1, std::string(LastSeqKey))
        .Bind(2, std::to_string(m_LastSeq))
        .Run();
}

void Storage::MaybeKill()
{
    if (m_KillCode >= 0)
        ::_exit(m_KillCode);
}

std::optional<std::string> Storage::GetMeta(const std::string& key) const
{
    Statement row(m_Db, "SELECT value FROM meta WHERE key = ?1");
    row.Bind(1, key);
    if (!row.Step())
        return std::nullopt;
    return row.Text(0);
}

void Storage::SetMeta(const std::string& key, const std::string& value)
{
    Statement(m_Db, "INSERT INTO meta(key, value) VALUES(?1, ?2)"
                    " ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .Bind(1, key)
        .Bind(2, value)
        .Run();
}

void Storage::SetMetas(const std::vector<std::pair<std::string, std::string>>& entries)
{
    Transaction transaction(*this);
    for (const auto& [key, value] : entries)
        SetMeta(key, value);
    transaction.Commit();
}

void Storage::DeleteMeta(const std::string& key)
{
    Statement(m_Db, "DELETE FROM meta WHERE key = ?1").Bind(1, key).Run();
}

std::vector<std::string> Storage::KeychainTeamIds() const
{
    std::vector<std::string> ids;
    Statement row(m_Db, "SELECT team_id FROM keychain ORDER BY seq");
    while (row.Step())
        ids.push_back(row.Text(0));
    return ids;
}

void Storage::AddKeychainTeamId(const std::string& teamId)
{
    Transaction transaction(*this);
    Statement(m_Db, "DELETE FROM keychain WHERE team_id = ?1").Bind(1, teamId).Run();
    Statement(m_Db, "INSERT INTO keychain(team_id) VALUES(?1)").Bind(1, teamId).Run();
    transaction.Commit();
}

bool Storage::TeamExists(const std::string& teamId) const
{
    Statement row(m_Db, "SELECT 1 FROM teams WHERE team_id = ?1");
    row.Bind(1, teamId);
    return row.Step();
}

void Storage::CreateTeam(const std::string& teamId, double created, const std::vector<Document>& documents)
{
    Transaction transaction(*this);
    Statement(m_Db, "INSERT INTO teams(team_id, created) VALUES(?1, ?2)")
        .Bind(1, teamId)
        .Bind(2, created)
        .Run();
    MaybeKill();
    WriteDocuments(teamId, documents);
    transaction.Commit();
}

void Storage::WriteDocuments(const std::string& teamId, const std::vector<Document>& documents)
{
    for (const Document& document : documents)
        Statement(m_Db, Prepared("INSERT INTO documents(team_id, type, doc_id, body, snapshot_seq)"
                                 " VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(team_id, type, doc_id)"
                                 " DO UPDATE SET body = excluded.body, snapshot_seq = excluded.snapshot_seq"))
            .Bind(1, teamId)
            .Bind(2, document.type)
            .Bind(3, document.id)
            .Bind(4, document.body)
            .Bind(5, m_LastSeq)
            .Run();
}

void Storage::DeleteTeam(const std::string& teamId)
{
    Transaction transaction(*this);
    for (const char* sql :
         {"DELETE FROM documents WHERE team_id = ?1", "DELETE FROM journal WHERE team_id = ?1",
          "DELETE FROM keychain WHERE team_id = ?1", "DELETE FROM teams WHERE team_id = ?1"})
        Statement(m_Db, sql).Bind(1, teamId).Run();
    KeepLastSeq();
    transaction.Commit();
    FindFirstQueuedSeq();
}

std::vector<Storage::Document> Storage::TeamDocuments(const std::string& teamId) const
{
    std::vector<Document> documents;
    Statement row(m_Db, "SELECT type, doc_id, body, snapshot_seq FROM documents WHERE team_id = ?1"
                        " ORDER BY type, doc_id");
    row.Bind(1, teamId);
    while (row.Step())
        documents.push_back(Document{row.Text(0), row.Text(1), row.Text(2), row.Int(3)});
    return documents;
}

std::vector<Storage::Changes> Storage::TeamChanges(const std::string& teamId) const
{
    std::vector<Changes> changes;
    Statement row(m_Db,
                  "SELECT seq, changes FROM journal WHERE team_id = ?1 AND changes IS NOT NULL ORDER BY seq");
    row.Bind(1, teamId);
    while (row.Step())
        changes.push_back(Changes{row.Int(0), row.Text(1)});
    return changes;
}

void Storage::Commit(const std::string& teamId, const std::optional<Command>& command,
                     const std::string& changes, const std::vector<Document>& wholeDocuments,
                     const std::vector<LedgerGrant>& grants)
{
    Transaction transaction(*this);
    const bool entry = command.has_value() || !changes.empty() || !grants.empty();
    if (entry)
    {
        Statement insert(
            m_Db, Prepared("INSERT INTO journal(seq, team_id, name, args, app_version, created, queued,"
                           " changes) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
        insert.Bind(1, m_LastSeq + 1).Bind(2, teamId);
        if (command)
            insert.Bind(3, command->name)
                .Bind(4, command->args)
                .Bind(5, static_cast<int64_t>(command->appVersion))
                .Bind(6, command->created);
        insert.Bind(7, static_cast<int64_t>(command ? 1 : 0));
        if (!changes.empty())
            insert.Bind(8, changes);
        insert.Run();
    }
    if (!grants.empty())
        CreateLedger();
    for (const LedgerGrant& grant : grants)
        Statement(m_Db, Prepared("INSERT INTO receipt_orders(order_id, team_id, product_id, granted, seq)"
                                 " VALUES(?1, ?2, ?3, ?4, ?5)"))
            .Bind(1, grant.orderId)
            .Bind(2, teamId)
            .Bind(3, grant.productId)
            .Bind(4, grant.granted)
            .Bind(5, m_LastSeq + 1)
            .Run();
    MaybeKill();
    if (entry)
        ++m_LastSeq;
    try
    {
        WriteDocuments(teamId, wholeDocuments);
        transaction.Commit();
    }
    catch (...)
    {
        if (entry)
            --m_LastSeq;
        throw;
    }
    if (command)
        m_FirstQueuedSeq = std::min(m_FirstQueuedSeq, m_LastSeq);
    if (!grants.empty())
        m_LedgerReady = true;
}

std::optional<Storage::LedgerOrder> Storage::FindLedgerOrder(const std::string& orderId) const
{
    if (!m_LedgerReady)
        return std::nullopt;
    LedgerOrder order;
    bool known = false;
    {
        Statement row(
            m_Db, Prepared("SELECT team_id, product_id, granted FROM receipt_orders WHERE order_id = ?1"));
        row.Bind(1, orderId);
        if (row.Step())
        {
            known = true;
            order.team = row.Text(0);
            order.productId = row.Text(1);
            order.granted = row.Real(2);
        }
    }
    {
        Statement row(m_Db, Prepared("SELECT product_id, voided FROM voided_orders WHERE order_id = ?1"));
        row.Bind(1, orderId);
        if (row.Step())
        {
            if (!known)
                order.productId = row.Text(0);
            known = true;
            order.voided = true;
            order.voidedTime = row.Real(1);
        }
    }
    if (!known)
        return std::nullopt;
    return order;
}

void Storage::VoidLedgerOrder(const std::string& orderId, const std::string& productId, double voidedTime)
{
    Transaction transaction(*this);
    CreateLedger();
    Statement(
        m_Db,
        Prepared("INSERT OR IGNORE INTO voided_orders(order_id, product_id, voided) VALUES(?1, ?2, ?3)"))
        .Bind(1, orderId)
        .Bind(2, productId)
        .Bind(3, voidedTime)
        .Run();
    MaybeKill();
    transaction.Commit();
    m_LedgerReady = true;
}

void Storage::WriteSnapshots(const std::string& teamId, const std::vector<Document>& documents)
{
    Transaction transaction(*this);
    WriteDocuments(teamId, documents);
    Statement(m_Db,
              Prepared("UPDATE documents SET snapshot_seq = ?2 WHERE team_id = ?1 AND snapshot_seq < ?2"))
        .Bind(1, teamId)
        .Bind(2, m_LastSeq)
        .Run();
    // The snapshots hold every change so far: entries still to be posted keep their command only.
    Statement(m_Db, Prepared("UPDATE journal SET changes = NULL WHERE team_id = ?1 AND queued = 1"
                             " AND changes IS NOT NULL"))
        .Bind(1, teamId)
        .Run();
    Statement(m_Db, Prepared("DELETE FROM journal WHERE team_id = ?1 AND queued = 0")).Bind(1, teamId).Run();
    KeepLastSeq();
    transaction.Commit();
}

// The queries of queued commands read the journal from the oldest queued entry on (a range of seqs):
// entries before it are only changes waiting for a snapshot, up to a document's worth.
std::vector<Storage::Command> Storage::QueuedCommands(const std::string& teamId) const
{
    std::vector<Command> commands;
    Statement row(m_Db, Prepared("SELECT seq, team_id, name, args, app_version, created FROM journal"
                                 " WHERE seq >= ?1 AND queued = 1 AND team_id = ?2 ORDER BY seq"));
    row.Bind(1, m_FirstQueuedSeq).Bind(2, teamId);
    while (row.Step())
        commands.push_back(ReadCommand(row));
    return commands;
}

std::vector<Storage::Command> Storage::AllQueuedCommands() const
{
    std::vector<Command> commands;
    Statement row(m_Db, Prepared("SELECT seq, team_id, name, args, app_version, created FROM journal"
                                 " WHERE seq >= ?1 AND queued = 1 ORDER BY seq"));
    row.Bind(1, m_FirstQueuedSeq);
    while (row.Step())
        commands.push_back(ReadCommand(row));
    return commands;
}

void Storage::RemoveCommands(const std::vector<int64_t>& seqs)
{
    Transaction transaction(*this);
    // An entry whose document changes are not yet in a snapshot stays for them, no longer queued.
    for (const int64_t seq : seqs)
    {
        Statement(m_Db, Prepared("UPDATE journal SET queued = 0 WHERE seq = ?1")).Bind(1, seq).Run();
        Statement(m_Db, Prepared("DELETE FROM journal WHERE seq = ?1 AND changes IS NULL"))
            .Bind(1, seq)
            .Run();
    }
    KeepLastSeq();
    transaction.Commit();
    FindFirstQueuedSeq();
}

bool Storage::HasCommandsOlderThan(const std::string& teamId, uint32_t appVersion) const
{
    Statement row(m_Db, Prepared("SELECT 1 FROM journal WHERE seq >= ?1 AND queued = 1 AND team_id = ?2"
                                 " AND app_version < ?3 LIMIT 1"));
    row.Bind(1, m_FirstQueuedSeq).Bind(2, teamId).Bind(3, static_cast<int64_t>(appVersion));
    return row.Step();
}

void Storage::FindFirstQueuedSeq()
{
    Statement row(m_Db, Prepared("SELECT MIN(seq) FROM journal WHERE seq >= ?1 AND queued = 1"));
    row.Bind(1, m_FirstQueuedSeq);
    m_FirstQueuedSeq =
        row.Step() && sqlite3_column_type(row.Handle(), 0) != SQLITE_NULL ? row.Int(0) : m_LastSeq + 1;
}

void Storage::Checkpoint()
{
    if (m_Db != nullptr && m_Persistent)
        sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

} // namespace QSDKNative
