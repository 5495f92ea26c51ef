// The local stand-in of the backend service and of the SDK's device-side state: the installation, the
// team ids kept on the device, team creation, tuning served from the tuning folder, the team's documents
// and the bulk command queue. Requests complete from a later Update (the SDK's per-frame work), on the
// calling thread, never inside the request call.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DocumentStore.h"
#include "FolderLock.h"
#include "Json.h"
#include "Storage.h"
#include "qsdkplugin/QSDKPlugin.h"

namespace QSDKNative
{

class Sdk;

class Backend
{
public:
    explicit Backend(Sdk& sdk);

    // Opens the device state in dataFolder, which this process then owns until Stop; nothing is ever
    // written anywhere else. Every case below is reported through the error callback:
    // - a damaged database is set aside (qsdk.db.bad, .bad.1, ...) and a fresh one started;
    // - a folder that cannot be written has its save read as it stands, and the run keeps what changes
    //   in memory only;
    // - a folder that cannot be used (missing and impossible to make, a dangling link, a loop, a name
    //   too long, the app's package), that cannot be written and holds no save, or that another process
    //   owns: the run stores nothing (commands, teams and installations are refused).
    void Start(const std::string& dataFolder, const std::string& tuningFolder);
    void Stop();

    // Installation.
    bool HasInstallation() const;
    // The country of the device's locale when the installation was made ("FR" for "fr_FR.UTF-8"),
    // "" for a locale without one or a device without an installation.
    std::string InstallCountry() const;
    void CreateInstallation(QSDK_CreateInstallationCallback callback);
    void DeleteInstallation();

    // Team ids. TeamId is the active team or, when none is set, the newest id of the keychain.
    void SetActiveTeam(const std::string& teamId) { m_ActiveTeam = teamId; }
    std::string TeamId() const;
    void AddKeychainTeamId(const std::string& teamId);
    void CreateTeam(QSDK_CreateNewTeamCompleteCallback created,
                    QSDK_BlockingRequestCompleteCallback blocking);
    void DeleteTeam();

    // Tuning and cached data.
    int RetrieveTuning();
    void ClearTuningSignature() { m_TuningSignature.clear(); }
    void ClearCachedDocs();
    void ClearCachedViews();
    void StoreView(const std::string& name, const std::string& text);
    using DocumentKey = std::pair<std::string, std::string>; // type, id

    // Loads the stored documents of a team into the document store (each snapshot with the changes
    // stored since); answers their keys, or nullopt when the team is unknown or storage failed. A
    // document whose snapshot does not parse (or is no object or list; the "Team" document must be an
    // object) is reported and not loaded. A stored change that does not parse or does not apply is
    // reported and the team is loaded as it stood before it (no later change is applied); the save as
    // it was is copied aside and the loaded state stored, so that later commands build on it.
    std::optional<std::vector<DocumentKey>> LoadTeam(const std::string& teamId);
    // Why the last LoadTeam gave no "Team" document ("" when it did, or when no team was named).
    const std::string& TeamLoadProblem() const { return m_TeamLoadProblem; }

    // What one command changed in one document.
    struct DocumentChanges
    {
        std::string type;
        std::string id;
        std::vector<DocumentStore::Change> changes;
    };
    struct CommitResult
    {
        bool queued = false;
        // Documents the changes do not apply to as the store holds them (reported): nothing was
        // stored; the caller sends these documents whole.
        std::vector<DocumentKey> stale;
    };
    // Stores the changes of the active team's documents and the command (when queued) in one
    // transaction, then applies them to the document store (node reads see them at once). A change
    // made of one Set of the whole document is stored as the document's snapshot. Throws when storage
    // fails, or when a change would nest a document past MaxJsonDepth (nothing is stored or applied).
    // The ledger's grants (the store orders the command grants) go in the same transaction.
    CommitResult Commit(const std::string& name, const Json& args, std::vector<DocumentChanges>& changes,
                        bool queue, const std::vector<Storage::LedgerGrant>& grants = {});
    // The receipt ledger (backend-wide): what it knows of a store order, and a voided order. Both throw
    // StorageError when storage cannot be used.
    std::optional<Storage::LedgerOrder> FindLedgerOrder(const std::string& orderId) const;
    void VoidLedgerOrder(const std::string& orderId, const std::string& productId, double voidedTime);
    // When a document's changes in the journal have grown past this many bytes and past twice the
    // size of its snapshot, the team's documents are written whole again: a snapshot costs a few
    // passes over the document, so it comes once per two documents' worth of changes, and loading
    // replays at most that much.
    static constexpr size_t MinimumChangeBytesForSnapshot = 64 * 1024;
    uint64_t RandomSeed(const std::string& teamId) const;

    // Bulk command queue.
    void QueueInitialize();
    void QueuePause(bool paused) { m_Paused = paused; }
    void QueueSetNetworkPaused(bool paused) { m_NetworkPaused = paused; }
    bool QueueContainsOldVersionCommands() const;
    void QueuePost(const std::string& reason, const std::string& session,
                   QSDK_BlockingRequestCompleteCallback callback, bool withCallback);
    void QueueResetTuningOutOfSync() { m_TuningOutOfSync = false; }

    // Time manager.
    bool TimeManagerValid() const { return m_TimeValid; }
    void TimeManagerInit() { m_TimeValid = true; }
    void TimeManagerSave();
    void TimeManagerLoad();

    // Seconds of frame time between the queue's own posts.
    static constexpr double IntervalPostSeconds = 30.0;

    // The per-frame work: processes the waiting requests, makes the queue's interval post when due, and
    // calls the completions (an interval post tells the game through its function
    // "OnPostBulkCommandIntervalComplete"(success)).
    void Update(double deltaTime);

    Json QueuedCommandsJson() const;
    // Restarts the sequence of generated ids (a test seed then repeats its ids).
    void ResetIds() { m_IdCounter = 0; }
    Storage& GetStorage() { return m_Storage; }
    // The failure the next backend request meets (network down, or a scripted fault, used up here).
    std::optional<std::string> TakeRequestFailure();

private:
    struct Post
    {
        std::string reason;
        std::string session;
        QSDK_BlockingRequestCompleteCallback callback = nullptr;
        bool withCallback = false;
        bool interval = false;
    };

    std::string NewId(const char* prefix);
    bool TeamIdTaken(const std::string& teamId) const;
    std::string TuningSignatureOnDisk() const;
    // Throws unless storage can be written.
    void RequireStorage() const;
    // Runs a storage operation, reporting a failure through the error callback; false when it failed
    // (its text in `failure`, when given).
    bool Guard(const char* what, const std::function<void()>& operation, std::string* failure = nullptr);
    // This run stores nothing, for the reason given (reported).
    void Refuse(const std::string& reason);
    // Start, for a folder that cannot be written (`reason`): its save read into memory, or refused.
    void ReadSaveOnly(const std::string& path, const std::string& reason);
    // Start, for a damaged database: set aside and a fresh one opened.
    void SetDamagedSaveAside(const std::string& path, const std::string& damage);
    void ReportMissingTables();
    // After a load that stopped at a damaged change: the save as it was copied aside and the loaded
    // documents stored, so that later commands build on what was loaded.
    void StoreLoadedState(const std::string& teamId, const std::vector<DocumentKey>& loaded, int64_t seq,
                          size_t notApplied, const std::string& why);
    bool ProcessPost(std::string& apiError, size_t& sent);
    // Writes the team's snapshots from the store when a document's changes have grown enough.
    void MaybeWriteSnapshots(const std::string& teamId, const DocumentKey& changed);
    void NotifyIntervalPost(bool success);

    Sdk& m_Sdk;
    FolderLock m_FolderLock;
    // Why this run stores nothing ("" while it stores).
    std::string m_Refusal;
    std::string m_TeamLoadProblem;
    Storage m_Storage;
    std::string m_DataFolder;
    std::string m_TuningFolder;
    std::string m_ActiveTeam;
    std::string m_TuningSignature;
    bool m_QueueInitialized = false;
    double m_SinceIntervalPost = 0.0;
    bool m_Paused = false;
    bool m_NetworkPaused = false;
    bool m_TuningOutOfSync = false;
    bool m_TimeValid = false;
    uint64_t m_IdCounter = 0;
    std::vector<std::function<void()>> m_Requests;
    std::deque<Post> m_Posts;
    std::vector<std::function<void()>> m_Completions;
    // Per loaded document: bytes of the stored changes since its snapshot, and of the snapshot.
    struct StoredSize
    {
        size_t changes = 0;
        size_t snapshot = 0;
    };
    std::map<DocumentKey, StoredSize> m_StoredSizes;
    // Documents whose stored state lost a change (reported): stored whole at their next change.
    std::set<DocumentKey> m_OutOfStep;
    // A document of the loaded team was damaged (not loaded): its journal changes are kept.
    bool m_Damaged = false;
};

} // namespace QSDKNative
