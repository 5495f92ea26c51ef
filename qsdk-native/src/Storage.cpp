#include "Storage.h"

#include <sqlite3.h>
#include <unistd.h>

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
        // WAL with NORMAL sync: every committed transaction survives a process kill.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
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
         "CREATE TABLE IF NOT EXISTS teams(team_id TEXT PRIMARY KEY, created REAL NOT NULL,"
         " command_total INTEGER NOT NULL DEFAULT 0);"
         "CREATE TABLE IF NOT EXISTS documents(team_id TEXT NOT NULL, type TEXT NOT NULL,"
         " doc_id TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY(team_id, type, doc_id));"
         "CREATE TABLE IF NOT EXISTS commands(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
         " team_id TEXT NOT NULL, name TEXT NOT NULL, args TEXT NOT NULL,"
         " app_version INTEGER NOT NULL, created REAL NOT NULL);");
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
        Statement(m_Db, Prepared("INSERT INTO documents(team_id, type, doc_id, body) VALUES(?1, ?2, ?3, ?4)"
                                 " ON CONFLICT(team_id, type, doc_id) DO UPDATE SET body = excluded.body"))
            .Bind(1, teamId)
            .Bind(2, document.type)
            .Bind(3, document.id)
            .Bind(4, document.body)
            .Run();
}

void Storage::DeleteTeam(const std::string& teamId)
{
    Transaction transaction(*this);
    for (const char* sql :
         {"DELETE FROM documents WHERE team_id = ?1", "DELETE FROM commands WHERE team_id = ?1",
          "DELETE FROM keychain WHERE team_id = ?1", "DELETE FROM teams WHERE team_id = ?1"})
        Statement(m_Db, sql).Bind(1, teamId).Run();
    transaction.Commit();
}

std::vector<Storage::Document> Storage::TeamDocuments(const std::string& teamId) const
{
    std::vector<Document> documents;
    Statement row(m_Db, "SELECT type, doc_id, body FROM documents WHERE team_id = ?1 ORDER BY type, doc_id");
    row.Bind(1, teamId);
    while (row.Step())
        documents.push_back(Document{row.Text(0), row.Text(1), row.Text(2)});
    return documents;
}

int64_t Storage::TeamCommandTotal(const std::string& teamId) const
{
    Statement row(m_Db, "SELECT command_total FROM teams WHERE team_id = ?1");
    row.Bind(1, teamId);
    return row.Step() ? row.Int(0) : 0;
}

void Storage::Commit(const std::string& teamId, const std::vector<Document>& documents,
                     const std::optional<Command>& command)
{
    Transaction transaction(*this);
    if (command)
    {
        Statement(m_Db, Prepared("INSERT INTO commands(team_id, name, args, app_version, created)"
                                 " VALUES(?1, ?2, ?3, ?4, ?5)"))
            .Bind(1, teamId)
            .Bind(2, command->name)
            .Bind(3, command->args)
            .Bind(4, static_cast<int64_t>(command->appVersion))
            .Bind(5, command->created)
            .Run();
        Statement(m_Db, Prepared("UPDATE teams SET command_total = command_total + 1 WHERE team_id = ?1"))
            .Bind(1, teamId)
            .Run();
    }
    MaybeKill();
    WriteDocuments(teamId, documents);
    transaction.Commit();
}

std::vector<Storage::Command> Storage::QueuedCommands(const std::string& teamId) const
{
    std::vector<Command> commands;
    Statement row(m_Db, "SELECT seq, team_id, name, args, app_version, created FROM commands"
                        " WHERE team_id = ?1 ORDER BY seq");
    row.Bind(1, teamId);
    while (row.Step())
        commands.push_back(ReadCommand(row));
    return commands;
}

std::vector<Storage::Command> Storage::AllQueuedCommands() const
{
    std::vector<Command> commands;
    Statement row(m_Db, "SELECT seq, team_id, name, args, app_version, created FROM commands ORDER BY seq");
    while (row.Step())
        commands.push_back(ReadCommand(row));
    return commands;
}

void Storage::RemoveCommands(const std::vector<int64_t>& seqs)
{
    Transaction transaction(*this);
    for (const int64_t seq : seqs)
        Statement(m_Db, Prepared("DELETE FROM commands WHERE seq = ?1")).Bind(1, seq).Run();
    transaction.Commit();
}

bool Storage::HasCommandsOlderThan(const std::string& teamId, uint32_t appVersion) const
{
    Statement row(m_Db, "SELECT 1 FROM commands WHERE team_id = ?1 AND app_version < ?2 LIMIT 1");
    row.Bind(1, teamId).Bind(2, static_cast<int64_t>(appVersion));
    return row.Step();
}

void Storage::Checkpoint()
{
    if (m_Db != nullptr && m_Persistent)
        sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace QSDKNative
