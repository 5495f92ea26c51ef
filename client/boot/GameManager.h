#pragma once

#include "core/EventManager.h"
#include "core/GameDocuments.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class BundleRequest;

namespace Engine
{
class Texture2D;
}

namespace GameEvents
{
struct ApplicationFocused;
struct ApplicationPaused;
} // namespace GameEvents

// The one game-wide component, on the persistent scene object "GameManager". It owns process
// start-up, the boot flow from process start (or a restart) to a loaded team with every game manager
// initialised, server errors, pause and resume, team recovery, and the access to tuning and to the
// player's "Team" document.
//
//   GameManager::OnBeforeSceneLoadRuntimeMethodLoad();      // the engine, before the first scene
//   QSDK::JSONNode items = GameManager::GetTuning("inventory").Get("Items");
//   if (GameManager* manager = GameManager::Instance())
//       manager->ShowServerError(GameManager::BAD_CONNECTION, "");
//
// The boot flow is a state machine driven by script calls, the SDK's completion callbacks (plain
// functions that reach the instance) and the boot scene's controller (BootflowSceneController), which
// watches CurrentBootFlowState, reboots with back-off and starts the asset and manager start-up. Each
// step is logged ("Boot flow: <state>") and timed. Guarantees beyond the plain steps:
// - each team creation is handled once: a second team-created callback (the blocking-request form
//   has no team id) changes nothing;
// - within one boot, consent, the boot code, the session start and the analytics start run once: a
//   later completion of a boot post (a slow one that completes twice, or the boot scene's catch-up
//   post) saves the time only, re-checks the queue when it held old commands, and takes a consent
//   that never answered to the team-load failure and its reboot;
// - completions of a superseded boot or asset start-up are ignored.
// Main thread only, except the hosted analytics status (an atomic).
class GameManager : public Engine::Behaviour
{
public:
    enum class BootFlowState
    {
        CreatingInstallation = 0,
        CreateInstallationFailed = 1,
        CreatingNewTeam = 2,
        CreateNewTeamFailed = 3,
        PostingFirstBulkCommand = 4,
        PostFirstBulkCommandFailed = 5,
        TeamLoadFailed = 6,
        StrataBulkCommandQueueContainsOldVersionCommands = 7,
        TeamLoaded = 8,
        DownloadAssetBundles = 9,
        DownloadAssetBundelsFailed = 10,
        None = 11,
    };
    enum class BootType
    {
        Cold = 0,
        Reboot = 1,
        None = 2,
    };
    enum class BootReason
    {
        MainStart = 0,
        Backoff = 1,
        LoadTeam_NoTeamdoc = 2,
        BadInstall = 3,
        CreateInstallationFailed = 4,
        CreateNewTeamFailed = 5,
        PostFirstBulkCommandFailed = 6,
        BootflowTimeout = 7,
        StrataError = 8,
        TeamRecovery = 9,
        DebugDeleteTeam = 10,
        ApplicationBecameActive = 11,
        GDPR = 12,
        DLCFailure = 13,
        None = 14,
    };
    enum class FirebaseInitStatus : int
    {
        NotInitialized = 0,
        Initialized = 1,
        Error = 2,
    };

    // One team linked to the player's accounts (an element of the "LinkedTeams" answer).
    struct LinkedTeam
    {
        static constexpr const char* ID_KEY = "id";
        static constexpr const char* LAST_USED_KEY = "lastUsed";
        static constexpr const char* CREATED_KEY = "created";
        static constexpr const char* CODE_KEY = "code";
        static constexpr const char* VIP_KEY = "vip";
        static constexpr const char* LEVEL_KEY = "level";
        static constexpr const char* NAME_KEY = "name";

        std::string id;
        // Seconds since the Unix epoch (UTC).
        double lastUsed = 0.0;
        double created = 0.0;
        // The private recovery code: never logged.
        std::string code;
        std::string vip;
        std::int64_t level = 0;
        std::string name;
    };

    // What the asset start-up is asked for: the current map's keys (its bundles are the additional
    // mandatory ones, with station icons).
    struct AssetStartupRequest
    {
        std::string MapDataID;
        std::string MapTuningID;
        std::string MapSceneID;
        bool IncludeStationIcons = true;
    };
    using AssetStartupComplete = std::function<void(bool success, const std::string& error)>;
    using AssetDownloadStarted = std::function<void(std::shared_ptr<::BundleRequest>)>;
    // The asset manager's start-up: works across frames and answers through the completion (from a
    // later frame; an answer given inside the call is taken once the managers are initialised).
    using AssetManagerInitializer =
        std::function<void(const AssetStartupRequest&, AssetStartupComplete, AssetDownloadStarted)>;

    static constexpr const char* TEAM_DOC_TYPE = GameDocuments::TEAM_DOC_TYPE;
    static constexpr const char* OBJECT_NAME = "GameManager";
    static constexpr const char* APP_VERSION = "2.0.3";
    static constexpr const char* APP_NAME = "bramblecove";
    static constexpr std::uint32_t RUNTIME_VERSION = 65536;
    static constexpr const char* STRATA_HOST_PREFS = "StrataHost";
    static constexpr const char* STRATA_HOST_LABEL_PREFS = "StrataHostLabel";
    static constexpr const char* PRIVACY_UPDATED = "PrivacyUpdated";
    static constexpr const char* PLATFORM_ID = "Google";
    static constexpr const char* BAD_CONNECTION = "BadConnection";
    static constexpr const char* UPGRADE = "Upgrade";
    static constexpr const char* DLC_FAILURE = "DLCFailure";
    static constexpr const char* BAD_INSTALL = "BadInstall";
    static constexpr const char* MAINTENANCE = "Maintenance";
    // The server error of a start whose SDK has no game scripts (its archive did not load): the generic
    // description, and no boot step is tried.
    static constexpr const char* SCRIPTS_UNAVAILABLE = "ScriptsUnavailable";
    static constexpr const char* SPLASH_SCENE = "Splash";
    static constexpr const char* GDPR_SCENE = "GDPR";
    static constexpr const char* BOOTFLOW_SCENE = "BootflowScene";
    static constexpr const char* SERVER_ERROR_SCENE = "ServerErrorScene";
    static constexpr const char* OFFLINE_TEAM = "offline_team";

    // ---- start-up --------------------------------------------------------------------------------

    // Before the first scene: makes the persistent object "GameManager" with the component and
    // runs Initialize on it. A second call in the same runtime does nothing.
    static void OnBeforeSceneLoadRuntimeMethodLoad();
    // Build configuration, backend host, SDK start, the backend script module, then a cold boot.
    void Initialize();

    // The one component: the first GameManager that woke and is still alive, or null.
    static GameManager* Instance();
    static QSDK::JSONNode GetTuning(std::string_view rootName);
    // The "Team" document of the loaded team ("" before a team is loaded: a handle naming no node).
    QSDK::JSONNode GetTeamDoc() const;
    const std::string& TeamID() const { return mLoadedTeamId; }
    const std::string& CipheredTeamID() const { return mCipheredTeamId; }
    // For tests and tools that load a team without the boot flow.
    void SetLoadedTeamId(std::string teamId) { mLoadedTeamId = std::move(teamId); }

    // Tuning "game" -> "MainScene" is exactly "MainMenuRedux".
    static bool ShowNewUI();
    // Tuning "game" -> "RateAppURL" -> "Google" when not empty, else the built-in store link.
    static std::string GetRatingsURL();
    // The texture at this path of the app's built-in resources, loaded on its first request and
    // answered from the cache afterwards. What the first load gave is kept, also null for a key
    // without a texture (logged once): a later request does not look again. A cached texture that has
    // since been destroyed reads null.
    Engine::Texture2D* GetTexture(const std::string& resourceKey);

    // The packed version: major << 24 | (minor & 0xFF) << 16 | (patch & 0xFFFF). Missing parts are
    // 0; parts beyond the third are ignored; a part that is not a number throws std::invalid_argument.
    static std::uint32_t PackVersion(std::string_view version);

    // Hosted analytics: the dependency check (after privacy consent) and deferred events.
    void InitializeFirebase();
    void FirebaseLogEvent(const std::string& eventName);
    void FirebaseEventTutorialBegin();
    void FirebaseEventTutorialComplete();
    FirebaseInitStatus FirebaseStatus() const
    {
        return m_Firebase->FirebaseStatus.load(std::memory_order_acquire);
    }
    // The SDK's application object once the status is Initialized, else null.
    Services::HostedAnalytics::App* FirebaseApp() const
    {
        return FirebaseReady() ? m_Firebase->FirebaseApp.load(std::memory_order_acquire) : nullptr;
    }
    bool FirebaseReady() const { return FirebaseStatus() == FirebaseInitStatus::Initialized; }

    // ---- boot flow -------------------------------------------------------------------------------

    BootFlowState CurrentBootFlowState() const { return m_CurrentBootFlowState; }
    void CurrentBootFlowState(BootFlowState state);
    static BootType CurrentBootType() { return sBOOTFLOW_TYPE; }
    static BootReason CurrentBootReason() { return sBOOTFLOW_REASON_DESCRIPTION; }
    static const char* BootFlowStateName(BootFlowState state);
    static const char* BootTypeName(BootType type);
    static const char* BootReasonName(BootReason reason);
    // The step name, prefixed with "Re" unless the current boot type is Cold.
    static std::string GetTimingKey(std::string_view stepName);
    // The current boot's step times (null before the first start).
    static AnalyticsManager::BootflowMeasurer* BootflowMeasurer() { return s_BootflowMeasurer.get(); }

    void Bootflow_Start(BootType type, BootReason reason, bool badInstall);
    // The consent scene's continue: acts only while "GDPR" is the active scene.
    void OnGDPRContinue();
    void BootFlow_CreateData();
    static void BootFlow_OnInstallCreatedCallback(std::int32_t isSuccess, const char* installationId);
    void BootFlow_LoadData();
    static void BootFlow_OnNewTeamCreated(std::int32_t isSuccess, const char* apiError, const char* teamId);
    static void BootFlow_OnNewTeamCreated(std::int32_t isSuccess, const char* apiError);
    void PostBulkCommandQueue(const std::string& reason, const std::string& session, bool isBoot);
    // A post outside the boot flow whose caller learns how this very post ended: onCompleted(success)
    // runs when the SDK answers it (posts are answered in the order they were made), before
    // PostBulkCommandCompleted is raised for a success.
    void PostBulkCommandQueue(const std::string& reason, const std::string& session,
                              std::function<void(bool)> onCompleted);
    static void BootFlow_OnExistingTeamLoaded(std::int32_t isSuccess, const char* apiError);
    static void OnPostBulkCommandQueueCompleted(std::int32_t isSuccess, const char* apiError);
    void BootFlow_TeamLoaded();
    void BootFlow_PrivacyPolicyAccepted();
    void SetCypheredTeamID();
    void InitializeAssetManager();
    void BootFlow_DownloadStarted(std::shared_ptr<::BundleRequest> request);
    void BootFlow_AssetBundlesComplete(bool success, const std::string& error);
    void BootFlow_DownloadAssets();
    void BootFlow_PostAssetBundlesDownloaded();
    // Restarts the flow (one frame later with delay): BadInstall restarts cold with a new
    // installation; any other reason reboots with that reason.
    void Reboot(BootReason reason, bool delay);
    // Whether an asset and manager start-up is under way (so that the boot scene does not start a
    // second one when a retry set the state).
    bool IsAssetStartupRunning() const { return m_AssetStartupRunning; }

    // Replaces the asset start-up (tests); without one the asset manager is initialised with the current
    // map's bundles (MapLoader::InitializeAssetManager).
    static void SetAssetManagerInitializer(AssetManagerInitializer initializer);

    // ---- server errors ---------------------------------------------------------------------------

    void ShowServerError(const std::string& error, const std::string& message);
    // The same, one frame later.
    void ShowDelayedServerError(const std::string& error, const std::string& message);
    void HideServerError();

    bool ServerErrorShown = false;
    bool IsBadConnectionError = false;
    bool IsForceUpgradeError = false;
    bool IsDLCFailureError = false;
    bool IsBadInstallError = false;
    bool IsMaintenanceError = false;
    std::string ErrorMessage;
    // The kind and the message of the last server error that reached the popup (ErrorMessage keeps
    // the message for developer servers only, to show it); for whoever reports why a boot stopped.
    std::string LastServerError;
    std::string LastServerErrorMessage;

    // ---- pause, resume and quit ------------------------------------------------------------------

    void OnApplicationFocussed(const GameEvents::ApplicationFocused& e);
    void OnApplicationPaused(const GameEvents::ApplicationPaused& e);
    void HandleApplicationPaused(bool paused, float timeDelta);

    float m_BootFlow_RebootInactiveTime = 900.0f;
    float m_BootFlow_ResumePostTime = 30.0f;
    float pauseStateChangeAtTime = 0.0f;
    float focusStateChangeAtTime = 0.0f;
    bool OfflineAdStarted = false;
    bool PurchaseStarted = false;
    static inline bool ApplicationQuitting = false;

    // ---- team recovery ---------------------------------------------------------------------------

    using LinkedTeamsCallback = std::function<void(bool success, const std::vector<LinkedTeam>& teams)>;
    static void GetLinkedTeams(const std::string& googleGameServicesId, const std::string& facebookId,
                               const std::string& gameCenterId, LinkedTeamsCallback callback);
    static void RecoverTeamByPrivateCode(const std::string& privateCode, std::function<void(bool)> callback);

    // Set by the boot flow once it has completed (false from every start until its end).
    bool BootflowComplete = false;
    bool IsNewGame = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The team source published to GameDocuments: the loaded team of the live game manager.
    static bool PublishedTeamDoc(QSDK::JSONNode& team);

    // How far the current boot has come past the team load (see the class comment).
    enum class BootProgress
    {
        None,
        ConsentRequested,
        PrivacyAccepted,
    };

    void ReportStep(std::string_view stepName);
    void LoadSceneUnlessActive(const char* sceneName);
    void CheckQueueAndContinue();
    void OnTeamCreated(bool success, const std::string& teamId);
    void OnBootPostCompleted(bool success, const std::string& apiError);
    void RunAssetStartupSteps();
    Engine::Coroutine DownloadAssets(std::uint64_t generation);
    Engine::Coroutine RunDelayed(std::function<void()> action);
    Engine::Coroutine LogWhenReady(std::string eventName, std::string logLine);

    static inline BootType sBOOTFLOW_TYPE = BootType::None;
    static inline BootReason sBOOTFLOW_REASON_DESCRIPTION = BootReason::None;
    static inline bool sBulkCommandQueueInitialized = false;
    static inline bool sGDPRConfirmed = false;
    static inline std::unique_ptr<AnalyticsManager::BootflowMeasurer> s_BootflowMeasurer;
    static inline AssetManagerInitializer s_AssetManagerInitializer;

    BootFlowState m_CurrentBootFlowState = BootFlowState::None;
    std::string mLoadedTeamId;
    std::string mCipheredTeamId;
    bool m_Initialized = false;
    std::unordered_map<std::string, Engine::WeakRef<Engine::Texture2D>> mLoadedTextures;
    // The SDK loaded its backend script module ("execute" answered true): without it no boot step runs.
    bool m_ScriptsLoaded = true;

    // One boot (reset by Bootflow_Start).
    std::uint64_t m_BootGeneration = 0;
    BootProgress m_BootProgress = BootProgress::None;
    bool m_TeamCreationPending = false;
    int m_BootPostsStarted = 0;
    // One entry per post outside the boot flow still unanswered, oldest first (empty for callers
    // that only listen to PostBulkCommandCompleted).
    std::deque<std::function<void(bool)>> m_PendingPostCompletions;
    int m_BootPostsAtConsentRequest = 0;

    // The asset and manager start-up.
    std::uint64_t m_AssetStartupGeneration = 0;
    bool m_AssetStartupRunning = false;
    bool m_InAssetStartupCall = false;
    std::optional<std::pair<bool, std::string>> m_EarlyAssetAnswer;

    // Hosted analytics: the dependency check completes on the SDK's worker thread, possibly after
    // this component has gone, so its results live in a shared record. The application object is
    // written before the status (release) and read after it (acquire).
    struct FirebaseState
    {
        std::atomic<Services::HostedAnalytics::App*> FirebaseApp{nullptr};
        std::atomic<FirebaseInitStatus> FirebaseStatus{FirebaseInitStatus::NotInitialized};
        std::atomic<bool> CheckStarted{false};
    };
    std::shared_ptr<FirebaseState> m_Firebase = std::make_shared<FirebaseState>();

    EventManager::EventListenerHandle m_FocusListener;
};
