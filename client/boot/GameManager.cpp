/*
 * Drives the game from process start to a playable team, and back through reboots, as a chain of
 * static SDK callbacks and instance steps. Bootflow_Start leads through installation and team
 * creation, or through the first boot post, to BootFlow_TeamLoaded; the consent, the asset
 * start-up and BootFlow_PostAssetBundlesDownloaded follow. m_CurrentBootFlowState and
 * m_BootProgress tell a callback whether its answer is still expected, and two generation counters
 * discard work of a boot that has been replaced. Server errors and a resume after a long absence
 * lead back into Bootflow_Start. The consent is accepted by the script, and InitializeAssetManager
 * is started by the boot scene.
 */
#include "boot/GameManager.h"

#include "boot/AppInfo.h"
#include "boot/BootflowSceneController.h"
#include "boot/BuildConfig.h"
#include "boot/FacebookManager.h"
#include "boot/GDPRSceneController.h"
#include "boot/GooglePlayManager.h"
#include "boot/QSDKCallbacks.h"
#include "collectibles/CollectiblesManager.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/Inventory.h"
#include "core/ServerTime.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "economy/GoldDropManager.h"
#include "events/EventsManager.h"
#include "events/EventStartCheck.h"
#include "goals/ActsManager.h"
#include "goals/ChallengesManager.h"
#include "goals/GameStatsManager.h"
#include "goals/QuestManager.h"
#include "offers/FranchiseManager.h"
#include "offers/PiggyBankManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/FBAdTrackingWrapper.h"
#include "platform/HelpShiftManager.h"
#include "platform/LocalNotificationListeners.h"
#include "platform/LocalNotificationManager.h"
#include "platform/SingularManager.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKStrataRequest.h"
#include "store/AdManager.h"
#include "store/Catalog.h"
#include "tuning/MapsTuning.h"
#include "tutorials/TipsManager.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "vantor/AppTrackingTransparency.h"
#include "world/MapLoader.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/GarbageCollector.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Texture.h"
#include "Engine/Time.h"
#include "Engine/WeakRef.h"

#include <ctime>
#include <stdexcept>

namespace
{
// A weak reference, so that the instance reads null once its object is destroyed (a test
// runtime that ends takes it along).
Engine::WeakRef<GameManager> s_Instance;

// An answer counts as a success when the flag is set and the error is null, empty or "0". So (1,
// "0") succeeds, while (1, "500") and (0, "") both fail.
bool IsApiSuccess(std::int32_t isSuccess, const char* apiError)
{
    const std::string_view error = apiError != nullptr ? apiError : "";
    return isSuccess != 0 && (error.empty() || error == "0");
}

// The SDK's callbacks hand over C strings that may be null, and building a std::string from null
// is undefined, so null becomes the empty text here.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// The local time zone's standard offset from UTC in hours (daylight saving left out).
double StandardTimeZoneOffsetHours()
{
    // tzset fills timezone with the seconds west of UTC, hence the change of sign. One hour east
    // gives -3600 and so 1.0; five hours west gives 18000 and so -5.0; half-hour zones keep their
    // fraction, as in 5.5.
    tzset();
    return -static_cast<double>(timezone) / 3600.0;
}

void Log(const std::string& line)
{
    Engine::Debug::Log(line);
}

// The game managers' start-up, in the order each relies on the ones before it.
struct ManagerStartup
{
    const char* Name;
    void (*Initialize)();
};
// RunAssetStartupSteps walks this table from top to bottom, so moving a row changes the start-up
// order. The two lambdas wrap methods that need an instance; without captures they still convert
// to the plain function pointer of the struct.
constexpr ManagerStartup MANAGER_STARTUP[] = {
    {"MapsTuning.Clean", &MapsTuning::Clean},
    {"MapsTuning.SetCurrentMap", &MapsTuning::SetCurrentMap},
    {"ServerTime", &ServerTime::Initialize},
    {"Currency", &Currency::Initialize},
    {"Catalog", &Catalog::Initialise},
    {"Inventory", &Inventory::Initialize},
    {"SalesOffersManager", &SalesOffersManager::Initialize},
    {"BoostManager", &BoostManager::Initialize},
    {"GameStatsManager", &GameStatsManager::Initialize},
    {"QuestManager", &QuestManager::Initialize},
    {"GoldDropManager", &GoldDropManager::Initialize},
    {"PiggyBankManager", [] { PiggyBankManager::Instance().Initialize(); }},
    {"EventsManager", &EventsManager::Initialize},
    {"AssistantsManager", &AssistantsManager::Initialize},
    {"CollectiblesManager", &CollectiblesManager::Initialize},
    {"ChallengesManager", &ChallengesManager::Initialize},
    {"FranchiseManager", [] { FranchiseManager::Instance().Initialize(); }},
};
} // namespace

// ---- start-up ------------------------------------------------------------------------------------

GameManager* GameManager::Instance()
{
    return s_Instance.Get();
}

QSDK::JSONNode GameManager::GetTuning(std::string_view rootName)
{
    return GameDocuments::GetTuning(rootName);
}

// Reads the document by the team id that BootFlow_TeamLoaded stored last, and looks it up again on
// each call.
QSDK::JSONNode GameManager::GetTeamDoc() const
{
    return QSDK::JSONNode::GetJSONDocRoot(TEAM_DOC_TYPE, mLoadedTeamId);
}

// A static function, so that GameDocuments can hold it without an instance. False means there is
// no manager and leaves the argument untouched; true means just that a node was filled in, not
// that the document behind it is loaded.
bool GameManager::PublishedTeamDoc(QSDK::JSONNode& team)
{
    const GameManager* manager = Instance();
    if (manager == nullptr)
        return false;
    team = manager->GetTeamDoc();
    return true;
}

void GameManager::Awake()
{
    // The first manager to wake keeps the role; a further one does not displace it while the first
    // still exists.
    if (Instance() == nullptr)
        s_Instance = this;
    GameDocuments::SetTeamSource(&GameManager::PublishedTeamDoc);
}

void GameManager::OnDestroy()
{
    // Without this the event manager would keep a listener bound to an object that is gone.
    m_FocusListener.Remove();
}

void GameManager::OnBeforeSceneLoadRuntimeMethodLoad()
{
    // A second call finds the manager and changes nothing, so a running boot does not lose its
    // state to the resets below.
    if (Instance() != nullptr)
        return;
    // A new process (or test runtime): the class-wide state starts over.
    sBOOTFLOW_TYPE = BootType::None;
    sBOOTFLOW_REASON_DESCRIPTION = BootReason::None;
    sBulkCommandQueueInitialized = false;
    sGDPRConfirmed = false;
    s_BootflowMeasurer.reset();
    ApplicationQuitting = false;
    GooglePlayManager::Reset();

    Engine::GameObject* holder = Engine::GameObject::Create(OBJECT_NAME);
    GameManager* manager = holder->AddComponent<GameManager>();
    // Set here as well, so that Instance() answers for the steps below whether or not adding the
    // component has already run Awake.
    s_Instance = manager;
    // The boot flow replaces scenes several times, and the manager with its coroutines has to
    // outlive each of those changes.
    Engine::DontDestroyOnLoad(holder);
    // Listens to every boot completion from the first one on.
    TutorialManager::Instance();
    HelpShiftManager::Instance();
    // Connects a logged-in social account again at every cold boot.
    FacebookManager::Instance();
    // Answers the end of every offline-earnings step, so the chain after it goes on.
    EventStartCheck::Install();
    // Comes last because it starts the boot flow, which raises its first events before returning.
    // The listeners created above would miss them if the order were turned round.
    manager->Initialize();
}

std::uint32_t GameManager::PackVersion(std::string_view version)
{
    std::uint32_t parts[3] = {0, 0, 0};
    std::size_t index = 0;
    std::size_t start = 0;
    // The start may equal the length: after "1." the loop runs once more, finds an empty part and
    // rejects it, where a plain less-than would accept the trailing dot. The empty text is
    // rejected the same way.
    while (index < 3 && start <= version.size())
    {
        // Without a further dot find gives npos, which the minimum turns into the end of the text,
        // so the last part needs no branch of its own.
        const std::size_t end = std::min(version.find('.', start), version.size());
        const std::string_view part = version.substr(start, end - start);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
            throw std::invalid_argument("the version part \"" + std::string(part) + "\" is not a number");
        parts[index++] = static_cast<std::uint32_t>(std::stoul(std::string(part)));
        if (end == version.size())
            break;
        start = end + 1;
    }
    return QSDK::Plugin::BuildVersionNumber(parts[0], parts[1], parts[2]);
}

void GameManager::Initialize()
{
    // The boot may be started from here once per manager; later starts go through Reboot or
    // Bootflow_Start.
    if (m_Initialized)
        return;
    m_Initialized = true;
    using vantor::game::BuildConfig;

    const std::uint32_t version = PackVersion(APP_VERSION);
    BuildConfig::Init();
    // A stored host survives just when it exists, the build uses a development server and nothing
    // is forced. In the other cases the build's own host overwrites it, so a host chosen on a
    // development build does not carry over into a build for another server.
    if (!Engine::PlayerPrefs::HasKey(STRATA_HOST_PREFS) || !BuildConfig::IsDevServer() ||
        BuildConfig::Force())
    {
        Engine::PlayerPrefs::SetString(STRATA_HOST_PREFS, BuildConfig::StrataHost());
        Engine::PlayerPrefs::SetString(STRATA_HOST_LABEL_PREFS, BuildConfig::ConfigKey());
    }
    // Read back from the preferences, not from BuildConfig, because the two differ when a stored
    // development host was kept.
    const std::string host = Engine::PlayerPrefs::GetString(STRATA_HOST_PREFS);
    Log("GameManager: " + std::string(APP_NAME) + " " + APP_VERSION + ", backend " +
        Engine::PlayerPrefs::GetString(STRATA_HOST_LABEL_PREFS) + " (" + (host.empty() ? "no host" : host) +
        ")");

    QSDK::Plugin::Initialize(APP_NAME, version, QSDKCallbacks::GetHostClass(), false, RUNTIME_VERSION);
    // The answer tells whether the SDK's scripts are there at all (a broken archive answers nothing).
    m_ScriptsLoaded = QSDK::Plugin::CallQSDKFunction("execute", "client/qsdk_strata.py").GetBool();
    // The second script call depends on the first having loaded its file. The result is kept in
    // m_ScriptsLoaded, where Bootflow_Start tests it at each boot and stops with an error instead
    // of calling into absent scripts.
    if (m_ScriptsLoaded)
        QSDK::Plugin::CallQSDKFunction("Initialize_Strata", host, BuildConfig::IsDevServer(), false,
                                       BuildConfig::PersonalTuningSignature());
    else
        Engine::Debug::LogError("GameManager: the SDK's game scripts did not load (its report names the "
                                "archive); no boot step can run");

    // Without a stored installation the boot begins at the consent scene, and nothing is created
    // until the player continues. With one it goes straight to loading.
    Bootflow_Start(BootType::Cold,
                   QSDK::Plugin::LoadInstallationId() ? BootReason::MainStart : BootReason::GDPR, false);
    m_FocusListener = EventManager::AddListener(this, &GameManager::OnApplicationFocussed);
}

bool GameManager::ShowNewUI()
{
    // A missing or non-string entry counts as the old interface.
    QSDK::JSONNode scene = GetTuning("game").Get("MainScene");
    return scene.IsString() && scene.GetString() == "MainMenuRedux";
}

std::string GameManager::GetRatingsURL()
{
    // An empty text in the tuning is treated like a missing one, so the link built into the app is
    // used in both cases.
    QSDK::JSONNode url = GetTuning("game").Get({"RateAppURL", PLATFORM_ID});
    if (url.IsString() && !url.GetString().empty())
        return url.GetString();
    return vantor::game::AppInfo::GetAppRatingURL();
}

Engine::Texture2D* GameManager::GetTexture(const std::string& resourceKey)
{
    // A failed load is stored too, as null. The warning therefore appears once for a key, and
    // later calls return null without searching the resources again.
    auto it = mLoadedTextures.find(resourceKey);
    if (it == mLoadedTextures.end())
    {
        Engine::Texture2D* texture = Engine::Resources::Load<Engine::Texture2D>(resourceKey);
        if (texture == nullptr)
            Engine::Debug::LogWarning("GetTexture: no texture \"" + resourceKey + "\" in the resources");
        it = mLoadedTextures.emplace(resourceKey, texture).first;
    }
    return it->second.Get();
}

// ---- hosted analytics ----------------------------------------------------------------------------

void GameManager::InitializeFirebase()
{
    // The SDK starts once per process: a reboot's consent does not start it again.
    if (m_Firebase->CheckStarted.exchange(true))
        return;
    // The callback takes its own share of the state instead of the manager, so it can finish on
    // another thread even after the manager has been destroyed.
    std::shared_ptr<FirebaseState> state = m_Firebase;
    Services::HostedAnalytics::CheckAndFixDependenciesAsync(
        [state](Services::HostedAnalytics::DependencyStatus status)
        {
            // Possibly on the SDK's worker thread: only the shared atomics and the thread-safe log.
            if (status != Services::HostedAnalytics::DependencyStatus::Available)
            {
                Engine::Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                        Services::HostedAnalytics::DependencyStatusName(status));
                // Leaving NotInitialized is what ends the waiting in LogWhenReady; with Error the
                // waiting events are dropped instead of being held for good.
                state->FirebaseStatus.store(FirebaseInitStatus::Error, std::memory_order_release);
                return;
            }
            // The status is stored last and with release order: a reader that sees Initialized
            // through an acquire load also sees the app pointer and finds collection switched on.
            state->FirebaseApp.store(Services::HostedAnalytics::DefaultInstance(), std::memory_order_release);
            Services::HostedAnalytics::SetAnalyticsCollectionEnabled(true);
            state->FirebaseStatus.store(FirebaseInitStatus::Initialized, std::memory_order_release);
        });
}

// Takes its texts by value because the coroutine lives on after the caller has returned, and
// references would then point at dead strings. Events requested before the consent wait here frame
// by frame until InitializeFirebase has run and answered.
Engine::Coroutine GameManager::LogWhenReady(std::string eventName, std::string logLine)
{
    while (FirebaseStatus() == FirebaseInitStatus::NotInitialized)
        co_await Engine::NextFrame{};
    // The wait also ends on an error, in which case the event is given up without a further
    // message.
    if (FirebaseStatus() != FirebaseInitStatus::Initialized)
        co_return;
    if (!logLine.empty())
        Log(logLine);
    Services::HostedAnalytics::LogEvent(eventName);
}

void GameManager::FirebaseLogEvent(const std::string& eventName)
{
    if (eventName.empty())
        return;
    StartCoroutine(LogWhenReady(eventName, ""));
}

void GameManager::FirebaseEventTutorialBegin()
{
    StartCoroutine(
        LogWhenReady(Services::HostedAnalytics::EventTutorialBegin, ">>>> Firebase: Logging TutorialBegin"));
}

void GameManager::FirebaseEventTutorialComplete()
{
    StartCoroutine(LogWhenReady(Services::HostedAnalytics::EventTutorialComplete,
                                ">>>> Firebase: Logging TutorialComplete"));
}

// ---- boot flow: names, timing --------------------------------------------------------------------

const char* GameManager::BootFlowStateName(BootFlowState state)
{
    switch (state)
    {
    case BootFlowState::CreatingInstallation:
        return "CreatingInstallation";
    case BootFlowState::CreateInstallationFailed:
        return "CreateInstallationFailed";
    case BootFlowState::CreatingNewTeam:
        return "CreatingNewTeam";
    case BootFlowState::CreateNewTeamFailed:
        return "CreateNewTeamFailed";
    case BootFlowState::PostingFirstBulkCommand:
        return "PostingFirstBulkCommand";
    case BootFlowState::PostFirstBulkCommandFailed:
        return "PostFirstBulkCommandFailed";
    case BootFlowState::TeamLoadFailed:
        return "TeamLoadFailed";
    case BootFlowState::StrataBulkCommandQueueContainsOldVersionCommands:
        return "StrataBulkCommandQueueContainsOldVersionCommands";
    case BootFlowState::TeamLoaded:
        return "TeamLoaded";
    case BootFlowState::DownloadAssetBundles:
        return "DownloadAssetBundles";
    case BootFlowState::DownloadAssetBundelsFailed:
        return "DownloadAssetBundelsFailed";
    case BootFlowState::None:
        return "None";
    }
    // Reached by a value outside the enumeration. The switch has no default label, so a compiler
    // can warn when a new enumerator is missing above.
    return "None";
}

const char* GameManager::BootTypeName(BootType type)
{
    switch (type)
    {
    case BootType::Cold:
        return "Cold";
    case BootType::Reboot:
        return "Reboot";
    case BootType::None:
        return "None";
    }
    return "None";
}

// These texts leave the log as well: they go to the boot measurer and, in BootFlow_LoadData, serve
// as the reason of the boot post. Changing one changes what is reported.
const char* GameManager::BootReasonName(BootReason reason)
{
    switch (reason)
    {
    case BootReason::MainStart:
        return "MainStart";
    case BootReason::Backoff:
        return "Backoff";
    case BootReason::LoadTeam_NoTeamdoc:
        return "LoadTeam_NoTeamdoc";
    case BootReason::BadInstall:
        return "BadInstall";
    case BootReason::CreateInstallationFailed:
        return "CreateInstallationFailed";
    case BootReason::CreateNewTeamFailed:
        return "CreateNewTeamFailed";
    case BootReason::PostFirstBulkCommandFailed:
        return "PostFirstBulkCommandFailed";
    case BootReason::BootflowTimeout:
        return "BootflowTimeout";
    case BootReason::StrataError:
        return "StrataError";
    case BootReason::TeamRecovery:
        return "TeamRecovery";
    case BootReason::DebugDeleteTeam:
        return "DebugDeleteTeam";
    case BootReason::ApplicationBecameActive:
        return "ApplicationBecameActive";
    case BootReason::GDPR:
        return "GDPR";
    case BootReason::DLCFailure:
        return "DLCFailure";
    case BootReason::None:
        return "None";
    }
    return "None";
}

// A cold boot reports the bare name and other types get a prefix: "BootFlow_LoadData" becomes
// "ReBootFlow_LoadData" on a reboot. The type must therefore be set before the first step is
// reported.
std::string GameManager::GetTimingKey(std::string_view stepName)
{
    return (sBOOTFLOW_TYPE == BootType::Cold ? "" : "Re") + std::string(stepName);
}

// The timing gets the prefixed key, while the measurer gets the plain step name, since it was
// given the boot type when it was made. Before the first boot there is no measurer.
void GameManager::ReportStep(std::string_view stepName)
{
    GameDebug::StatsTiming(GetTimingKey(stepName));
    if (s_BootflowMeasurer)
        s_BootflowMeasurer->Add(std::string(stepName));
}

void GameManager::CurrentBootFlowState(BootFlowState state)
{
    // Repeating the current state is allowed and logs nothing; several steps set
    // DownloadAssetBundles again.
    if (state != m_CurrentBootFlowState)
        Log(std::string("Boot flow: ") + BootFlowStateName(state));
    m_CurrentBootFlowState = state;
}

void GameManager::LoadSceneUnlessActive(const char* sceneName)
{
    if (Engine::SceneManager::GetActiveScene().GetName() == sceneName)
    {
        // A boot scene that has begun its hand-over drives no boot any more: a reboot during its
        // fade loads it afresh, as a reboot from the map does.
        const BootflowSceneController* controller = Engine::FindObjectOfType<BootflowSceneController>();
        // An active scene is loaded afresh in one case: it is the boot scene, its controller
        // exists and that controller is done. In the others the request is dropped, so a scene in
        // use does not start over.
        if (std::string_view(sceneName) != BOOTFLOW_SCENE || controller == nullptr ||
            !controller->IsAllDone())
            return;
    }
    Engine::SceneManager::LoadScene(sceneName);
}

// Lets the current call chain unwind before the action runs in the next frame. The action is taken
// by value, since the coroutine has to own it across the wait.
Engine::Coroutine GameManager::RunDelayed(std::function<void()> action)
{
    co_await Engine::NextFrame{};
    action();
}

// While an initializer is set, InitializeAssetManager calls it in place of MapLoader; setting an
// empty function brings MapLoader back.
void GameManager::SetAssetManagerInitializer(AssetManagerInitializer initializer)
{
    s_AssetManagerInitializer = std::move(initializer);
}

// ---- boot flow: steps ----------------------------------------------------------------------------

void GameManager::Bootflow_Start(BootType type, BootReason reason, bool badInstall)
{
    // Cleared first, so that HandleApplicationPaused does nothing until this boot has finished.
    BootflowComplete = false;
    sBOOTFLOW_TYPE = type;
    sBOOTFLOW_REASON_DESCRIPTION = reason;
    // Completions of the previous boot (posts, team creation, asset start-up) no longer count.
    ++m_BootGeneration;
    // Raising this counter makes the answer of a running asset start-up fail its comparison.
    // DownloadAssets compares it too, so loads begun by the earlier boot cannot complete this one.
    ++m_AssetStartupGeneration;
    m_AssetStartupRunning = false;
    m_BootProgress = BootProgress::None;
    // With the flag cleared, OnTeamCreated ignores a creation answer left over from the earlier
    // boot until this boot asks for a team itself.
    m_TeamCreationPending = false;
    m_BootPostsStarted = 0;
    m_BootPostsAtConsentRequest = 0;
    Log(std::string("Boot flow: start (") + BootTypeName(type) + ", " + BootReasonName(reason) +
        (badInstall ? ", new installation)" : ")"));

    // The measurer is replaced before the first ReportStep; otherwise that step would be counted
    // for the previous boot.
    s_BootflowMeasurer =
        std::make_unique<AnalyticsManager::BootflowMeasurer>(BootTypeName(type), BootReasonName(reason));
    GameDebug::RestartTime();
    ReportStep("Bootflow_Start");

    if (!m_ScriptsLoaded)
    {
        // Every step would call scripts that are not there: the player is told on the boot scene, and
        // the boot waits for the error to be dismissed (whose reboot comes back here).
        LoadSceneUnlessActive(BOOTFLOW_SCENE);
        EventManager::Raise(GameEvents::BootFlowStartEvent());
        CurrentBootFlowState(BootFlowState::TeamLoadFailed);
        ShowServerError(SCRIPTS_UNAVAILABLE, "the SDK's game scripts (code.vta) did not load");
        return;
    }

    // Three ways follow. A consent boot opens the consent scene and loads nothing until
    // OnGDPRContinue. A plain start shows the splash scene and loads at once. Other reasons, and a
    // bad installation, use the boot scene, but the bad installation must be replaced before
    // loading can begin.
    bool loadData = true;
    if (reason == BootReason::GDPR && !badInstall)
    {
        LoadSceneUnlessActive(GDPR_SCENE);
        loadData = false;
    }
    else if (reason != BootReason::MainStart || badInstall)
    {
        LoadSceneUnlessActive(BOOTFLOW_SCENE);
        loadData = !badInstall;
    }
    else
    {
        LoadSceneUnlessActive(SPLASH_SCENE);
    }

    // Raised before the loading below, so that listeners hear of the new boot ahead of its
    // results.
    EventManager::Raise(GameEvents::BootFlowStartEvent());

    // Drops what the earlier boot left in the SDK: team, tuning, documents and views. A bad
    // installation has to be named separately, because Reboot starts it as a cold boot. Clearing
    // the queue flag makes the loading steps initialise the command queue again.
    if (type == BootType::Reboot || badInstall)
    {
        sBulkCommandQueueInitialized = false;
        QSDK::Plugin::SetTeamId("");
        QSDK::Plugin::ClearTuningSignature();
        QSDK::Plugin::StrataBulkCommandQueue_ResetTuningOutOfSync();
        QSDK::Plugin::ClearCachedDocs();
        QSDK::Plugin::ClearCachedViews();
    }
    if (loadData)
        BootFlow_LoadData();
    if (badInstall)
    {
        QSDK::Plugin::CallQSDKFunction("StrataDeleteInstallation");
        // Set before the request, because the callback accepts an answer just in this state and
        // may be called within the request itself.
        CurrentBootFlowState(BootFlowState::CreatingInstallation);
        QSDK::Plugin::CreateInstallation(&GameManager::BootFlow_OnInstallCreatedCallback);
    }
}

void GameManager::OnGDPRContinue()
{
    // A press that arrives after the scene has changed would otherwise start a second load in the
    // middle of a boot.
    if (Engine::SceneManager::GetActiveScene().GetName() != GDPR_SCENE)
        return;
    // Held until BootFlow_TeamLoaded, which passes it to the script; at this point there may be no
    // team yet that could accept.
    sGDPRConfirmed = true;
    // A player with an installation has come here to confirm changed terms, so the existing data
    // is loaded. A new player gets an installation first.
    if (QSDK::Plugin::LoadInstallationId())
    {
        LoadSceneUnlessActive(BOOTFLOW_SCENE);
        BootFlow_LoadData();
    }
    else
    {
        BootFlow_CreateData();
    }
}

void GameManager::BootFlow_CreateData()
{
    ReportStep("BootFlow_CreateData");
    // The consent is done, so from here the boot counts as a plain start: the post made by
    // BootFlow_LoadData names "MainStart" as its reason, not "GDPR".
    sBOOTFLOW_REASON_DESCRIPTION = BootReason::MainStart;
    CurrentBootFlowState(BootFlowState::CreatingInstallation);
    QSDK::Plugin::CreateInstallation(&GameManager::BootFlow_OnInstallCreatedCallback);
    LoadSceneUnlessActive(SPLASH_SCENE);
}

void GameManager::BootFlow_OnInstallCreatedCallback(std::int32_t isSuccess, const char* installationId)
{
    GameManager* manager = Instance();
    if (manager == nullptr)
        return;
    // Takes one answer per creation. A success moves on to BootFlow_LoadData, which changes the
    // state, and a failure sets its own state, so a repeated or late answer ends here.
    if (manager->m_CurrentBootFlowState != BootFlowState::CreatingInstallation)
    {
        Engine::Debug::LogWarning(
            "BootFlow_OnInstallCreatedCallback: no installation is being created; ignored");
        return;
    }
    manager->ReportStep("BootFlow_OnInstallCreatedCallback");
    if (isSuccess != 0)
    {
        Log("Boot flow: installation " + Text(installationId));
        manager->BootFlow_LoadData();
        return;
    }
    manager->ShowServerError("", "");
    manager->CurrentBootFlowState(BootFlowState::CreateInstallationFailed);
}

void GameManager::BootFlow_LoadData()
{
    ReportStep("BootFlow_LoadData");
    const std::string teamId = QSDK::Plugin::GetTeamId();
    // The offline placeholder counts as having no team. Both cases take the creation path, whose
    // answer arrives in OnTeamCreated; an existing team continues with a boot post instead.
    if (teamId.empty() || teamId == OFFLINE_TEAM)
    {
        QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
        QSDK::Plugin::CallQSDKFunction("RetrieveViews");
        CurrentBootFlowState(BootFlowState::CreatingNewTeam);
        // Must be set before CreateTeam: an answer given within that call would otherwise be
        // ignored as already handled, and the boot would stay in CreatingNewTeam.
        m_TeamCreationPending = true;
        // The callback is overloaded, and the casts pick the version for each parameter: the
        // three-argument one carries the new team id, the two-argument one does not.
        QSDK::Plugin::CreateTeam(static_cast<QSDK::Plugin::CreateNewTeamCompleteCallbackType>(
                                     &GameManager::BootFlow_OnNewTeamCreated),
                                 static_cast<QSDK::Plugin::BlockingRequestCompleteCallbackType>(
                                     &GameManager::BootFlow_OnNewTeamCreated));
        return;
    }
    QSDK::Plugin::SetTeamId(teamId);
    QSDK::Plugin::CallQSDKFunction("LoadStrataTimeClientSide", true);
    QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
    QSDK::Plugin::CallQSDKFunction("RetrieveViews");
    QSDK::Plugin::CallQSDKFunction("RetrieveTeamDocs", teamId);
    QSDK::Plugin::CallQSDKFunction("BootFlow_LoadCode");
    // The queue is initialised here if the team document is already loaded. If not,
    // BootFlow_TeamLoaded does it later, and the flag keeps it from being done twice in one boot.
    if (QSDK::JSONNode::IsJSONDocRootLoaded(TEAM_DOC_TYPE, teamId))
    {
        QSDK::Plugin::StrataBulkCommandQueue_Initialize();
        sBulkCommandQueueInitialized = true;
    }
    QSDK::Plugin::StrataBulkCommandQueue_Pause(false);
    CurrentBootFlowState(BootFlowState::PostingFirstBulkCommand);
    // The final argument marks a boot post. Its answer goes to BootFlow_OnExistingTeamLoaded, and
    // it is counted so that OnBootPostCompleted can tell it from later ones.
    PostBulkCommandQueue(BootReasonName(sBOOTFLOW_REASON_DESCRIPTION), BootTypeName(sBOOTFLOW_TYPE), true);
}

void GameManager::BootFlow_OnNewTeamCreated(std::int32_t isSuccess, const char* apiError, const char* teamId)
{
    if (GameManager* manager = Instance())
    {
        if (isSuccess == 0)
            Engine::Debug::LogWarning("BootFlow_OnNewTeamCreated: " + Text(apiError));
        manager->OnTeamCreated(isSuccess != 0, Text(teamId));
    }
}

void GameManager::BootFlow_OnNewTeamCreated(std::int32_t isSuccess, const char* apiError)
{
    // This form of the answer has no team id. The empty text makes OnTeamCreated ask the SDK for
    // the current team.
    BootFlow_OnNewTeamCreated(isSuccess, apiError, "");
}

void GameManager::OnTeamCreated(bool success, const std::string& createdTeamId)
{
    // Both of the SDK's callbacks may arrive for one creation, the blocking-request one without a
    // team id: the first answer that completes the creation is the only one handled.
    if (!m_TeamCreationPending)
    {
        Log("BootFlow_OnNewTeamCreated: the team creation is already handled; ignored");
        return;
    }
    std::string teamId = createdTeamId;
    if (success && teamId.empty())
        teamId = QSDK::Plugin::GetTeamId();
    // The pending flag stays set here, so the other callback can still complete the creation with
    // a real id. Treating this as done would load a boot without a team.
    if (success && (teamId.empty() || teamId == OFFLINE_TEAM))
    {
        Log("BootFlow_OnNewTeamCreated: a success without a team id; waiting for the team");
        return;
    }
    m_TeamCreationPending = false;
    ReportStep("BootFlow_OnNewTeamCreated");
    if (!success)
    {
        ShowServerError("", "");
        CurrentBootFlowState(BootFlowState::CreateNewTeamFailed);
        return;
    }
    Log("Boot flow: new team " + teamId);
    // The order matters: BootFlow_TeamLoaded reads the team id back from the SDK and expects the
    // team's document to be loaded, so both the id and the documents have to be in place before it
    // runs.
    QSDK::Plugin::AddKeychainTeamId(teamId);
    QSDK::Plugin::SetTeamId(teamId);
    QSDK::Plugin::StrataTimeManagerSave();
    QSDK::Plugin::CallQSDKFunction("SaveStrataTimeClientSide");
    QSDK::Plugin::CallQSDKFunction("RetrieveTeamDocs", teamId);
    // Loading the team calls into scripts, which may start another boot before returning. The
    // comparison then fails, and the first post of the replaced boot is left out.
    const std::uint64_t generation = m_BootGeneration;
    BootFlow_TeamLoaded();
    if (generation == m_BootGeneration)
        QSDK::Plugin::StrataBulkCommandQueue_PostCommands("FirstPost", "", nullptr);
}

void GameManager::PostBulkCommandQueue(const std::string& reason, const std::string& session,
                                       std::function<void(bool)> onCompleted)
{
    // Answers carry no mark of their post, so actions are matched by order: the oldest entry
    // belongs to the next answer. The entry goes in before the post, as the answer may come within
    // the call.
    m_PendingPostCompletions.push_back(std::move(onCompleted));
    QSDK::Plugin::StrataBulkCommandQueue_PostCommands(reason, session, &GameManager::OnPostBulkCommandQueueCompleted);
}

void GameManager::PostBulkCommandQueue(const std::string& reason, const std::string& session, bool isBoot)
{
    // A boot post is counted, not queued, because its answer goes to another callback. An ordinary
    // post without an action still adds an empty entry; if it did not, its answer would take the
    // action of the post after it.
    if (isBoot)
        ++m_BootPostsStarted;
    else
        m_PendingPostCompletions.emplace_back();
    QSDK::Plugin::StrataBulkCommandQueue_PostCommands(reason, session,
                                                      isBoot ? &GameManager::BootFlow_OnExistingTeamLoaded
                                                             : &GameManager::OnPostBulkCommandQueueCompleted);
}

void GameManager::BootFlow_OnExistingTeamLoaded(std::int32_t isSuccess, const char* apiError)
{
    if (GameManager* manager = Instance())
    {
        if (!IsApiSuccess(isSuccess, apiError))
            Engine::Debug::LogWarning("BootFlow_OnExistingTeamLoaded: the boot post failed: " +
                                      Text(apiError));
        // The result goes to the instance, which decides by the boot's progress what the answer
        // means.
        manager->OnBootPostCompleted(IsApiSuccess(isSuccess, apiError), Text(apiError));
    }
}

void GameManager::OnBootPostCompleted(bool success, const std::string&)
{
    ReportStep("BootFlow_OnExistingTeamLoaded");
    // The same callback serves each boot post, so its meaning depends on how far the boot has
    // come: the first success loads the team, one during the consent may reveal a stuck boot, and
    // one after it may release a held command queue.
    switch (m_BootProgress)
    {
    case BootProgress::None:
        if (success)
        {
            QSDK::Plugin::CallQSDKFunction("SaveStrataTimeClientSide");
            BootFlow_TeamLoaded();
        }
        else
        {
            ShowServerError("", "");
            CurrentBootFlowState(BootFlowState::PostFirstBulkCommandFailed);
        }
        return;
    case BootProgress::ConsentRequested:
        // BootFlow_TeamLoaded noted how many boot posts had been started. With 1 noted and 1
        // started, this is a repeated answer to the first post and passes on; once a second has
        // been started, 2 > 1 and the branch is taken.
        if (m_BootPostsStarted > m_BootPostsAtConsentRequest)
        {
            // A post started after the consent was handed over has come back, and the script has
            // still not answered it: the boot is stuck at its consent. A reboot starts it over
            // rather than a second consent within this boot.
            if (success)
            {
                Engine::Debug::LogError("Boot flow: the script never answered the privacy consent");
                CurrentBootFlowState(BootFlowState::TeamLoadFailed);
            }
            else
            {
                ShowServerError("", "");
                CurrentBootFlowState(BootFlowState::PostFirstBulkCommandFailed);
            }
            return;
        }
        // A second completion of a post that was already answered: handled once.
        if (success)
            QSDK::Plugin::CallQSDKFunction("SaveStrataTimeClientSide");
        Log("BootFlow_OnExistingTeamLoaded: the team is already loaded; the post only saved the time");
        return;
    case BootProgress::PrivacyAccepted:
        if (!success)
        {
            ShowServerError("", "");
            CurrentBootFlowState(BootFlowState::PostFirstBulkCommandFailed);
            return;
        }
        QSDK::Plugin::CallQSDKFunction("SaveStrataTimeClientSide");
        // In this state CheckQueueAndContinue had stopped the boot over commands of an older
        // version. The post may have sent them, so the queue is examined again, and the boot goes
        // on if none are left.
        if (m_CurrentBootFlowState == BootFlowState::StrataBulkCommandQueueContainsOldVersionCommands)
            CheckQueueAndContinue();
        else
            Log("BootFlow_OnExistingTeamLoaded: the team is already loaded; the post only saved the time");
        return;
    }
}

void GameManager::OnPostBulkCommandQueueCompleted(std::int32_t isSuccess, const char* apiError)
{
    GameManager* manager = Instance();
    if (manager == nullptr)
        return;
    std::function<void(bool)> onCompleted;
    // An answer with no entry waiting is still handled for its result; there is just no action to
    // run.
    if (!manager->m_PendingPostCompletions.empty())
    {
        // The entry is taken out before the action runs, so an action that posts again adds its
        // own entry behind those still waiting.
        onCompleted = std::move(manager->m_PendingPostCompletions.front());
        manager->m_PendingPostCompletions.pop_front();
    }
    const bool success = IsApiSuccess(isSuccess, apiError);
    if (success)
        QSDK::Plugin::CallQSDKFunction("SaveStrataTimeClientSide");
    else
    {
        Engine::Debug::LogWarning("OnPostBulkCommandQueueCompleted: the post failed: " + Text(apiError));
        manager->ShowServerError("", "");
    }
    // The action runs on failure too, with false and after the error has been raised. The event
    // that follows is raised for a success alone.
    if (onCompleted)
        onCompleted(success);
    if (success)
        EventManager::Raise(GameEvents::PostBulkCommandCompleted());
}

void GameManager::BootFlow_TeamLoaded()
{
    ReportStep("BootFlow_TeamLoaded");
    const std::string teamId = QSDK::Plugin::GetTeamId();
    QSDK::Plugin::CallQSDKFunction("LoadStrataTimeClientSide", false);
    // Without the document there is nothing to read the team from, so the boot ends in
    // TeamLoadFailed before mLoadedTeamId changes and before the consent is requested.
    if (!QSDK::JSONNode::IsJSONDocRootLoaded(TEAM_DOC_TYPE, teamId))
    {
        Engine::Debug::LogWarning("Boot flow: the \"Team\" document of team \"" + teamId + "\" did not load");
        CurrentBootFlowState(BootFlowState::TeamLoadFailed);
        return;
    }
    QSDK::Plugin::CallQSDKFunction("BootFlow_LoadCode");
    if (!sBulkCommandQueueInitialized)
    {
        QSDK::Plugin::StrataBulkCommandQueue_Initialize();
        sBulkCommandQueueInitialized = true;
    }
    // From here GetTeamDoc, and with it PublishedTeamDoc, reads this team's document.
    mLoadedTeamId = teamId;
    Log("Boot flow: team " + teamId + " loaded");
    // Set before the call: the script may accept within it.
    m_BootProgress = BootProgress::ConsentRequested;
    // The snapshot OnBootPostCompleted compares with: boot posts started after this point push the
    // count above it.
    m_BootPostsAtConsentRequest = m_BootPostsStarted;
    // The confirmation is taken and cleared before the call, so one press of Continue is reported
    // once and does not pass for a consent in a later boot.
    const bool confirmed = sGDPRConfirmed;
    sGDPRConfirmed = false;
    QSDK::Plugin::CallQSDKFunction("AcceptPrivacy", confirmed);
}

void GameManager::BootFlow_PrivacyPolicyAccepted()
{
    // Accepts one consent per boot and drops a second. It also drops one that arrives after
    // Bootflow_Start has set the progress back to None.
    if (m_BootProgress != BootProgress::ConsentRequested)
    {
        Engine::Debug::LogWarning(
            "BootFlow_PrivacyPolicyAccepted: no consent is awaited in this boot; ignored");
        return;
    }
    // Changed before the steps below, so that a second acceptance arriving meanwhile is refused
    // and boot posts are judged by the rules for an accepted consent.
    m_BootProgress = BootProgress::PrivacyAccepted;
    ReportStep("BootFlow_PrivacyPolicyAccepted");

    Vantor::AppTrackingTransparency::RegisterAppForAdNetworkAttribution();
    AdManager::ShowDeviceTrackingPrompt();
    // The status is read after the tracking prompt has been requested, and counts as enabled just
    // for AUTHORIZED; an undecided or refused status gives false.
    FBAdTrackingWrapper::AdvertiserTrackingEnabled(
        Vantor::AppTrackingTransparency::TrackingAuthorizationStatus() ==
        Vantor::AppTrackingTransparency::AuthorizationStatus::AUTHORIZED);
    FBAdTrackingWrapper::HandleFacebookTracking();
    if (SingularManager* attribution = SingularManager::Instance())
        attribution->SetGDPRStatus(true);

    // The map loader switches it on again once the first map has loaded.
    Engine::GarbageCollector::SetMode(Engine::GarbageCollector::Mode::Disabled);

    SetCypheredTeamID();
    // Analytics starts here, after the acceptance, and the events waiting in LogWhenReady are
    // released once its start-up has answered.
    InitializeFirebase();
    QSDK::Plugin::CallQSDKFunction("CommandOnApplicationBooted");
    QSDK::Plugin::StrataBulkCommandQueue_SetNetworkPaused(false);
    CheckQueueAndContinue();
}

void GameManager::CheckQueueAndContinue()
{
    // Commands of an older version hold the boot in this state. It leaves when a later successful
    // boot post brings OnBootPostCompleted back here and the queue no longer contains them.
    if (QSDK::Plugin::StrataBulkCommandQueue_ContainsOldVersionCommands())
    {
        CurrentBootFlowState(BootFlowState::StrataBulkCommandQueueContainsOldVersionCommands);
        return;
    }
    QSDK::Plugin::StrataBulkCommandQueue_SetNetworkPaused(false);
    // Asset bundles are always on: the boot scene starts the asset and manager start-up.
    CurrentBootFlowState(BootFlowState::DownloadAssetBundles);
}

void GameManager::SetCypheredTeamID()
{
    mCipheredTeamId = QSDK::Plugin::CallQSDKFunction("GetCipheredTeamID").GetString();
}

void GameManager::InitializeAssetManager()
{
    ReportStep("BootFlow_InitializeAssetManager");
    CurrentBootFlowState(BootFlowState::DownloadAssetBundles);
    // The new number marks this start-up. An answer that carries an earlier one is ignored,
    // whether a reboot or another call of this method replaced it.
    const std::uint64_t generation = ++m_AssetStartupGeneration;
    m_AssetStartupRunning = true;

    AssetStartupRequest request{MapsTuning::CurrentMapDataID(), MapsTuning::CurrentMapTuningID(),
                                MapsTuning::CurrentMapSceneID(), true};
    // The answers may come after the manager is gone, so the callbacks hold a weak reference and
    // test it before use.
    Engine::WeakRef<GameManager> self(this);
    AssetStartupComplete complete = [self, generation](bool success, const std::string& error)
    {
        GameManager* manager = self.Get();
        if (manager == nullptr || manager->m_AssetStartupGeneration != generation)
        {
            Engine::Debug::LogWarning(
                "BootFlow_AssetBundlesComplete: an answer of a superseded start-up; ignored");
            return;
        }
        // An answer given while this method is still running is put aside: acting on it now would
        // load assets and finish the boot before the managers have been initialised.
        if (manager->m_InAssetStartupCall)
        {
            manager->m_EarlyAssetAnswer = std::make_pair(success, error);
            return;
        }
        manager->BootFlow_AssetBundlesComplete(success, error);
    };
    AssetDownloadStarted downloadStarted = [self](std::shared_ptr<::BundleRequest> bundleRequest)
    {
        if (GameManager* manager = self.Get())
            manager->BootFlow_DownloadStarted(std::move(bundleRequest));
    };

    // The flag covers the initializer and the manager start-up together, so an answer from within
    // either one is kept until both have returned.
    m_InAssetStartupCall = true;
    m_EarlyAssetAnswer.reset();
    if (s_AssetManagerInitializer)
        s_AssetManagerInitializer(request, complete, downloadStarted);
    else
        MapLoader::InitializeAssetManager(request.MapDataID, request.MapTuningID, request.MapSceneID,
                                          request.IncludeStationIcons, complete, downloadStarted);
    // The managers start without waiting for the bundles, so the download and this work overlap.
    RunAssetStartupSteps();
    m_InAssetStartupCall = false;
    // The steps above may themselves have started a new boot. The stored answer then belongs to an
    // outdated number and is not used.
    if (m_EarlyAssetAnswer && generation == m_AssetStartupGeneration)
    {
        // Copied out before the reset, which destroys the stored pair.
        const auto answer = *m_EarlyAssetAnswer;
        m_EarlyAssetAnswer.reset();
        BootFlow_AssetBundlesComplete(answer.first, answer.second);
    }
}

void GameManager::RunAssetStartupSteps()
{
    AnalyticsManager::Initialize();

    QSDK::JSONNode isNewGame = GetTeamDoc().Get("IsNewGame");
    // A team document without the entry counts as a new game, so a freshly created team takes the
    // new-game path; an entry of false makes it a returning player.
    IsNewGame = isNewGame.IsValid() ? isNewGame.GetBool() : true;
    bool rollback = false;
    if (IsNewGame)
    {
        QSDK::Plugin::CallQSDKFunction("CommandNewGame", StandardTimeZoneOffsetHours());
        AnalyticsManager::FTUEStart(TutorialManager::TutorialLabel());
    }
    else
    {
        // Asked for a returning player alone. A rollback is remembered until the end of this
        // method, where it suppresses the offline earnings.
        rollback = TutorialManager::CheckRollback();
    }

    // Both are asked before either map is left: a map that is an expired event and an expired
    // challenge is left as both, whatever the first leave changes on the script's side.
    const bool expiredEvent = MapsTuning::CurrentMapIsExpiredEvent();
    const bool expiredChallenge = MapsTuning::CurrentMapIsExpiredChallenge();
    // Expired maps are left before the managers start, so that MapsTuning.SetCurrentMap at the
    // head of the table runs after the script has changed maps.
    if (expiredEvent)
    {
        AnalyticsManager::OnSwitchMap(MapsTuning::CurrentMapDataID(), MapsTuning::LastNonEventMapDataID());
        QSDK::Plugin::CallQSDKFunction("CommandLeaveExpiredEvent");
    }
    if (expiredChallenge)
    {
        AnalyticsManager::OnSwitchMap(MapsTuning::CurrentMapDataID(), MapsTuning::LastNonEventMapDataID());
        QSDK::Plugin::CallQSDKFunction("CommandLeaveExpiredChallenge");
    }

    std::string started;
    // The names are gathered for a single log line, which is written after the loop. If a manager
    // stops the start-up by throwing, that line is missing.
    for (const ManagerStartup& manager : MANAGER_STARTUP)
    {
        manager.Initialize();
        started += (started.empty() ? "" : ", ") + std::string(manager.Name);
    }
    Log("Boot flow: managers initialised: " + started);

    if (QSDK::Plugin::CallQSDKFunction("IsPendingOptimisticRewards").GetBool())
        QSDK::Plugin::CallQSDKFunction("CommandRewardPendingOptimisticReward");
    // A new game has no earlier session to be paid for, and after a rollback the earnings are left
    // out too. This follows the manager table, so the managers are up when the script works them
    // out.
    if (!IsNewGame && !rollback)
        QSDK::Plugin::CallQSDKFunction("CommandSetOfflineEarnings");
}

void GameManager::BootFlow_DownloadStarted(std::shared_ptr<::BundleRequest> request)
{
    EventManager::Raise(GameEvents::DownloadedStarted(std::move(request)));
}

void GameManager::BootFlow_AssetBundlesComplete(bool success, const std::string& error)
{
    if (!success)
    {
        // On success the flag stays set, because the start-up is still running: the asset loads
        // follow, and BootFlow_PostAssetBundlesDownloaded clears it.
        m_AssetStartupRunning = false;
        CurrentBootFlowState(BootFlowState::DownloadAssetBundelsFailed);
        ShowServerError(DLC_FAILURE, error);
        return;
    }
    BootFlow_DownloadAssets();
}

void GameManager::BootFlow_DownloadAssets()
{
    // The current number is handed over by value, so the coroutine can tell after its waits
    // whether it still belongs to the running start-up.
    StartCoroutine(DownloadAssets(m_AssetStartupGeneration));
}

Engine::Coroutine GameManager::DownloadAssets(std::uint64_t generation)
{
    // The loads run one after another, each waiting for the one before it. They are not cut short
    // by a reboot; the comparison at the end just keeps an outdated run from completing the newer
    // boot.
    co_await SalesOffersManager::LoadAssets();
    co_await BoostManager::LoadAssets();
    co_await AdManager::LoadAssets();
    co_await TipsManager::LoadAssets();
    co_await ActsManager::LoadAssets();
    if (generation == m_AssetStartupGeneration)
        BootFlow_PostAssetBundlesDownloaded();
}

void GameManager::BootFlow_PostAssetBundlesDownloaded()
{
    ReportStep("BootFlow_PostAssetBundlesDownloaded");
    m_AssetStartupRunning = false;
    CurrentBootFlowState(BootFlowState::TeamLoaded);
    // Listeners depend on which event is raised: FacebookManager connects the account on the cold
    // one and stays idle after a reboot. PostColdBootCompleteEvent comes second, for work that
    // needs the listeners of the first to have run.
    if (sBOOTFLOW_TYPE == BootType::Cold)
    {
        // Once per process, with the team loaded: the games service's silent sign-in.
        GooglePlayManager::Start();
        EventManager::Raise(GameEvents::ColdBootCompleteEvent());
        EventManager::Raise(GameEvents::PostColdBootCompleteEvent());
    }
    else
    {
        EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    }
    // The notifications fetch their texts through the given function, so this class passes them
    // the localisation instead of finished strings.
    Vantor::LocalNotifications::LocalNotificationManager::Initialize([](const std::string& id)
                                                                     { return LocalizationManager::Get(id); },
                                                                     LocalNotificationListeners::Listeners());
    if (IsNewGame)
        ActsManager::SendAnalytics();
    QSDK::Plugin::CallQSDKFunction("CommandPostBoot");
    ReportStep("BootFlow_Complete");
    // Set at the end, since it opens HandleApplicationPaused: an earlier pause or resume would
    // send commands into an unfinished boot.
    BootflowComplete = true;
    Log(std::string("Boot flow: ") + (sBOOTFLOW_TYPE == BootType::Cold ? "cold" : "warm") +
        " boot complete (team " + mLoadedTeamId + (IsNewGame ? ", new game)" : ")"));
}

void GameManager::Reboot(BootReason reason, bool delay)
{
    // The delayed form calls this method again in the next frame with the flag off, so the caller
    // can return before its scene is replaced.
    if (delay)
    {
        StartCoroutine(RunDelayed([this, reason] { Reboot(reason, false); }));
        return;
    }
    // A bad installation runs as a cold start with the third argument set, which makes
    // Bootflow_Start delete the installation and create another. Other reasons keep the
    // installation and run as a reboot.
    if (reason == BootReason::BadInstall)
        Bootflow_Start(BootType::Cold, BootReason::MainStart, true);
    else
        Bootflow_Start(BootType::Reboot, reason, false);
}

// ---- server errors -------------------------------------------------------------------------------

void GameManager::ShowServerError(const std::string& error, const std::string& message)
{
    // Changed terms are no error for the player to dismiss: no error scene opens, and the boot
    // restarts at the consent scene.
    if (error == PRIVACY_UPDATED)
    {
        // Has to be set before the restart, because the consent scene reads and clears it when it
        // starts.
        GDPRSceneController::s_UpdateFlag = true;
        // A shown error would otherwise stay marked as shown over the consent scene and hold the
        // next boot scene forever.
        if (ServerErrorShown)
            HideServerError();
        Bootflow_Start(BootType::Reboot, BootReason::GDPR, false);
        return;
    }
    // The first error stays until HideServerError. Later ones are dropped before the flags below
    // are touched, so those keep describing the error on screen.
    if (ServerErrorShown)
    {
        Log("ShowServerError: an error is already shown; \"" + error + "\" dropped");
        return;
    }
    // Each flag is worked out anew, so none is left over from an earlier error. The empty error
    // that failed boot steps pass normally matches none of them and leads to the general message.
    IsBadConnectionError = error == BAD_CONNECTION;
    IsForceUpgradeError = error == UPGRADE;
    IsDLCFailureError = error == DLC_FAILURE;
    IsBadInstallError = error == BAD_INSTALL;
    IsMaintenanceError = error == MAINTENANCE;

    // Taken before the restart below, which may change the active scene; the splash test further
    // down needs the scene in which the error arose.
    const std::string activeScene = Engine::SceneManager::GetActiveScene().GetName();
    // An error during play first sends the game back to the boot scene, so that it does not appear
    // over a running map.
    if (activeScene != BOOTFLOW_SCENE && activeScene != SPLASH_SCENE)
        Bootflow_Start(BootType::Reboot, BootReason::StrataError, false);
    // The restarted boot may have shown an error of its own.
    if (ServerErrorShown)
        return;
    // On the splash scene the flags above are set but no error scene is opened and
    // ServerErrorShown stays false, so a later error can still be shown.
    if (activeScene == SPLASH_SCENE)
    {
        Log("ShowServerError: \"" + error + "\" on the splash scene; the boot scene handles the failure");
        return;
    }
    // The detailed text goes into ErrorMessage on development servers alone;
    // LastServerErrorMessage keeps it for other builds as well.
    if (vantor::game::BuildConfig::IsDevServer())
        ErrorMessage = message;
    LastServerError = error;
    LastServerErrorMessage = message;
    ServerErrorShown = true;
    Log("ShowServerError: \"" + error + "\"");
    // Loaded additively, so the boot scene stays underneath and is there again when
    // HideServerError unloads this one.
    Engine::SceneManager::LoadScene(SERVER_ERROR_SCENE, Engine::LoadSceneMode::Additive);
}

void GameManager::ShowDelayedServerError(const std::string& error, const std::string& message)
{
    // Both texts are copied into the action, since the caller's strings may be gone by the next
    // frame.
    StartCoroutine(RunDelayed([this, error, message] { ShowServerError(error, message); }));
}

void GameManager::HideServerError()
{
    ServerErrorShown = false;
    // The error may be marked as shown while its scene is not loaded, and there is then nothing to
    // unload.
    if (Engine::SceneManager::GetSceneByName(SERVER_ERROR_SCENE).IsValid())
        Engine::SceneManager::UnloadSceneAsync(SERVER_ERROR_SCENE);
}

// ---- pause, resume and quit ----------------------------------------------------------------------

void GameManager::OnApplicationFocus(bool hasFocus)
{
    const float now = Engine::Time::GetRealtimeSinceStartup();
    // This is the time spent in the state that just ended. Focus lost at 100 s and regained at 400
    // s gives 300 with the regained focus, which is how long the player was away.
    const float since = now - focusStateChangeAtTime;
    focusStateChangeAtTime = now;
    EventManager::Raise(GameEvents::ApplicationFocused(hasFocus, since));
}

void GameManager::OnApplicationPause(bool paused)
{
    const float now = Engine::Time::GetRealtimeSinceStartup();
    // Pauses have their own clock, so a focus change between two pause changes does not shorten
    // the time measured here.
    const float since = now - pauseStateChangeAtTime;
    pauseStateChangeAtTime = now;
    EventManager::Raise(GameEvents::ApplicationPaused(paused, since));
}

void GameManager::OnApplicationQuit()
{
    ApplicationQuitting = true;
}

void GameManager::OnApplicationFocussed(const GameEvents::ApplicationFocused& e)
{
    // Losing the focus is treated as a pause and regaining it as a resume, hence the negation.
    HandleApplicationPaused(!e.focused, e.timeSinceStateChange);
}

void GameManager::OnApplicationPaused(const GameEvents::ApplicationPaused& e)
{
    HandleApplicationPaused(e.paused, e.timeSinceStateChange);
}

void GameManager::HandleApplicationPaused(bool paused, float timeDelta)
{
    // A running or failed boot is left to itself; a resume in the middle of it would otherwise
    // restart it or post commands too early.
    if (!BootflowComplete)
        return;
    if (paused)
    {
        // An advertisement or a purchase takes the focus away although the player has not left, so
        // the script is not told of a close.
        if (!OfflineAdStarted && !PurchaseStarted)
            QSDK::Plugin::CallQSDKFunction("CommandOnApplicationSoftClose");
        return;
    }
    // The length of the absence decides between three answers: a full reboot above this limit, a
    // post and offline earnings above the resume limit, and just a batch update below that. Both
    // limits are exclusive, so an absence of exactly the reboot time still resumes.
    if (timeDelta > m_BootFlow_RebootInactiveTime)
    {
        Bootflow_Start(BootType::Reboot, BootReason::ApplicationBecameActive, false);
        return;
    }
    QSDK::Plugin::CallQSDKFunction("RequestBatchUpdate");
    if (timeDelta <= m_BootFlow_ResumePostTime)
        return;
    // Posted before the advertisement and purchase test, so the queued commands go out in those
    // cases too. The false marks it as an ordinary post with no action.
    PostBulkCommandQueue("ApplicationBecameActive", "Warm", false);
    if (OfflineAdStarted || PurchaseStarted)
        return;
    // Waits a frame before the earnings and the popups. The earnings are set first, so that the
    // popup check finds them; without a map loader the check is left out.
    StartCoroutine(RunDelayed(
        []
        {
            QSDK::Plugin::CallQSDKFunction("CommandSetOfflineEarnings");
            if (MapLoader* loader = MapLoader::Instance())
                loader->CheckForMapPopups(false, false, false);
        }));
}

// ---- team recovery -------------------------------------------------------------------------------

void GameManager::GetLinkedTeams(const std::string& googleGameServicesId, const std::string& facebookId,
                                 const std::string& gameCenterId, LinkedTeamsCallback callback)
{
    // The parameters are matched by position, so the three ids at the end must stay in this order:
    // Google, Facebook, Game Center.
    QSDKStrataRequest::Call(
        "GetLinkedTeams",
        [callback = std::move(callback)](bool success, QSDK::JSONNode response, const std::string&)
        {
            std::vector<LinkedTeam> teams;
            if (success && response != nullptr)
            {
                QSDK::JSONNode list = response.Get("LinkedTeams");
                // An answer whose list is missing or not an array counts as zero teams, not as a
                // failure: the caller then gets true with an empty list.
                const std::int64_t count = list.IsArray() ? list.GetChildCount() : 0;
                std::string ids;
                for (std::int64_t i = 0; i < count; ++i)
                {
                    QSDK::JSONNode item = list.Get(i);
                    LinkedTeam team;
                    // Each field is tested for its type before it is read. A missing or mistyped
                    // one falls back to the empty text or zero, so one damaged entry does not cost
                    // the rest of the list.
                    team.id = item.Get(LinkedTeam::ID_KEY).IsString()
                                  ? item.Get(LinkedTeam::ID_KEY).GetString()
                                  : "";
                    team.lastUsed = item.Get(LinkedTeam::LAST_USED_KEY).IsNumber()
                                        ? item.Get(LinkedTeam::LAST_USED_KEY).GetDouble()
                                        : 0.0;
                    team.created = item.Get(LinkedTeam::CREATED_KEY).IsNumber()
                                       ? item.Get(LinkedTeam::CREATED_KEY).GetDouble()
                                       : 0.0;
                    team.code = item.Get(LinkedTeam::CODE_KEY).IsString()
                                    ? item.Get(LinkedTeam::CODE_KEY).GetString()
                                    : "";
                    team.vip = item.Get(LinkedTeam::VIP_KEY).IsString()
                                   ? item.Get(LinkedTeam::VIP_KEY).GetString()
                                   : "";
                    team.level = item.Get(LinkedTeam::LEVEL_KEY).IsNumber()
                                     ? item.Get(LinkedTeam::LEVEL_KEY).GetLong()
                                     : 0;
                    team.name = item.Get(LinkedTeam::NAME_KEY).IsString()
                                    ? item.Get(LinkedTeam::NAME_KEY).GetString()
                                    : "";
                    ids += (ids.empty() ? "" : ", ") + team.id;
                    teams.push_back(std::move(team));
                }
                // The answer carries each team's private recovery code: only the ids are logged.
                Log("GetLinkedTeams: " + std::to_string(count) + " linked teams [" + ids + "]");
            }
            // Called after a failure as well, with false and an empty list, so a waiting screen
            // can go on.
            if (callback)
                callback(success, teams);
        },
        {QSDK::Param(googleGameServicesId), QSDK::Param(facebookId), QSDK::Param(gameCenterId)});
}

void GameManager::RecoverTeamByPrivateCode(const std::string& privateCode, std::function<void(bool)> callback)
{
    QSDKStrataRequest::Call(
        "RecoverTeamByPrivateCode",
        [callback = std::move(callback)](bool success, QSDK::JSONNode response, const std::string&)
        {
            std::string teamId;
            // The request can succeed and still name no team. The id then stays empty, the script
            // is not told, and the caller gets false.
            if (success && response != nullptr && response.Get("TeamID").IsString())
                teamId = response.Get("TeamID").GetString();
            if (!teamId.empty())
            {
                Log("RecoverTeamByPrivateCode: the device's team is now " + teamId);
                // The script learns of the new team before the callback runs, so a caller that
                // reboots from there does so with the recovery already handed over.
                QSDK::Plugin::CallQSDKFunction("OnRecoverTeamByPrivateCode", teamId);
            }
            if (callback)
                callback(success && !teamId.empty());
        },
        {QSDK::Param(privateCode)});
}
