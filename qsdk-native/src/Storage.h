// The device's durable state in one SQLite file: the installation id, the keychain of team ids, every
// team's documents and the bulk command queue. Every change is one transaction, so a kill at any moment
// leaves either all of a change or none of it. Methods throw std::runtime_error naming the file on a
// database error.
//
// The journal has one entry per command: the command while it waits to be posted, and what it changed
// in the team's documents (JSON text) until a snapshot holds that. A document is stored as its snapshot
// (its whole text, holding the journal's changes up to the snapshot's seq) and the journal's later
// changes of it: a command writes what it changed, not the documents. An entry goes once it is posted
// (or was never queued) and its changes are in snapshots.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace QSDKNative
{

// A failure of the SDK's storage, by what the player could do about it.
class StorageError : public std::runtime_error
{
public:
    enum class Kind
    {
        // The disk (or the folder's file system) has no room left.
        Full,
        // The file is not a sound database.
        Damaged,
        // The file or its folder cannot be written.
        ReadOnly,
        // This run stores nothing (the folder is someone else's, or cannot be used).
        Refused,
        Other,
    };

    StorageError(Kind kind, const std::string& what) : std::runtime_error(what), m_Kind(kind) {}
    Kind GetKind() const { return m_Kind; }
    // A few words for the kind, as a report says it ("the disk is full", ...).
    static const char* Describe(Kind kind);

private:
    Kind m_Kind;
};

class Storage
{
public:
    struct Document
    {
        std::string type;
        std::string id;
        std::string body;
        // Read back: the seq up to which the journal's changes are in the body.
        int64_t snapshotSeq = 0;
    };
    // The document changes of one journal entry, as the JSON text the caller wrote.
    struct Changes
    {
        int64_t seq = 0;
        std::string text;
    };
    // The receipt ledger, backend-wide: every store order granted (and the team it went to) and every
    // order the store voided. An order is granted at most once: a second grant of it fails the commit.
    struct LedgerGrant
    {
        std::string orderId;
        std::string productId;
        double granted = 0.0;
    };
    struct LedgerOrder
    {
        // "" when the order was never granted.
        std::string team;
        std::string productId;
        double granted = 0.0;
        bool voided = false;
        double voidedTime = 0.0;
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
    // untouched and the call throws (StorageError::Kind::Damaged; any other kind when the file could
    // not be checked). Tables missing from an existing file are made again (empty, or rebuilt from the
    // others where they can be) and listed by MissingTables.
    void Open(const std::string& path);
    // A database that lasts only for this run (used when the file cannot be opened).
    void OpenInMemory();
    // The database at `path` with its write-ahead log, read into a database that lasts only for this
    // run, without writing anything beside the file (for a folder that cannot be written). Throws
    // StorageError as Open does.
    void OpenCopyInMemory(const std::string& path);
    // Moves a damaged database (with its write-ahead log) aside to the first free name of
    // "<file>.bad", "<file>.bad.1", ..., so that no earlier copy is replaced; answers the name used.
    // Throws when it cannot be moved.
    static std::string SetAside(const std::string& path);
    // A copy of the open database as it is now, at the first free name as SetAside picks it; answers
    // the name used. Throws when the copy cannot be written.
    std::string CopyAside() const;
    const std::vector<std::string>& MissingTables() const { return m_MissingTables; }
    void Close();
    bool IsOpen() const { return m_Db != nullptr; }
    bool IsPersistent() const { return m_Persistent; }
    const std::string& Path() const { return m_Path; }

    std::optional<std::string> GetMeta(const std::string& key) const;
    void SetMeta(const std::string& key, const std::string& value);
    // Several entries in one transaction: all are written or none.
    void SetMetas(const std::vector<std::pair<std::string, std::string>>& entries);
    void DeleteMeta(const std::string& key);

    // Oldest first; re-adding an id makes it the newest.
    std::vector<std::string> KeychainTeamIds() const;
    void AddKeychainTeamId(const std::string& teamId);

    bool TeamExists(const std::string& teamId) const;
    void CreateTeam(const std::string& teamId, double created, const std::vector<Document>& documents);
    void DeleteTeam(const std::string& teamId);
    // The snapshots, and the journal's document changes that some snapshot may not hold (oldest first).
    std::vector<Document> TeamDocuments(const std::string& teamId) const;
    std::vector<Changes> TeamChanges(const std::string& teamId) const;
    // The seq of the newest journal entry ever written on this device (seqs are never reused).
    int64_t LastSeq() const { return m_LastSeq; }

    // One journal entry with the command (queued, when given) and the document changes (when not
    // empty), documents written whole and the ledger's grants of the command, together.
    void Commit(const std::string& teamId, const std::optional<Command>& command, const std::string& changes,
                const std::vector<Document>& wholeDocuments, const std::vector<LedgerGrant>& grants = {});
    // What the ledger knows of an order (nullopt: nothing).
    std::optional<LedgerOrder> FindLedgerOrder(const std::string& orderId) const;
    // Marks an order voided (once; a second notice keeps the first time), in its own transaction.
    void VoidLedgerOrder(const std::string& orderId, const std::string& productId, double voidedTime);
    // Snapshots of the team's documents that have changes in the journal, which then holds no changes
    // of the team: every other document of the team must be stored as it is now.
    void WriteSnapshots(const std::string& teamId, const std::vector<Document>& documents);
    std::vector<Command> QueuedCommands(const std::string& teamId) const;
    std::vector<Command> AllQueuedCommands() const;
    void RemoveCommands(const std::vector<int64_t>& seqs);
    bool HasCommandsOlderThan(const std::string& teamId, uint32_t appVersion) const;

    static constexpr int64_t LogBytesPerCheckpoint = 16 * 1024 * 1024;

    void Checkpoint();
    // The next transactional write ends the process with _exit(code) half-way (tests only).
    void KillDuringNextCommit(int code) { m_KillCode = code; }

private:
    class Transaction;

    void Exec(const char* sql) const;
    // The tables of the schema that the open file lacks.
    std::vector<std::string> FindMissingTables() const;
    void RebuildMissing();
    int64_t QueryInt(const char* sql) const;
    // A statement prepared once per open database, keyed by its (literal) text.
    sqlite3_stmt* Prepared(const char* sql) const;
    void Run(const char* sql);
    void CreateSchema();
    bool HasLedgerTables() const;
    // Inside a transaction: the ledger's tables, when the file has none yet.
    void CreateLedger();
    void Migrate();
    void LoadLastSeq();
    // Inside a transaction that may remove the newest entry: the highest seq used is kept in meta, so
    // that seqs are never handed out twice.
    void KeepLastSeq();
    // Moves the lower bound of queued seqs up to the oldest queued entry (past the last seq: none).
    void FindFirstQueuedSeq();
    // Inside a transaction: stores each document, replacing the one of the same type and id, as holding
    // the journal up to the last seq.
    void WriteDocuments(const std::string& teamId, const std::vector<Document>& documents);
    [[noreturn]] void Fail(StorageError::Kind kind, const std::string& what) const;
    void MaybeKill();

    sqlite3* m_Db = nullptr;
    std::string m_Path;
    bool m_Persistent = false;
    int m_KillCode = -1;
    // The file holds the receipt ledger's tables.
    bool m_LedgerReady = false;
    int64_t m_LastSeq = 0;
    // Every queued entry has a seq at least this.
    int64_t m_FirstQueuedSeq = 0;
    static constexpr const char* LastSeqKey = "journal_seq_used";
    mutable std::unordered_map<const char*, sqlite3_stmt*> m_Statements;
    std::vector<std::string> m_MissingTables;
};

} // namespace QSDKNative
