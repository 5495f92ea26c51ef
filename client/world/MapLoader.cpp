/*
 * Loads the current map at boot and switches between maps, events and challenge runs behind a
 * loading overlay. Start runs BootLoad; the SwitchTo methods find the target's scene, ask about a
 * download where needed and reach SwitchMaps through StartSwitch. Both routines fetch bundles,
 * load icons and models, load the scene, wait until the named locks are released and then see to
 * the popup checks. They share the busy flag, which keeps a switch from starting during another
 * load, and the overlay's canvas and screen. Many other systems are reached through one
 * replaceable table of services.
 */
#include "world/MapLoader.h"

#include "audio/AudioManagerBehaviour.h"
#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/Inventory.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "economy/GoldDropManager.h"
#include "events/EventsManager.h"
#include "goals/ActsManager.h"
#include "goals/ChallengesManager.h"
#include "goals/GameStatsManager.h"
#include "goals/QuestManager.h"
#include "hud/NewMapReward.h"
#include "offers/PiggyBankManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "tutorials/LoadingScreenTipsToaster.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "world/AssetManager.h"
#include "world/CustomEventMapData.h"
#include "world/DownloadProgress.h"
#include "world/MapStationIconsLookup.h"
#include "world/PrefabAssetLookup.h"
#include "world/SpriteLookupAssetLookup.h"

#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/GarbageCollector.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/CanvasGroup.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace
{
const GameDebug::CustomLogger& Logger()
{
    static const GameDebug::CustomLogger logger("MapLoader");
    return logger;
}

// A missing or non-text value becomes the empty string, which the callers treat as "not given".
std::string TextOf(const QSDK::JSONNode& node)
{
    return node.IsString() ? node.GetString() : std::string();
}

// A node that is not an array gives an empty list, and items that are not text are dropped, so the
// result can be shorter than the array and its indices need not match.
std::vector<std::string> TextsOf(const QSDK::JSONNode& node)
{
    std::vector<std::string> texts;
    if (!node.IsArray())
        return texts;
    const std::int64_t count = node.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
        if (QSDK::JSONNode item = node.Get(i); item.IsString())
            texts.push_back(item.GetString());
    return texts;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The model templates at these paths (an asset key "Assets/SimResources/" + prefix + path +
// ".prefab" each); one that fails to load is kept as nothing.
MapLoader::ModelList LoadModels(const std::vector<std::string>& paths, const std::string& prefix)
{
    MapLoader::ModelList models;
    AssetManager* assets = AssetManager::Instance();
    for (const std::string& path : paths)
    {
        Engine::GameObject* model =
            assets != nullptr ? assets->Load<Engine::GameObject>(std::string(MapLoader::SIM_RESOURCES) +
                                                                 prefix + path + MapLoader::DOT_PREFAB)
                              : nullptr;
        // One entry per path and in the order of the paths, even without an asset manager; readers
        // of the list must expect empty references.
        models.emplace_back(model);
    }
    return models;
}

// Resets the loader's busy flag when a load routine ends, however it ends.
struct BusyScope
{
    explicit BusyScope(std::function<void()> release) : m_Release(std::move(release)) {}
    // A copy would run the release a second time, and could clear the flag while the load still
    // runs.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    // The scope lives in the coroutine's frame, so this runs at the end of the body, at an early
    // co_return, after an exception, and also when a suspended routine is destroyed.
    ~BusyScope()
    {
        if (m_Release)
            m_Release();
    }
    std::function<void()> m_Release;
};
} // namespace

// ---- services -------------------------------------------------------------------------------------

MapLoader::Services MapLoader::DefaultServices()
{
    // Each entry looks up its manager or screen when it is called, not when the table is built, so
    // the table can be made before those objects exist. An entry can be replaced to change what
    // the loader reaches without changing the loader.
    Services services;
    services.ShowConfirmPopup = [](const std::string& title, const std::string& body,
                                   const std::string& continueText, const std::string& cancelText,
                                   std::function<void(bool)> onChoice)
    {
        if (ScreenManager* screens = ScreenManager::Instance())
        {
            screens->ShowConfirmPopup(title, body, continueText, cancelText, std::move(onChoice), false);
            return;
        }
        // Without a screen manager nobody can answer, so the choice is reported as a refusal; the
        // caller still gets its one answer.
        Logger().LogWarning("No popup can ask \"" + title + "\"; the download is not started");
        if (onChoice)
            onChoice(false);
    };
    services.ShowOkPopup = [](const std::string& title, const std::string& body)
    {
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowOkPopup(title, body, nullptr, false);
        else
            Logger().LogWarning("No popup can show \"" + title + "\": " + body);
    };
    services.PushOfflineEarnings = []
    {
        ScreenManager* screens = ScreenManager::Instance();
        const MapLoader* loader = Instance();
        ScreenIDObject* screen = loader != nullptr ? loader->m_OfflineEarnings.Get() : nullptr;
        if (screens != nullptr && screen != nullptr)
            screens->PushNewFullScreen(screen, false);
        else
            Logger().LogWarning("No offline-earnings screen can be shown");
    };
    // The result tells SwitchMaps who runs the popup checks. True means that the screen was shown
    // and onClose will run them; false means that onClose was dropped and the caller has to run
    // them itself.
    services.ShowNewMapReward = [](std::function<void()> onClose)
    {
        const MapLoader* loader = Instance();
        ScreenIDObject* screen = loader != nullptr ? loader->m_NewMapReward.Get() : nullptr;
        if (screen == nullptr)
            return false;
        screen->Show(ScreenInitInfo{std::move(onClose)});
        return true;
    };
    services.NewMapRewardPostLoadScreen = []
    {
        const MapLoader* loader = Instance();
        ScreenIDObject* screen = loader != nullptr ? loader->m_NewMapReward.Get() : nullptr;
        if (NewMapReward* reward = screen != nullptr ? screen->GetScreen<NewMapReward>() : nullptr)
            reward->PostLoadScreen();
    };
    services.TryShowLocalNotificationPrompt = [](const std::string& notificationID)
    {
        ScreenManager* screens = ScreenManager::Instance();
        return screens != nullptr && screens->TryShowLocalNotificationPrompt(notificationID);
    };
    services.RefreshLoadingTip = [] { LoadingScreenTipsToaster::LoadScreenRefresh(); };
    services.StopGameplayAudio = [] { AudioManagerBehaviour::StopGameplayAudio(); };
    services.OnSwitchMap = [](const std::string& mapFrom, const std::string& mapTo)
    { AnalyticsManager::OnSwitchMap(mapFrom, mapTo); };
    // SendSwitchAnalytics calls this entry and the next without testing them, so the default is an
    // empty body rather than no function.
    services.MapUnlocked = [](const std::string&) {};
    services.OnSwitchToEventMap = [](const std::string&, const std::string&) {};
    services.GetEventTuningNode = [](const std::string& eventKey)
    { return EventsManager::GetEventTuningNode(eventKey); };
    services.GetAllParticipatingEventKeys = [] { return EventsManager::GetAllParticipatingEventKeys(); };
    services.IsFirstTimeUserEvent = [](const std::string& eventKey)
    { return EventsManager::IsFirstTimeUserEvent(eventKey); };
    services.AreAllMilestonesComplete = [](const std::string& eventKey)
    { return EventsManager::AreAllMilestonesComplete(eventKey); };
    services.ShowEventToJoin = [] { return EventsManager::ShowEventToJoin(); };
    services.IsInChallengeMode = [] { return ChallengesManager::IsInChallengeMode(); };
    services.IsLoadingNewChallenge = [] { return ChallengesManager::IsLoadingNewChallenge(); };
    services.ShowNewChallengeOffer = [](bool overrideCheck) { ChallengesManager::ShowNewChallengeOffer(overrideCheck); };
    services.TriggerAndDisplayOffers = [](const std::string& context)
    { SalesOffersManager::TriggerAndDisplayOffers(context, nullptr, nullptr); };
    services.EndOfMapPresentation = []
    {
        // The key has to exist and hold true; tuning without it means no presentation.
        QSDK::JSONNode game = GameManager::GetTuning("game");
        return game.HasKey("EndOfMapPresentation") && game.Get("EndOfMapPresentation").GetBool();
    };
    services.IsCollectiblesFeatureEnabled = [] { return CollectiblesManager::IsFeatureEnabled(); };
    services.GetCollectibleCustomers = [] { return CollectiblesManager::GetCollectibleCustomers(true, false); };
    services.GetCollectibleVehicles = [] { return CollectiblesManager::GetCollectibleVehicles(true, false); };
    services.OnManagerReinitialised = [](std::string_view) {};
    return services;
}

MapLoader::Services& MapLoader::GetServices()
{
    // Built at the first call and shared by the whole class. The caller gets a reference, so an
    // entry assigned through it changes for later users too.
    static Services services = DefaultServices();
    return services;
}

void MapLoader::ResetServices()
{
    // Assigns into the same object, so a reference taken earlier stays valid; SwitchMaps holds one
    // across its waits.
    GetServices() = DefaultServices();
}

// ---- bundles of a map -----------------------------------------------------------------------------

std::vector<std::string> MapLoader::GetAssetBundlesForMap(const std::string& dataKey,
                                                          const std::string& tuningKey,
                                                          const std::string& sceneID,
                                                          bool includeStationIcons)
{
    // The script names the map's own bundles. Icon bundles are added below on request, and that
    // step needs a live loader because the lookups are its fields. Nothing removes duplicates
    // here, so a caller that needs unique names has to filter them.
    std::vector<std::string> bundles = TextsOf(
        QSDK::Plugin::CallQSDKFunction(GET_BUNDLES_FOR_MAP, dataKey, tuningKey, sceneID).GetJSONNode());
    MapLoader* loader = Instance();
    if (!includeStationIcons || loader == nullptr)
        return bundles;
    const std::vector<std::string> stationIDs = MapsTuning::GetStationIDs(tuningKey);
    if (MapStationIconsLookup* icons = loader->m_MapStationIconLookup.Get())
    {
        // The bundle of the map's icon lookup, then (once that lookup can be read) its icons' bundles.
        const std::string lookupID = icons->GetLookupID(sceneID);
        const std::vector<std::string> lookupBundles = icons->GetBundlesNeeded({lookupID});
        AssetManager* assets = AssetManager::Instance();
        bool readable = assets != nullptr;
        for (const std::string& bundle : lookupBundles)
        {
            bundles.push_back(bundle);
            // One lookup bundle that is not loaded makes the lookup unreadable. The list then
            // names the lookup's bundles but not those of the icons inside it, so the same call
            // can return more names later, once these bundles are loaded.
            readable = readable && assets->IsBundleLoaded(bundle);
        }
        SpriteAssetLookup* lookup = nullptr;
        if (readable && icons->TryGetValue(lookupID, lookup))
            for (const std::string& bundle : lookup->GetBundlesNeeded(stationIDs))
                bundles.push_back(bundle);
    }
    if (SpriteLookupAssetLookup* upgrades = loader->m_StationUpgradeIconsAssetLookup.Get())
        for (const std::string& bundle : upgrades->GetBundlesNeeded(stationIDs))
            bundles.push_back(bundle);
    return bundles;
}

bool MapLoader::HasAssetBundlesForMap(const std::string& dataKey, const std::string& tuningKey,
                                      const std::string& sceneID)
{
    // Without an asset manager the answer is "not downloaded". With one, a single missing bundle
    // is enough for false, and an empty list gives true.
    AssetManager* assets = AssetManager::Instance();
    if (assets == nullptr)
        return false;
    for (const std::string& bundle : GetAssetBundlesForMap(dataKey, tuningKey, sceneID, true))
        if (!assets->IsBundleDownloaded(bundle))
            return false;
    return true;
}

bool MapLoader::HasAssetBundlesForMap()
{
    const MapIDs current = CurrentMapIDs();
    return HasAssetBundlesForMap(current.DataKey, current.TuningKey, current.SceneID);
}

void MapLoader::InitializeAssetManager(const std::string& dataKey, const std::string& tuningKey,
                                       const std::string& sceneID, bool includeStationIcons,
                                       std::function<void(bool success, const std::string& error)> onComplete,
                                       std::function<void(std::shared_ptr<BundleRequest>)> onDownloadStart)
{
    AssetManager::EnsureInstance()->Initialize(
        GetAssetBundlesForMap(dataKey, tuningKey, sceneID, includeStationIcons), std::move(onComplete),
        std::move(onDownloadStart));
}

MapLoader::MapIDs MapLoader::CurrentMapIDs()
{
    return {MapsTuning::CurrentMapDataID(), MapsTuning::CurrentMapTuningID(),
            MapsTuning::CurrentMapSceneID()};
}

bool MapLoader::IsNewMap(const std::string& dataKey)
{
    // A map counts as new while the team document has no valid entry for it or the entry has no
    // "Stations". An entry that merely exists is therefore not enough to make the map an old one.
    QSDK::JSONNode entry = TuningDetail::TeamDoc().Get(dataKey);
    return !(entry.IsValid() && entry.HasKey("Stations"));
}

// ---- locks and screens ----------------------------------------------------------------------------

void MapLoader::Lock(const std::string& lockName)
{
    // Locks are names, not counts: taking "A" twice stores it once, and one Release of "A" frees
    // it. Two users that may overlap need different names.
    if (!Contains(m_LoadingLocks, lockName))
        m_LoadingLocks.push_back(lockName);
}

void MapLoader::Release(const std::string& lockName)
{
    // Releasing a name that is not held changes nothing. The load goes on once the list is empty.
    std::erase(m_LoadingLocks, lockName);
}

DownloadProgress* MapLoader::SelectedDownloadProgress() const
{
    return m_SelectedDownloadProgress.Get();
}

DownloadProgress* MapLoader::FindLoadingScreen(const std::string& key)
{
    Engine::WeakRef<DownloadProgress> screen;
    // An empty key is not looked up. A stored screen that has since been destroyed also comes back
    // as null, so callers have a single case to handle.
    if (key.empty() || !m_DownloadProgressDictionary.TryGetValue(key, screen))
        return nullptr;
    return screen.Get();
}

DownloadProgress* MapLoader::AddLoadingScreen(const std::string& key, const std::string& assetKey)
{
    // The failures below are thrown so that one handler logs them and turns them into null. A
    // loading screen that cannot be made therefore does not stop the switch, which goes on with
    // the screen it has.
    try
    {
        AssetManager* assets = AssetManager::Instance();
        if (assets == nullptr)
            throw std::runtime_error("no asset manager");
        Engine::GameObject* prefab = assets->Load<Engine::GameObject>(assetKey);
        if (prefab == nullptr)
            throw std::runtime_error("the template " + assetKey + " did not load");
        Engine::UI::CanvasGroup* canvas = m_LoadingCanvas.Get();
        Engine::GameObject* instance =
            Engine::Instantiate(prefab, canvas != nullptr ? canvas->GetTransform() : GetTransform());
        auto* screen = instance->GetComponentInChildren<DownloadProgress>(true);
        if (screen == nullptr)
        {
            // The copy already hangs in the scene; without this an unusable one would stay there
            // after the failure.
            Engine::Destroy(instance);
            throw std::runtime_error("the template " + assetKey + " has no DownloadProgress");
        }
        // Stored hidden: SelectScreen switches it on when it is needed. The dictionary entry lets
        // FindLoadingScreen return this copy at a later switch instead of making another.
        instance->SetActive(false);
        m_DownloadProgressDictionary.Add(key, Engine::WeakRef<DownloadProgress>(screen));
        return screen;
    }
    catch (const std::exception& failure)
    {
        Logger().LogException(failure);
        return nullptr;
    }
}

void MapLoader::SelectScreen(DownloadProgress* screen)
{
    // Null is allowed and leaves no screen selected. The screen selected before is not hidden
    // here; SwitchMaps does that itself when it replaces one screen by another.
    m_SelectedDownloadProgress = screen;
    if (screen != nullptr)
        screen->GetGameObject()->SetActive(true);
}

void MapLoader::ShowOverlay(DownloadProgress* screen)
{
    // The canvas is remembered as the selected one, which HideOverlay and SetOverlayAlpha act on.
    // The alpha is left to the caller: SwitchMaps fades it in, OnAwake sets it to 1 at once.
    m_SelectedCanvas = m_LoadingCanvas;
    if (Engine::UI::CanvasGroup* canvas = m_SelectedCanvas.Get())
        canvas->GetGameObject()->SetActive(true);
    SelectScreen(screen);
    m_OverlayShown = true;
}

void MapLoader::HideOverlay()
{
    // Hides the objects but keeps both references, so the last canvas and screen stay selected
    // until the next ShowOverlay.
    if (Engine::UI::CanvasGroup* canvas = m_SelectedCanvas.Get())
        canvas->GetGameObject()->SetActive(false);
    if (DownloadProgress* screen = m_SelectedDownloadProgress.Get())
        screen->GetGameObject()->SetActive(false);
    m_OverlayShown = false;
}

void MapLoader::SetOverlayAlpha(float alpha)
{
    if (Engine::UI::CanvasGroup* canvas = m_SelectedCanvas.Get())
        canvas->SetAlpha(alpha);
}

Engine::Coroutine MapLoader::Fade(bool in)
{
    // Counts the time left down to zero. With a fade time of 0.5 and 0.1 gone, 0.4 remains: fading
    // in gives (0.5 - 0.4) / 0.5 = 0.2, fading out 0.4 / 0.5 = 0.8. A fade time of 0 skips the
    // loop, and with it the division by zero, and goes straight to the end value.
    float remaining = m_FadeTime;
    SetOverlayAlpha(in ? 0.0f : 1.0f);
    while (remaining > 0.0f)
    {
        co_await Engine::NextFrame{};
        // Held at zero, so a long frame cannot push the alpha outside 0 to 1.
        remaining = std::max(remaining - Engine::Time::GetDeltaTime(), 0.0f);
        SetOverlayAlpha(in ? (m_FadeTime - remaining) / m_FadeTime : remaining / m_FadeTime);
    }
    SetOverlayAlpha(in ? 1.0f : 0.0f);
}

// ---- the boot load --------------------------------------------------------------------------------

void MapLoader::OnAwake()
{
    // The overlay goes up here at full alpha, before Start begins the load, so there is no fade in
    // at boot. The same boot flow test guards Start: without it an overlay could be shown that no
    // load takes away.
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->BootflowComplete)
        return;
    ShowOverlay(FindLoadingScreen(DEFAULT_LOADING_SCREEN));
    SetOverlayAlpha(1.0f);
}

void MapLoader::Start()
{
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->BootflowComplete)
    {
        Logger().LogWarning("The boot flow has not completed: the current map is not loaded");
        return;
    }
    StartCoroutine(BootLoad());
}

Engine::Coroutine MapLoader::BootLoad()
{
    // Set before the first wait, so a switch asked for during the boot load is refused by
    // StartSwitch.
    m_Busy = true;
    // The routine waits many times and the loader may be destroyed meanwhile. The lambdas hold a
    // weak reference and test it instead of keeping the raw pointer.
    Engine::WeakRef<MapLoader> self(this);
    BusyScope busy(
        [self]
        {
            if (MapLoader* loader = self.Get())
                loader->m_Busy = false;
        });

    GameDebug::StatsTiming(GameManager::GetTimingKey("BootFlow_StartLoadingMap"));
    const MapIDs map = CurrentMapIDs();
    AssetManager* assets = AssetManager::Instance();
    std::shared_ptr<BundleRequest> request =
        assets != nullptr
            ? assets->LoadAssetBundles(GetAssetBundlesForMap(map.DataKey, map.TuningKey, map.SceneID, true))
            : nullptr;
    if (request != nullptr)
    {
        if (DownloadProgress* screen = m_SelectedDownloadProgress.Get())
            screen->SetBundleRequest(request);
        co_await request;
    }
    const std::string failure = "Trying to load map " + map.DataKey + " " + map.TuningKey + " " + map.SceneID;
    // No request at all, for want of an asset manager, is handled like a failed one. This exit and
    // the one for a missing scene return before HideOverlay, so the loading overlay stays up and
    // no popup checks run.
    if (request == nullptr || request->IsError())
    {
        const std::string why = request != nullptr ? request->Error() : "no asset manager";
        Logger().LogWarning(failure + " but the download failed: " + why);
        // The first bundle that failed, with its address and reason, follows the sentence.
        if (GameManager* manager = GameManager::Instance())
            manager->ShowServerError(GameManager::DLC_FAILURE, failure + " but the download failed.\n" + why);
        co_return;
    }

    // Icons and model templates are loaded before the scene, so they are in place when the scene's
    // objects wake up. The bundles that hold them must have arrived first, hence the wait above.
    co_await LoadStationAssets(map.TuningKey, map.SceneID);
    co_await LoadMapAssets(map.TuningKey);

    GameDebug::StatsTiming(GameManager::GetTimingKey("BootFlow_LoadMap"));
    // Additive loading leaves the scenes that are already loaded in place.
    std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(map.SceneID, Engine::LoadSceneMode::Additive);
    if (load != nullptr)
        co_await load;
    // The scene itself is asked, since neither a missing operation nor a finished one shows that
    // it is loaded.
    if (!Engine::SceneManager::GetSceneByName(map.SceneID).IsLoaded())
    {
        // The bundles arrived but do not hold a usable scene: the same failure as a download.
        Logger().LogWarning(failure + " but its scene did not load");
        if (GameManager* manager = GameManager::Instance())
            manager->ShowServerError(GameManager::DLC_FAILURE, failure + " but its scene did not load.");
        co_return;
    }
    // The frame comes before the test of the locks, so that a lock which the new scene's objects
    // take during it still holds the overlay. The wait also ends when the loader is gone, as no
    // lock could then be released.
    co_await Engine::NextFrame{};
    co_await Engine::WaitWhile{[self]
                               { return self.Get() != nullptr && !self.Get()->m_LoadingLocks.empty(); }};

    HideOverlay();
    // No offers for a plain boot, but offline earnings may be shown, and ended events are
    // presented first.
    CheckForMapPopups(false, false, false);
    const std::string finished = GameManager::GetTimingKey("BootFlow_FinishLoadingMap");
    GameDebug::StatsTiming(finished);
    if (AnalyticsManager::BootflowMeasurer* measurer = GameManager::BootflowMeasurer())
        measurer->Add(finished);
    co_await Engine::NextFrame{};

    // Comes one frame after the overlay has gone, and just for a load that succeeded: the failure
    // exits above do not get here.
    Engine::GarbageCollector::SetMode(Engine::GarbageCollector::Mode::Enabled);
    if (AnalyticsManager::BootflowMeasurer* measurer = GameManager::BootflowMeasurer())
        AnalyticsManager::BootflowTiming(*measurer);
}

// ---- station icons and models ---------------------------------------------------------------------

Engine::Coroutine MapLoader::LoadStationAssets(std::string tuningKey, std::string sceneID)
{
    // The keys are parameters by value because the routine outlives single frames: a reference
    // could point to a string that the caller has dropped by the time it resumes.
    Engine::WeakRef<MapLoader> self(this);
    const std::vector<std::string> stationIDs = MapsTuning::GetStationIDs(tuningKey);
    if (SpriteLookupAssetLookup* upgrades = m_StationUpgradeIconsAssetLookup.Get())
        co_await upgrades->Load(stationIDs);
    GameDebug::StatsTiming("LoadStationIcons");
    // The loader may have been destroyed during the wait, so it is tested before its fields are
    // read. From here on the routine uses a local copy of the weak reference and no longer depends
    // on the loader.
    if (self.Get() == nullptr)
        co_return;
    Engine::WeakRef<MapStationIconsLookup> icons = m_MapStationIconLookup;
    if (icons.Get() == nullptr)
        co_return;
    const std::string lookupID = icons.Get()->GetLookupID(sceneID);
    co_await icons.Get()->Load(lookupID);
    // The lookup can be read once its own load has finished, so the icons of the stations come as
    // a second step. When the load failed or the id is unknown, they are left out without an
    // error.
    SpriteAssetLookup* lookup = nullptr;
    if (icons.Get() != nullptr && icons.Get()->TryGetValue(lookupID, lookup))
        co_await lookup->Load(stationIDs);
}

Engine::Coroutine MapLoader::LoadMapAssets(std::string tuningKey)
{
    // Dropping the previous map's lists first means that one the new map does not define reads as
    // absent instead of keeping old models. It also lets go of those templates before SwitchMaps
    // unloads the bundles of the map that was left.
    m_CustomerModelPrefabs.reset();
    m_SpecialCustomerModelPrefabs.reset();
    m_CollectibleCustomerModelPrefabs.reset();
    m_VehicleModelPrefabs.reset();
    m_CollectibleVehicleModelPrefabs.reset();
    m_AmbientVehicleModelPrefabs.reset();
    m_AmbientIsVehicleList = false;
    m_AmbientWaterVehicleModelPrefabs.reset();
    m_CustomEventMapPrefabs.reset();

    Services& services = GetServices();
    QSDK::JSONNode gameplay = GameManager::GetTuning("gameplay");
    QSDK::JSONNode people = gameplay.Get("people");
    // A map with its own entry under "people" uses that list alone; other maps share the general
    // one. The two are not merged.
    QSDK::JSONNode peoplePrefabs =
        people.HasKey(tuningKey) ? people.Get(tuningKey).Get("PeoplePrefabs") : people.Get("PeoplePrefabs");
    m_CustomerModelPrefabs = LoadModels(TextsOf(peoplePrefabs), PEOPLE_PREFIX);

    QSDK::JSONNode spawnData = gameplay.Get("CustomEventMapSpawnData");
    if (spawnData.HasKey(tuningKey))
        m_SpecialCustomerModelPrefabs =
            LoadModels(TextsOf(spawnData.Get(tuningKey).Get("SpecialCustomerPrefabs")), PEOPLE_PREFIX);

    // Asked once, so that customers and vehicles follow the same answer. With the feature off both
    // collectible lists stay absent, which differs from being empty.
    const bool collectibles = services.IsCollectiblesFeatureEnabled();
    if (collectibles)
        m_CollectibleCustomerModelPrefabs =
            LoadModels(services.GetCollectibleCustomers(), COLLECTIBLE_PEOPLE_PREFIX);

    QSDK::JSONNode cars = gameplay.Get("cars").Get(tuningKey);
    m_VehicleModelPrefabs = LoadModels(TextsOf(cars.Get("generic")), CARS_PREFIX);
    if (collectibles)
        m_CollectibleVehicleModelPrefabs =
            LoadModels(services.GetCollectibleVehicles(), COLLECTIBLE_CARS_PREFIX);
    // A map without an "ambient" key leaves that list absent and sets the flag instead. A key that
    // is present but empty gives an empty list with the flag off, so the two cases can be told
    // apart.
    if (cars.HasKey("ambient"))
        m_AmbientVehicleModelPrefabs = LoadModels(TextsOf(cars.Get("ambient")), CARS_PREFIX);
    else
        m_AmbientIsVehicleList = true;
    if (cars.HasKey("ambientWaterVehicles"))
        m_AmbientWaterVehicleModelPrefabs =
            LoadModels(TextsOf(cars.Get("ambientWaterVehicles")), CARS_PREFIX);

    const CustomEventMapData* eventMaps = m_CustomEventMapData.Get();
    if (const CustomEventMapPrefabData* set =
            eventMaps != nullptr ? eventMaps->TryGetCustomEventPrefabData(tuningKey) : nullptr)
    {
        AssetManager* assets = AssetManager::Instance();
        // Created even when the set has no entries: a map with prefab data has a table, if an
        // empty one, and other maps have none. A prefab that does not load keeps its path with a
        // null value.
        m_CustomEventMapPrefabs.emplace();
        for (const CustomEventMapPrefabData::PrefabData& entry : set->m_prefabData)
            (*m_CustomEventMapPrefabs)[entry.m_prefabPath] =
                assets != nullptr ? assets->Load<Engine::GameObject>(entry.m_prefabPath) : nullptr;
    }
    // The one wait of this routine. What comes before it runs without a break, so the fields above
    // can be filled without testing whether the loader still lives.
    co_await Engine::NextFrame{};
}

// ---- switching ------------------------------------------------------------------------------------

void MapLoader::SwitchToMap(const std::string& mapKey)
{
    // The current data id goes along as the map switched from while challenge mode is on. It is
    // read now, before the switch changes the current map. Otherwise the text is empty, and
    // SendSwitchAnalytics uses the map that was left.
    SwitchToMap(mapKey, false, "", GetServices().IsInChallengeMode() ? MapsTuning::CurrentMapDataID() : "");
}

void MapLoader::SwitchToEvent(const std::string& eventKey)
{
    SwitchToMap(eventKey, true, "", GetServices().IsInChallengeMode() ? MapsTuning::CurrentMapDataID() : "");
}

void MapLoader::SwitchToChallenge(const std::string& mapKey, const std::string& challengeID)
{
    SwitchToMap(mapKey, false, challengeID,
                GetServices().IsInChallengeMode() ? MapsTuning::CurrentMapDataID() : "");
}

void MapLoader::SwitchToMap(const std::string& key, bool isEvent, const std::string& challengeID,
                            const std::string& mapSwitchedFrom)
{
    SwitchTarget target;
    target.IsEvent = isEvent;
    target.ChallengeID = challengeID;
    target.MapSwitchedFrom = mapSwitchedFrom;
    target.Map.DataKey = key;
    QSDK::JSONNode maps = GameManager::GetTuning("maps");
    // The data key names the progress, the tuning key the setup. For a map they are the same; an
    // event has its own data key and takes the tuning key from its tuning node, so several events
    // can use one map.
    if (isEvent)
        target.Map.TuningKey = TextOf(GetServices().GetEventTuningNode(key).Get("tuning"));
    else
        target.Map.TuningKey = key;
    if (!target.Map.TuningKey.empty() && maps.HasKey(target.Map.TuningKey))
        target.Map.SceneID = TextOf(maps.Get(target.Map.TuningKey).Get("Scene"));
    // Every gap on the way here, such as an event without tuning or a map without a scene entry,
    // ends as a blank scene. The switch stops before anything is shown or changed.
    if (TuningDetail::IsBlank(target.Map.SceneID))
    {
        Logger().LogWarning("No scene for " + std::string(isEvent ? "event " : "map ") + key +
                            ": nothing to switch to");
        return;
    }

    const MapIDs& map = target.Map;
    // Bundles that are already downloaded need no network, and on Wi-Fi a download is started
    // without asking. The question remains for a missing bundle on another connection.
    if (HasAssetBundlesForMap(map.DataKey, map.TuningKey, map.SceneID) || AssetManager::OnWifi())
    {
        // The reference map points into target, so it must not be used after this move; the return
        // follows at once.
        StartSwitch(std::move(target));
        return;
    }
    Engine::WeakRef<MapLoader> self(this);
    // The answer can come much later. The lambda therefore keeps its own copy of the target and a
    // weak reference to the loader; a refusal, or a loader that is gone, starts nothing.
    GetServices().ShowConfirmPopup(LocalizationManager::Get(m_RequiresDownloadTitle),
                                   LocalizationManager::Get(m_RequiresDownloadDesc),
                                   LocalizationManager::Get(m_RequiresDownloadContinue),
                                   LocalizationManager::Get(m_RequiresDownloadCancel),
                                   [self, target](bool confirmed)
                                   {
                                       MapLoader* loader = self.Get();
                                       if (loader != nullptr && confirmed)
                                           loader->StartSwitch(target);
                                   });
}

void MapLoader::StartSwitch(SwitchTarget target)
{
    // Tested here and not when the switch is asked for, because another load may have begun while
    // the popup was open. The request is dropped, not queued.
    if (m_Busy)
    {
        Logger().LogWarning("The switch to " + target.Map.DataKey +
                            " is refused: another map load is still running");
        return;
    }
    // The routine marks the loader busy as it starts (at once, within this call).
    StartCoroutine(SwitchMaps(std::move(target)));
}

void MapLoader::ForgetFailedBundles(const std::vector<std::string>& bundles)
{
    // A failed fetch stays in the asset manager's table and fails every later request for the
    // bundle; dropping it lets the player try the switch again once the network is back.
    AssetManager* assets = AssetManager::Instance();
    if (assets == nullptr)
        return;
    std::vector<std::string> failed;
    for (const std::string& bundle : bundles)
    {
        // Only a bundle that has a request, whose request is done and that still has no asset
        // bundle counts as failed. One that is still loading or was loaded stays in the table.
        const auto found = assets->LoadedBundles().find(bundle);
        if (found != assets->LoadedBundles().end() && found->second.m_AssetBundle == nullptr &&
            found->second.m_WebRequest != nullptr && found->second.m_WebRequest->IsDone() &&
            !Contains(failed, bundle))
            failed.push_back(bundle);
    }
    assets->UnloadAssetBundle(failed);
}

void MapLoader::ReinitialiseManagers(bool enteringEvent)
{
    Services& services = GetServices();
    // Runs the initialiser first and reports the name afterwards, so a listener hears of a manager
    // once its new state is there. An exception from one of them would skip the rest.
    const auto step = [&services](std::string_view name, const std::function<void()>& run)
    {
        run();
        services.OnManagerReinitialised(name);
    };
    step("Currency", [] { Currency::Initialize(); });
    step("Catalog", [] { Catalog::Initialise(); });
    step("Inventory", [] { Inventory::Initialize(); });
    step("SalesOffersManager", [] { SalesOffersManager::Initialize(); });
    step("BoostManager", [] { BoostManager::Initialize(); });
    step("GameStatsManager", [] { GameStatsManager::Initialize(); });
    step("QuestManager", [] { QuestManager::Initialize(); });
    step("GoldDropManager", [] { GoldDropManager::Initialize(); });
    step("PiggyBankManager", [] { PiggyBankManager::Instance().Initialize(); });
    // Just for an event that was really entered: SwitchMaps passes its corrected flag, not the one
    // the player asked for.
    if (enteringEvent)
        step("EventsManager", [] { EventsManager::Initialize(); });
    step("AssistantsManager", [] { AssistantsManager::Initialize(); });
    step("CollectiblesManager", [] { CollectiblesManager::Initialize(); });
    step("ChallengesManager", [] { ChallengesManager::Initialize(); });
}

void MapLoader::SendSwitchAnalytics(const SwitchTarget& target, const std::string& mapLeft)
{
    Services& services = GetServices();
    const std::string& dataKey = target.Map.DataKey;
    // m_NewMap was worked out during the switch, so this has to run after SwitchMaps has settled
    // which map is new.
    if (m_NewMap)
    {
        ActsManager::SendAnalytics();
        services.MapUnlocked(dataKey);
    }
    // The order of the cases matters. Leaving challenge mode is tested first, so an event entered
    // from there is reported as a plain map switch. A challenge appends its id: data key "Map_A"
    // with challenge "c1" is reported as "Map_A_c1". A challenge started from another one takes
    // that second case, with the passed map as its origin.
    const std::string from = target.MapSwitchedFrom.empty() ? mapLeft : target.MapSwitchedFrom;
    if (!target.MapSwitchedFrom.empty() && target.ChallengeID.empty())
        services.OnSwitchMap(from, dataKey); // leaving challenge mode
    else if (!target.ChallengeID.empty())
        services.OnSwitchMap(from, dataKey + "_" + target.ChallengeID);
    else if (target.IsEvent)
        services.OnSwitchToEventMap(from, dataKey);
    else
        services.OnSwitchMap(from, dataKey);
}

Engine::Coroutine MapLoader::SwitchMaps(SwitchTarget target)
{
    // Runs in three parts: bring up the overlay, fetch the bundles and test for the scene, then
    // either stay on the old map or exchange it. The popup checks close both outcomes. The target
    // is a parameter by value, so map below refers to the routine's own copy across the waits.
    m_Busy = true;
    Engine::WeakRef<MapLoader> self(this);
    BusyScope busy(
        [self]
        {
            if (MapLoader* loader = self.Get())
                loader->m_Busy = false;
        });
    Services& services = GetServices();
    const MapIDs& map = target.Map;

    GameDebug::StatsTiming("StartLoadingMap");
    // Taken before the current map changes and used three times: for the download, to forget
    // failed fetches, and as the list of bundles to keep.
    const std::vector<std::string> bundles =
        GetAssetBundlesForMap(map.DataKey, map.TuningKey, map.SceneID, true);
    const std::string screenKey = TextOf(
        QSDK::Plugin::CallQSDKFunction(GET_LOADING_SCREEN_FOR_MAP, map.DataKey, map.TuningKey, map.SceneID)
            .GetJSONNode()
            .Get(LOADING_SCREEN_KEY));

    // The loading screen: one made earlier for the key, one made now from a loaded bundle, or the
    // fallback while the key's bundle is fetched (only when it is downloaded and on Wi-Fi).
    AssetManager* assets = AssetManager::Instance();
    DownloadProgress* screen = FindLoadingScreen(screenKey);
    std::shared_ptr<BundleRequest> screenBundle;
    std::string screenAssetKey;
    if (screen == nullptr)
    {
        if (!TuningDetail::IsBlank(screenKey) && assets != nullptr)
        {
            PrefabAssetLookup* prefabs = m_LoadingScreenPrefabs.Get();
            // Without a lookup the screen key itself serves as the asset key. A key with no asset
            // record falls through to the fallback screen.
            screenAssetKey = prefabs != nullptr ? prefabs->Get(screenKey) : screenKey;
            if (const std::optional<AssetLibrary::Record> record = assets->GetAssetRecord(screenAssetKey))
            {
                if (assets->IsBundleLoaded(record->Bundle()))
                    screen = AddLoadingScreen(screenKey, screenAssetKey);
                else if (assets->IsBundleDownloaded(record->Bundle()) && AssetManager::OnWifi())
                    screenBundle = assets->LoadAssetBundle(record->Bundle());
            }
        }
        if (screen == nullptr)
            screen = FindLoadingScreen(target.IsEvent ? EVENT_LOADING_SCREEN : DEFAULT_LOADING_SCREEN);
    }

    ShowOverlay(screen);
    services.RefreshLoadingTip();
    // The old map must be fully covered before listeners hear that the loading screen is up and
    // before the scene changes under it.
    co_await Fade(true);
    EventManager::Raise(GameEvents::LoadScreenUp());

    if (screenBundle != nullptr)
    {
        co_await screenBundle;
        // When the fetch or the making of the screen fails, the fallback simply stays for the rest
        // of the switch.
        if (!screenBundle->IsError())
        {
            if (DownloadProgress* made = AddLoadingScreen(screenKey, screenAssetKey))
            {
                DownloadProgress* previous = m_SelectedDownloadProgress.Get();
                SelectScreen(made);
                // The fallback is hidden after its replacement was switched on. The second test
                // keeps the routine from hiding the screen it has just selected.
                if (previous != nullptr && previous != made)
                    previous->GetGameObject()->SetActive(false);
            }
        }
    }

    // Asked for again, because the pointer from before the fade may no longer be valid after the
    // waits.
    assets = AssetManager::Instance();
    std::shared_ptr<BundleRequest> request = assets != nullptr ? assets->LoadAssetBundles(bundles) : nullptr;
    if (request != nullptr)
    {
        if (DownloadProgress* shown = m_SelectedDownloadProgress.Get())
            shown->SetBundleRequest(request);
        co_await request;
    }

    bool enteredEvent = target.IsEvent;
    const bool downloaded = request != nullptr && !request->IsError();
    // Both tests come before the old scene, the script or the managers are touched. That is what
    // lets a failure return to the old map by just showing a popup and taking the overlay away.
    const bool hasScene = downloaded && Engine::SceneManager::SceneExists(map.SceneID);
    if (!hasScene)
    {
        // The current map stays, and the flag describes it again; no map was entered, so neither the
        // new-map reward nor the new map's offers follow.
        if (!downloaded)
            Logger().LogWarning("The download of map " + map.DataKey + " failed: " +
                                (request != nullptr ? request->Error() : std::string("no asset manager")));
        else
            Logger().LogError("The bundles of map " + map.DataKey + " hold no scene " + map.SceneID);
        services.ShowOkPopup(LocalizationManager::Get(m_DownloadFailedTitle),
                             LocalizationManager::Get(m_DownloadFailedDesc));
        // The same list that was asked for above, so that the failed fetches among them do not
        // spoil the next attempt.
        ForgetFailedBundles(bundles);
        m_NewMap = IsNewMap(MapsTuning::CurrentMapDataID());
        enteredEvent = MapsTuning::CurrentMapInEvent();
    }
    else
    {
        services.StopGameplayAudio();
        // Asked before the script is told to enter the map, so the answer describes the progress
        // as it was on arrival.
        m_NewMap = IsNewMap(map.DataKey);

        // Must be read before the command below: afterwards the same call names the new map. The
        // old scene, the analytics and the bundles to drop depend on it.
        const MapIDs left = CurrentMapIDs();
        // The unload is started here and awaited near the end of the switch, so that it can run
        // while the new map is being loaded.
        std::shared_ptr<Engine::AsyncOperation> unload = Engine::SceneManager::UnloadSceneAsync(left.SceneID);

        if (target.IsEvent)
            QSDK::Plugin::CallQSDKFunction(COMMAND_SET_CURRENT_EVENT, map.DataKey);
        else if (!target.ChallengeID.empty())
            QSDK::Plugin::CallQSDKFunction(COMMAND_SET_CURRENT_MAP_CHALLENGE_MODE, target.ChallengeID,
                                           map.DataKey);
        else
            QSDK::Plugin::CallQSDKFunction(COMMAND_SET_CURRENT_MAP, map.DataKey);

        // The script is asked which map is current instead of trusting that the command worked.
        // What follows loads the map it names.
        MapIDs entered = CurrentMapIDs();
        std::vector<std::string> keep = bundles;
        // A challenge run is kept under a data key of its own: the map it replays is the one entered.
        const bool enteredRun = !target.ChallengeID.empty() && MapsTuning::CurrentMapInChallengeMode() &&
                                entered.TuningKey == map.TuningKey;
        if (entered.DataKey != map.DataKey && !enteredRun)
        {
            // The script did not take the command: the map it names as current is the one loaded.
            Logger().LogError("The script did not make " + map.DataKey + " the current map; " +
                              entered.DataKey + " is loaded again");
            m_NewMap = IsNewMap(entered.DataKey);
            enteredEvent = MapsTuning::CurrentMapInEvent();
            // The bundles of the map that is really loaded have to survive, so the list for the
            // target is replaced.
            keep = GetAssetBundlesForMap(entered.DataKey, entered.TuningKey, entered.SceneID, true);
        }
        // Order matters: first the tuning points to the new map, then the managers are set up
        // again, and after that the currency and map events go out. A listener therefore meets
        // managers that have already been set up for the new map.
        MapsTuning::SetCurrentMap();
        ReinitialiseManagers(enteredEvent);
        Currency::RaiseCurrencyEvents(QSDK::JSONNode());
        EventManager::Raise(GameEvents::MapChangedEvent());
        SendSwitchAnalytics(target, left.DataKey);

        co_await LoadStationAssets(entered.TuningKey, entered.SceneID);
        co_await LoadMapAssets(entered.TuningKey);
        std::shared_ptr<Engine::AsyncOperation> load =
            Engine::SceneManager::LoadSceneAsync(entered.SceneID, Engine::LoadSceneMode::Additive);
        if (load != nullptr)
            co_await load;
        // Logged without leaving the routine, so that the overlay still comes down and the popup
        // checks still run.
        if (!Engine::SceneManager::GetSceneByName(entered.SceneID).IsLoaded())
            Logger().LogError("The scene " + entered.SceneID + " of map " + entered.DataKey +
                              " did not load");
        co_await Engine::NextFrame{};
        co_await Engine::WaitWhile{[self]
                                   { return self.Get() != nullptr && !self.Get()->m_LoadingLocks.empty(); }};
        // The old scene has to be gone before its bundles are unloaded below, since its objects
        // may still use their assets.
        if (unload != nullptr)
            co_await unload;

        if (AssetManager* now = AssetManager::Instance())
        {
            // Drops the old map's bundles except those the loaded map uses, each name once: from
            // a, b, b with a and c to keep, only b goes. The call asks for no icon bundles, so
            // those of the old map are not added to the list. If the script still names the old
            // map, keep covers the whole list and nothing is unloaded.
            std::vector<std::string> leaving;
            for (const std::string& bundle :
                 GetAssetBundlesForMap(left.DataKey, left.TuningKey, left.SceneID, false))
                if (!Contains(keep, bundle) && !Contains(leaving, bundle))
                    leaving.push_back(bundle);
            now->UnloadAssetBundle(leaving);
        }
    }

    // After a failure m_NewMap describes the map that stayed, which could be new itself. The scene
    // test keeps that from counting as an arrival.
    const bool enteredNewMap = hasScene && m_NewMap;
    bool rewardShown = false;
    if (enteredNewMap && !enteredEvent && services.EndOfMapPresentation())
    {
        // Shown while the overlay still covers the scene, so the fade out reveals it. Closing it
        // runs the popup checks with offers on, as the map is known to be new here.
        rewardShown = services.ShowNewMapReward(
            [self]
            {
                if (MapLoader* loader = self.Get())
                    loader->CheckForMapPopups(false, false, true);
            });
    }

    co_await Fade(false);
    HideOverlay();

    // Exactly one of the two ways runs the popup checks: the closing of the reward screen when it
    // was shown, or the direct call below.
    if (rewardShown)
        services.NewMapRewardPostLoadScreen();
    else
        CheckForMapPopups(false, false, enteredNewMap);
    GameDebug::StatsTiming("FinishLoadingMap");
}

// ---- post-load checks -----------------------------------------------------------------------------

void MapLoader::CheckForMapPopups(bool ignoreOfflineEarnings, bool cleanData, bool showOffers)
{
    Services& services = GetServices();
    // Set by the callback of an event's closing presentation, so that the checks below see the
    // events after it and not the state from before.
    if (cleanData)
        EventsManager::Initialize();
    if (showOffers)
        services.TriggerAndDisplayOffers(NEW_MAP_LOADED);
    else if (MapsTuning::CurrentMapInChallengeMode() && services.IsLoadingNewChallenge())
        services.ShowNewChallengeOffer(false);
    // An ended event takes over: its presentation calls CheckForMapPopups again when it closes,
    // and the remaining checks wait for that. Several ended events are thus presented one after
    // another, until none is found.
    if (CheckForEventComplete(ignoreOfflineEarnings))
        return;
    if (ignoreOfflineEarnings)
        CheckForEventStarted();
    else
        CheckForOfflineEarnings();
}

bool MapLoader::CheckForEventComplete(bool ignoreOfflineEarnings)
{
    Services& services = GetServices();
    for (const std::string& eventKey : services.GetAllParticipatingEventKeys())
    {
        // The first event of a player ends as soon as its milestones are complete; another event
        // waits until the script says that it can be shown as expired.
        const bool firstEventDone =
            services.IsFirstTimeUserEvent(eventKey) && services.AreAllMilestonesComplete(eventKey);
        // Asked for every event examined, whatever the first test says.
        const bool expired = QSDK::Plugin::CallQSDKFunction(CAN_DISPLAY_EVENT_EXPIRED, eventKey).GetBool();
        if (!firstEventDone && !expired)
            continue;
        Engine::WeakRef<MapLoader> self(this);
        EventManager::Raise(GameEvents::ShowEventEndedPresentation(
            eventKey,
            [self, ignoreOfflineEarnings]
            {
                if (MapLoader* loader = self.Get())
                    loader->CheckForMapPopups(ignoreOfflineEarnings, true, false);
            }));
        // Stops at the first match. Going on would raise a second presentation on top of this one.
        return true;
    }
    return false;
}

bool MapLoader::CheckForEventStarted()
{
    return GetServices().ShowEventToJoin();
}

void MapLoader::CheckForOfflineEarnings()
{
    // During the tutorial no earnings are looked at, and just the event check at the end is
    // raised.
    if (!TutorialManager::Instance().IsInTutorial())
    {
        const std::int64_t time = QSDK::Plugin::CallQSDKFunction(GET_OFFLINE_EARNINGS_TIME).GetLong();
        QSDK::JSONNode minimum =
            GameManager::GetTuning("game").Get({"offline_earnings", "min_time_show_popup"});
        // The warning is tied to a time of at least 1, because with less the minimum is not used.
        if (!minimum.IsNumber() && time >= 1)
            Logger().LogWarning("Tuning \"game\" has no offline_earnings min_time_show_popup; 0 is used");
        // With a minimum of 60, a time of 0 raises PostOfflineEarnings, 90 shows the earnings
        // screen, and 30 is paid out below without that screen. Without a usable minimum 0
        // applies, so any time from 1 on shows the screen.
        const std::int64_t showPopup = minimum.IsNumber() ? minimum.GetLong() : 0;
        if (time < 1)
        {
            EventManager::Raise(GameEvents::PostOfflineEarnings());
            return;
        }
        if (time >= showPopup)
        {
            GetServices().PushOfflineEarnings();
            return;
        }
        // A short absence: the reward is given at once when there is an amount to give. The events
        // then carry the new balance and rates from the script's answer, with 0 for a balance that
        // is not a number.
        if (QSDK::Plugin::CallQSDKFunction(GET_OFFLINE_EARNINGS_AMOUNT, 1.0).GetDouble() > 0.0)
        {
            QSDK::JSONNode answer =
                QSDK::Plugin::CallQSDKFunction(COMMAND_REWARD_OFFLINE_EARNINGS).GetJSONNode();
            GetServices().TryShowLocalNotificationPrompt(NOTIFICATION_OFFLINE_EARNINGS);
            QSDK::JSONNode regular = answer.Get({"CurrencyData", "Regular"});
            EventManager::Raise(GameEvents::CurrencyUpdated(regular.IsNumber() ? regular.GetDouble() : 0.0));
            EventManager::Raise(GameEvents::CurrencyRateUpdated(answer.Get("ProductionRateData")));
        }
    }
    // Reached in the tutorial and after a short absence. The other two ways return earlier, with
    // PostOfflineEarnings or the earnings screen in its place.
    EventManager::Raise(GameEvents::CheckForEventStarted());
}

// ---- registration ---------------------------------------------------------------------------------

void MapLoader::RegisterType()
{
    // The strings are the field names as the registry knows them. Renaming a member does not
    // change them, so a string changed here no longer matches data saved under the old one.
    Engine::ComponentRegistry::RegisterComponent<MapLoader>("MapLoader")
        .Field("m_MapStationIconLookup", &MapLoader::m_MapStationIconLookup)
        .Field("m_StationUpgradeIconsAssetLookup", &MapLoader::m_StationUpgradeIconsAssetLookup)
        .Field("m_CustomEventMapData", &MapLoader::m_CustomEventMapData)
        .Field("m_OfflineEarnings", &MapLoader::m_OfflineEarnings)
        .Field("m_NewMapReward", &MapLoader::m_NewMapReward)
        .Field("m_LoadingCanvas", &MapLoader::m_LoadingCanvas)
        .Field("m_DownloadProgressDictionary", &MapLoader::m_DownloadProgressDictionary)
        .Field("m_LoadingScreenPrefabs", &MapLoader::m_LoadingScreenPrefabs)
        .Field("m_FadeTime", &MapLoader::m_FadeTime)
        .Field("m_RequiresDownloadTitle", &MapLoader::m_RequiresDownloadTitle)
        .Field("m_RequiresDownloadDesc", &MapLoader::m_RequiresDownloadDesc)
        .Field("m_RequiresDownloadContinue", &MapLoader::m_RequiresDownloadContinue)
        .Field("m_RequiresDownloadCancel", &MapLoader::m_RequiresDownloadCancel)
        .Field("m_DownloadFailedTitle", &MapLoader::m_DownloadFailedTitle)
        .Field("m_DownloadFailedDesc", &MapLoader::m_DownloadFailedDesc);
}
