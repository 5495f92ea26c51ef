// The device's durable state in one SQLite file: the installation id, the keychain of team ids, every
// team's documents and the bulk command queue. Every change is one transaction, so a kill at any moment
// leaves either all of a change or none of it. Methods throw std::runtime_error naming the file on a
// database error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace QSDKNative
{

class Storage
{
public:
    struct Document
    {
        std::string type;
        std::string id;
        std::string body;
    };
    struct Command
    {
        int64_t seq = 0;
        std::string team;
        std::string name;
        std::string args;
        uint32_t appVersion = 0;
        double created = 0.0;
    };

    Storage() = default;
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Opens (creating when missing) and checks the file. A file that is not a sound database is left
    // untouched and the call throws.
    void Open(const std::string& path);
    // A database that lasts only for this run (used when the file cannot be opened).
    void OpenInMemory();
    void Close();
    bool IsOpen() const { return m_Db != nullptr; }
    bool IsPersistent() const { return m_Persistent; }
    const std::string& Path() const { return m_Path; }

    std::optional<std::string> GetMeta(const std::string& key) const;
    void SetMeta(const std::string& key, const std::string& value);
    void DeleteMeta(const std::string& key);

    // Oldest first; re-adding an id makes it the newest.
    std::vector<std::string> KeychainTeamIds() const;
    void AddKeychainTeamId(const std::string& teamId);

    bool TeamExists(const std::string& teamId) const;
    void CreateTeam(const std::string& teamId, double created, const std::vector<Document>& documents);
    void DeleteTeam(const std::string& teamId);
    std::vector<Document> TeamDocuments(const std::string& teamId) const;
    int64_t TeamCommandTotal(const std::string& teamId) const;

    // Writes the changed documents of a team and, when given, the command that changed them, together.
    void Commit(const std::string& teamId, const std::vector<Document>& documents,
                const std::optional<Command>& command);
    std::vector<Command> QueuedCommands(const std::string& teamId) const;
    std::vector<Command> AllQueuedCommands() const;
    void RemoveCommands(const std::vector<int64_t>& seqs);
    bool HasCommandsOlderThan(const std::string& teamId, uint32_t appVersion) const;

    void Checkpoint();
    // The next transactional write ends the process with _exit(code) half-way (tests only).
    void KillDuringNextCommit(int code) { m_KillCode = code; }

private:
    class Transaction;

    void Exec(const char* sql) const;
    // A statement prepared once per open database, keyed by its (literal) text.
    sqlite3_stmt* Prepared(const char* sql) const;
    void Run(const char* sql);
    void CreateSchema();
    // Inside a transaction: stores each document, replacing the one of the same type and id.
    void WriteDocuments(const std::string& teamId, const std::vector<Document>& documents);
    [[noreturn]] void Fail(const std::string& what) const;
    void MaybeKill();

    sqlite3* m_Db = nullptr;
    std::string m_Path;
    bool m_Persistent = false;
    int m_KillCode = -1;
    mutable std::unordered_map<const char*, sqlite3_stmt*> m_Statements;
};

} // namespace QSDKNative
