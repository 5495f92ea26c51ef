// The local stand-in of the backend service and of the SDK's device-side state: the installation, the
// team ids kept on the device, team creation, tuning served from the tuning folder, the team's documents
// and the bulk command queue. Requests complete from a later Update (the SDK's per-frame work), on the
// calling thread, never inside the request call.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FolderLock.h"
#include "Json.h"
#include "Storage.h"
#include "qsdkplugin/QSDKPlugin.h"

namespace QSDKNative {

class Sdk;

class Backend {
public:
    explicit Backend(Sdk& sdk);

    // Opens the device state in dataFolder, which this process then owns until Stop. A damaged database
    // is reported and the run keeps its data in memory; a folder owned by another process is reported
    // and the run stores nothing (commands, teams and installations are refused).
    void Start(const std::string& dataFolder, const std::string& tuningFolder);
    void Stop();

    // Installation.
    bool HasInstallation() const;
    void CreateInstallation(QSDK_CreateInstallationCallback callback);
    void DeleteInstallation();

    // Team ids. TeamId is the active team or, when none is set, the newest id of the keychain.
    void SetActiveTeam(const std::string& teamId) { m_ActiveTeam = teamId; }
    std::string TeamId() const;
    void AddKeychainTeamId(const std::string& teamId);
    void CreateTeam(QSDK_CreateNewTeamCompleteCallback created, QSDK_BlockingRequestCompleteCallback blocking);
    void DeleteTeam();

    // Tuning and cached data.
    int RetrieveTuning();
    void ClearTuningSignature() { m_TuningSignature.clear(); }
    void ClearCachedDocs();
    void ClearCachedViews();
    void StoreView(const std::string& name, const std::string& text);
    // The stored documents of a team, also loaded into the document store; nullopt when the team is
    // unknown or storage failed.
    std::optional<std::vector<Storage::Document>> LoadTeam(const std::string& teamId);
    // Stores the changed documents of the active team and the command (when queued), together.
    // Answers whether the command was queued; throws when storage fails.
    bool Commit(const std::string& name, const std::string& args, const std::vector<Storage::Document>& docs,
                bool queue);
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

private:
    struct Post {
        std::string reason;
        std::string session;
        QSDK_BlockingRequestCompleteCallback callback = nullptr;
        bool withCallback = false;
        bool interval = false;
    };

    std::optional<std::string> TakeRequestFailure();
    std::string NewId(const char* prefix);
    bool TeamIdTaken(const std::string& teamId) const;
    std::string TuningSignatureOnDisk() const;
    // Throws unless storage can be written.
    void RequireStorage() const;
    // Runs a storage operation, reporting a failure through the error callback; false when it failed.
    bool Guard(const char* what, const std::function<void()>& operation);
    bool ProcessPost(std::string& apiError, size_t& sent);
    void NotifyIntervalPost(bool success);

    Sdk& m_Sdk;
    FolderLock m_FolderLock;
    bool m_FolderInUse = false;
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
};

}
