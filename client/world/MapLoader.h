#pragma once

// MapLoader: the map-load scene's singleton. When it starts after the boot flow it brings the current
// map on screen (the boot load): the map's bundles, its station icons, the models of its people and
// vehicles, then the map scene, with the loading overlay up until every loading lock is released.
// Later it switches to another map, an event's map or a map in challenge mode: a loading screen, the
// new map's bundles (asking the player first when they must be fetched off Wi-Fi), the set-current
// command, the per-map managers re-initialised in their fixed order, GameEvents::MapChangedEvent, the
// new map scene, the old scene and the bundles only it needed unloaded, then the post-load checks
// (an ended event, offers, offline earnings, an event to join).
//
//   MapLoader::Instance()->SwitchToMap("Map_002");
//   loader->Lock("MapDecorations");  ...  loader->Release("MapDecorations");   // holds the screen up
//   std::vector<std::string> bundles = MapLoader::GetAssetBundlesForMap(dk, tk, scene, true);
//
// One load at a time: a switch asked for while the boot load or another switch runs is refused with a
// log line. A failed switch download leaves the current map in place and can be tried again. Main
// thread only.

#include "core/Singleton.h"
#include "core/UDictionary.h"
#include "qsdk/JSONNode.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
namespace UI
{
class CanvasGroup;
}
} // namespace Engine

class BundleRequest;
class CustomEventMapData;
class DownloadProgress;
class MapStationIconsLookup;
class PrefabAssetLookup;
class ScreenIDObject;
class SpriteLookupAssetLookup;

class MapLoader final : public Singleton<MapLoader>
{
public:
    // Loading screens by key, authored with at least "Default" and "Event".
    class DownloadProgressDictionary : public UDictionary<std::string, Engine::WeakRef<DownloadProgress>>
    {
    public:
        using UDictionary::UDictionary;
    };
    using ModelList = std::vector<Engine::WeakRef<Engine::GameObject>>;
    using TemplateMap = std::map<std::string, Engine::WeakRef<Engine::GameObject>>;

    // What the loader needs of the features around it: screens and popups, audio, analytics, live
    // events, challenges, offers, quests, collectibles and tips. Each member has a default
    // (DefaultServices): the screen manager's popups and screens, the feature's documented answer
    // read from tuning or the SDK where that is possible, else the answer of a feature that is off (no
    // event, no offer). A feature replaces its members when it starts; tests replace them to watch the
    // loader.
    struct Services
    {
        // The download question; the callback receives the player's choice. Default: the screen
        // manager's confirmation popup; without a screen manager the answer is no (nothing is fetched
        // off Wi-Fi without the player's consent), with a log line.
        std::function<void(const std::string& title, const std::string& body, const std::string& continueText,
                           const std::string& cancelText, std::function<void(bool)> onChoice)>
            ShowConfirmPopup;
        // The download-failed notice. Default: the screen manager's OK popup (else a log line).
        std::function<void(const std::string& title, const std::string& body)> ShowOkPopup;
        // Pushes the offline-earnings screen (m_OfflineEarnings) as a full-screen popup. Default: the
        // screen manager's push (else a log line).
        std::function<void()> PushOfflineEarnings;
        // Shows the new-map reward (m_NewMapReward) with one piece of screen information, its close
        // callback; answers whether it is shown. Default: shown when the id is set.
        std::function<bool(std::function<void()> onClose)> ShowNewMapReward;
        // Starts the new-map reward's entrance after the fade. Default: nothing.
        std::function<void()> NewMapRewardPostLoadScreen;
        // Offers the notification prompt for the id; whether it was pushed. Default: the screen
        // manager's.
        std::function<bool(const std::string& notificationID)> TryShowLocalNotificationPrompt;
        // Refreshes the loading screen's tip. Default: every active loading-screen tips toast.
        std::function<void()> RefreshLoadingTip;
        // Stops every playing event of the gameplay bus. Default: the audio manager's.
        std::function<void()> StopGameplayAudio;
        // Analytics of a switch. Defaults: the analytics manager's switch report; nothing else.
        std::function<void(const std::string& mapFrom, const std::string& mapTo)> OnSwitchMap;
        std::function<void(const std::string& mapKey)> MapUnlocked;
        std::function<void(const std::string& mapFrom, const std::string& eventKey)> OnSwitchToEventMap;
        // Live events. Defaults: the events manager's event node, joined keys, curated first event,
        // milestone completion and join offer.
        std::function<QSDK::JSONNode(const std::string& eventKey)> GetEventTuningNode;
        std::function<std::vector<std::string>()> GetAllParticipatingEventKeys;
        std::function<bool(const std::string& eventKey)> IsFirstTimeUserEvent;
        std::function<bool(const std::string& eventKey)> AreAllMilestonesComplete;
        std::function<bool()> ShowEventToJoin;
        // Challenges. Defaults: the current map's challenge mode (MapsTuning); no new challenge
        // loading; no offer.
        std::function<bool()> IsInChallengeMode;
        std::function<bool()> IsLoadingNewChallenge;
        std::function<void(bool overrideCheck)> ShowNewChallengeOffer;
        // Offers in a context ("NewMapLoaded"). Default: the sales offers manager's.
        std::function<void(const std::string& context)> TriggerAndDisplayOffers;
        // Tuning "game"."EndOfMapPresentation" (default false).
        std::function<bool()> EndOfMapPresentation;
        // Collectibles. Defaults: off, no models.
        std::function<bool()> IsCollectiblesFeatureEnabled;
        std::function<std::vector<std::string>()> GetCollectibleCustomers;
        std::function<std::vector<std::string>()> GetCollectibleVehicles;
        // Called after each manager of a switch is re-initialised, with its name ("Currency",
        // "Catalog", ...): developer tools and tests. Default: nothing.
        std::function<void(std::string_view manager)> OnManagerReinitialised;
    };

    static constexpr const char* DEFAULT_LOADING_SCREEN = "Default";
    static constexpr const char* EVENT_LOADING_SCREEN = "Event";
    static constexpr const char* LOADING_SCREEN_KEY = "LoadingScreenKey";
    static constexpr const char* NEW_MAP_LOADED = "NewMapLoaded";
    static constexpr const char* NOTIFICATION_OFFLINE_EARNINGS = "NotificationOfflineEarnings";
    static constexpr const char* PEOPLE_PREFIX = "People/";
    static constexpr const char* COLLECTIBLE_PEOPLE_PREFIX = "GlobalUpgrades/People/";
    static constexpr const char* CARS_PREFIX = "Cars/";
    static constexpr const char* COLLECTIBLE_CARS_PREFIX = "GlobalUpgrades/Cars/";
    // The asset key of a model: this, the model's path, ".prefab".
    static constexpr const char* SIM_RESOURCES = "Assets/SimResources/";
    static constexpr const char* DOT_PREFAB = ".prefab";

    // The script's functions.
    static constexpr const char* GET_BUNDLES_FOR_MAP = "GetBundlesForMap";
    static constexpr const char* GET_LOADING_SCREEN_FOR_MAP = "GetLoadingScreenForMap";
    static constexpr const char* COMMAND_SET_CURRENT_MAP = "CommandSetCurrentMap";
    static constexpr const char* COMMAND_SET_CURRENT_EVENT = "CommandSetCurrentEvent";
    static constexpr const char* COMMAND_SET_CURRENT_MAP_CHALLENGE_MODE = "CommandSetCurrentMapChallengeMode";
    static constexpr const char* CAN_DISPLAY_EVENT_EXPIRED = "CanDisplayEventExpired";
    static constexpr const char* GET_OFFLINE_EARNINGS_TIME = "GetOfflineEarningsTime";
    static constexpr const char* GET_OFFLINE_EARNINGS_AMOUNT = "GetOfflineEarningsAmount";
    static constexpr const char* COMMAND_REWARD_OFFLINE_EARNINGS = "CommandRewardOfflineEarnings";

    // The services in use, the defaults, and putting the defaults back.
    static Services& GetServices();
    static Services DefaultServices();
    static void ResetServices();

    // ---- switching ----------------------------------------------------------------------------------

    void SwitchToMap(const std::string& mapKey);
    void SwitchToEvent(const std::string& eventKey);
    void SwitchToChallenge(const std::string& mapKey, const std::string& challengeID);
    // The common request: the target's ids, then the switch (asking first when the map's bundles
    // must be fetched off Wi-Fi). A target without a scene does nothing.
    void SwitchToMap(const std::string& key, bool isEvent, const std::string& challengeID,
                     const std::string& mapSwitchedFrom);

    // "GetBundlesForMap"'s bundles; with station icons (and a map loader), then the bundles of the
    // map's station icons and of its stations' upgrade icons. A name may appear more than once.
    static std::vector<std::string> GetAssetBundlesForMap(const std::string& dataKey,
                                                          const std::string& tuningKey,
                                                          const std::string& sceneID,
                                                          bool includeStationIcons);
    // Whether every bundle of the map (station icons included) counts as downloaded.
    static bool HasAssetBundlesForMap(const std::string& dataKey, const std::string& tuningKey,
                                      const std::string& sceneID);
    static bool HasAssetBundlesForMap();
    // The boot flow's asset start-up: the asset manager (made when missing) initialised with the map's
    // bundles as additional mandatory bundles.
    static void InitializeAssetManager(const std::string& dataKey, const std::string& tuningKey,
                                       const std::string& sceneID, bool includeStationIcons,
                                       std::function<void(bool success, const std::string& error)> onComplete,
                                       std::function<void(std::shared_ptr<BundleRequest>)> onDownloadStart);

    // ---- loading state --------------------------------------------------------------------------------

    // True while the loading overlay is shown.
    bool IsLoading() const { return m_OverlayShown; }
    // Whether the boot load or a switch runs.
    bool IsBusy() const { return m_Busy; }
    // Adds the lock name unless present; Release removes it (a name never taken is harmless).
    void Lock(const std::string& lockName);
    void Release(const std::string& lockName);
    const std::vector<std::string>& LoadingLocks() const { return m_LoadingLocks; }
    // The map entered by the last completed switch had no saved stations.
    bool WasNewMap() const { return m_NewMap; }
    DownloadProgress* SelectedDownloadProgress() const;

    // ---- post-load checks -----------------------------------------------------------------------------

    void CheckForMapPopups(bool ignoreOfflineEarnings, bool cleanData, bool showOffers);
    // Shows the first participating event that qualifies as ended; false when none does.
    bool CheckForEventComplete(bool ignoreOfflineEarnings);
    bool CheckForEventStarted();
    void CheckForOfflineEarnings();

    // ---- the current map's templates (null while absent) ----------------------------------------------

    const ModelList* CustomerModelPrefabs() const { return Optional(m_CustomerModelPrefabs); }
    const ModelList* SpecialCustomerModelPrefabs() const { return Optional(m_SpecialCustomerModelPrefabs); }
    const ModelList* CollectibleCustomerModelPrefabs() const
    {
        return Optional(m_CollectibleCustomerModelPrefabs);
    }
    const ModelList* VehicleModelPrefabs() const { return Optional(m_VehicleModelPrefabs); }
    const ModelList* CollectibleVehicleModelPrefabs() const
    {
        return Optional(m_CollectibleVehicleModelPrefabs);
    }
    // The customer vehicle list when the map names no ambient vehicles of its own.
    const ModelList* AmbientVehicleModelPrefabs() const
    {
        return m_AmbientIsVehicleList ? VehicleModelPrefabs() : Optional(m_AmbientVehicleModelPrefabs);
    }
    const ModelList* AmbientWaterVehicleModelPrefabs() const
    {
        return Optional(m_AmbientWaterVehicleModelPrefabs);
    }
    const TemplateMap* CustomEventMapPrefabs() const { return Optional(m_CustomEventMapPrefabs); }

    // Registers the component type "MapLoader" and its fields for scene files.
    static void RegisterType();

    // ---- authored settings ----------------------------------------------------------------------------

    Engine::WeakRef<MapStationIconsLookup> m_MapStationIconLookup;
    Engine::WeakRef<SpriteLookupAssetLookup> m_StationUpgradeIconsAssetLookup;
    Engine::WeakRef<CustomEventMapData> m_CustomEventMapData;
    Engine::WeakRef<ScreenIDObject> m_OfflineEarnings;
    Engine::WeakRef<ScreenIDObject> m_NewMapReward;
    Engine::WeakRef<Engine::UI::CanvasGroup> m_LoadingCanvas;
    DownloadProgressDictionary m_DownloadProgressDictionary;
    Engine::WeakRef<PrefabAssetLookup> m_LoadingScreenPrefabs;
    float m_FadeTime = 0.5f;
    std::string m_RequiresDownloadTitle;
    std::string m_RequiresDownloadDesc;
    std::string m_RequiresDownloadContinue;
    std::string m_RequiresDownloadCancel;
    std::string m_DownloadFailedTitle;
    std::string m_DownloadFailedDesc;

protected:
    void OnAwake() override;
    void Start() override;

private:
    struct MapIDs
    {
        std::string DataKey;
        std::string TuningKey;
        std::string SceneID;
    };
    struct SwitchTarget
    {
        MapIDs Map;
        bool IsEvent = false;
        std::string ChallengeID;
        std::string MapSwitchedFrom;
    };

    template <class T> static const T* Optional(const std::optional<T>& value)
    {
        return value ? &*value : nullptr;
    }
    static MapIDs CurrentMapIDs();
    static bool IsNewMap(const std::string& dataKey);

    Engine::Coroutine BootLoad();
    Engine::Coroutine SwitchMaps(SwitchTarget target);
    Engine::Coroutine LoadStationAssets(std::string tuningKey, std::string sceneID);
    Engine::Coroutine LoadMapAssets(std::string tuningKey);
    Engine::Coroutine Fade(bool in);
    void StartSwitch(SwitchTarget target);
    void ReinitialiseManagers(bool enteringEvent);
    void ForgetFailedBundles(const std::vector<std::string>& bundles);
    void SendSwitchAnalytics(const SwitchTarget& target, const std::string& mapLeft);

    DownloadProgress* AddLoadingScreen(const std::string& key, const std::string& assetKey);
    DownloadProgress* FindLoadingScreen(const std::string& key);
    void ShowOverlay(DownloadProgress* screen);
    void HideOverlay();
    void SelectScreen(DownloadProgress* screen);
    void SetOverlayAlpha(float alpha);

    std::optional<ModelList> m_CustomerModelPrefabs;
    std::optional<ModelList> m_SpecialCustomerModelPrefabs;
    std::optional<ModelList> m_CollectibleCustomerModelPrefabs;
    std::optional<ModelList> m_VehicleModelPrefabs;
    std::optional<ModelList> m_CollectibleVehicleModelPrefabs;
    std::optional<ModelList> m_AmbientVehicleModelPrefabs;
    bool m_AmbientIsVehicleList = false;
    std::optional<ModelList> m_AmbientWaterVehicleModelPrefabs;
    std::optional<TemplateMap> m_CustomEventMapPrefabs;

    bool m_NewMap = false;
    Engine::WeakRef<Engine::UI::CanvasGroup> m_SelectedCanvas;
    Engine::WeakRef<DownloadProgress> m_SelectedDownloadProgress;
    std::vector<std::string> m_LoadingLocks;
    bool m_OverlayShown = false;
    bool m_Busy = false;
};
