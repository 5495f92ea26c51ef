#include "Storage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace QSDKNative
{

namespace
{

// One use of a prepared statement. A statement of the storage's cache is reset for its next use when
// this goes out of scope; an uncached one is finalised.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql) : m_Db(db), m_Owned(true)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_Stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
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
        throw std::runtime_error(sqlite3_errmsg(m_Db));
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

void Storage::Fail(const std::string& what) const
{
    throw std::runtime_error(what + " (" + (m_Path.empty() ? std::string(":memory:") : m_Path) + ")");
}

int64_t Storage::QueryInt(const char* sql) const
{
    Statement row(m_Db, sql);
    return row.Step() ? row.Int(0) : 0;
}

void Storage::Exec(const char* sql) const
{
    char* error = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::string message = error != nullptr ? error : "unknown database error";
        sqlite3_free(error);
        Fail(message);
    }
}

namespace
{

// The integrity check of an existing file, on a connection of its own that cannot change anything: read
// only, and without the checkpoint that the last connection to close would otherwise make. So a damaged
// file and its write-ahead log are left byte for byte as they were. Throws when the file is not sound.
void CheckExisting(const std::string& path)
{
    sqlite3* db = nullptr;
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
    uri += "?mode=ro";
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string failure;
    if (rc == SQLITE_OK)
    {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Another process of the same data folder may hold a lock for a moment.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(check);
        if (rc == SQLITE_ROW)
        {
            const auto* text = sqlite3_column_text(check, 0);
            if (text == nullptr || std::string(reinterpret_cast<const char*>(text)) != "ok")
                failure = "integrity check failed";
        }
        else
        {
            failure = sqlite3_errmsg(db);
        }
        sqlite3_finalize(check);
    }
    else
    {
        failure = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    }
    sqlite3_close(db);
    if (!failure.empty())
        throw std::runtime_error(failure);
}

} // namespace

void Storage::Open(const std::string& path)
{
    Close();
    std::error_code missing;
    const bool exists = std::filesystem::exists(path, missing);
    try
    {
        // Checked before anything is written, so a damaged file is never modified.
        if (exists)
            CheckExisting(path);
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error("the SDK database " + path + " is damaged or unreadable (" + error.what() +
                                 "); it is left untouched");
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
    {
        std::string message = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        throw std::runtime_error("cannot open the SDK database " + path + ": " + message);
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
        CreateSchema();
    }
    catch (const std::exception& error)
    {
        sqlite3_close(m_Db);
        m_Db = nullptr;
        m_Persistent = false;
        throw std::runtime_error("the SDK database " + path + " cannot be opened for writing (" + error.what() + ")");
    }
}

void Storage::OpenInMemory()
{
    Close();
    if (sqlite3_open(":memory:", &m_Db) != SQLITE_OK)
        throw std::runtime_error("cannot open an in-memory database");
    m_Path.clear();
    m_Persistent = false;
    CreateSchema();
}

sqlite3_stmt* Storage::Prepared(const char* sql) const
{
    const auto found = m_Statements.find(sql);
    if (found != m_Statements.end())
        return found->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(m_Db));
    m_Statements.emplace(sql, stmt);
    return stmt;
}

void Storage::Run(const char* sql)
{
    try
    {
        Statement(m_Db, Prepared(sql)).Run();
    }
    catch (const std::exception& error)
    {
        Fail(error.what());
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
            Statement table(m_Db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'");
            hasSequence = table.Step();
        }
        if (hasSequence)
            used = std::max(used, QueryInt("SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE name = 'commands'"));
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
    Statement row(m_Db, "SELECT seq, changes FROM journal WHERE team_id = ?1 AND changes IS NOT NULL ORDER BY seq");
    row.Bind(1, teamId);
    while (row.Step())
        changes.push_back(Changes{row.Int(0), row.Text(1)});
    return changes;
}

void Storage::Commit(const std::string& teamId, const std::optional<Command>& command, const std::string& changes,
                     const std::vector<Document>& wholeDocuments)
{
    Transaction transaction(*this);
    const bool entry = command.has_value() || !changes.empty();
    if (entry)
    {
        Statement insert(m_Db, Prepared("INSERT INTO journal(seq, team_id, name, args, app_version, created, queued,"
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
}

void Storage::WriteSnapshots(const std::string& teamId, const std::vector<Document>& documents)
{
    Transaction transaction(*this);
    WriteDocuments(teamId, documents);
    Statement(m_Db, Prepared("UPDATE documents SET snapshot_seq = ?2 WHERE team_id = ?1 AND snapshot_seq < ?2"))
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
        Statement(m_Db, Prepared("DELETE FROM journal WHERE seq = ?1 AND changes IS NULL")).Bind(1, seq).Run();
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
    m_FirstQueuedSeq = row.Step() && sqlite3_column_type(row.Handle(), 0) != SQLITE_NULL ? row.Int(0) : m_LastSeq + 1;
}

void Storage::Checkpoint()
{
    if (m_Db != nullptr && m_Persistent)
        sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

} // namespace QSDKNative
