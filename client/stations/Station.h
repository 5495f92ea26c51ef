#pragma once

// Station: the base of every attraction of the park, one object per purchased (or purchasable)
// instance of a station type on the current map, addressed by station id and index. It holds the
// capacity and service time the SDK computes for the instance ("GetStationStats"), its lines, the
// manager assigned to it, and the hooks through which customers, screens and the camera talk to it.
// Every service is booked with the SDK ("CommandStationTransaction") and the station reports what
// the SDK answered. Its look is data: every part of every level is a named child, and tuning
// "station_visuals" says which parts show for the locked, construction and unlocked states and for
// each upgrade level (UpdateLevels, UpdateLockedState).
//
// A station type extends the base only through the virtual operations below; its overrides of the
// creation hook (Awake) and of UpdateLevels call the base first (the base reports an UpdateLevels
// override that skipped it). The engine hooks the base needs (OnEnable, Start, OnDisable) are final.
//
//   Line* line = station->AddPersonToLine(customer, [customer] { customer->OnReachedHeadOfLine(); });
//   float seconds = station->GetActionTime();
//   double earned = station->OnActionTimerComplete(customer, customer->GetIsBusCustomer());
//
// Lifecycle: the creation hook, enabling and start-up do their SDK work only once the boot flow has
// completed (GameManager::BootflowComplete). An enabled, started station holds five bus listeners
// once each: UpdateStationEvent and UpgradeSelectedEvent on its station id, ActiveBoostRefreshEvent,
// HoverManagerEvent and ManagersDataUpdated on "". It ticks through the Updater only from the start
// of a construction countdown (or when its type registers itself).

#include "core/EventManager.h"
#include "core/ServerTimer.h"
#include "core/Updateable.h"
#include "world/CameraFocusBounds.h"
#include "world/ICameraFocus.h"
#include "world/IWorldSelector.h"

#include "Engine/Coroutine.h"
#include "Engine/FieldTraits.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CameraFocus;
class Customer;
class EmojiData;
class Employee;
class Line;
class ScreenIDObject;
class UIRegister;

namespace QSDK
{
class JSONNode;
}

namespace GameEvents
{
struct ActiveBoostRefreshEvent;
struct HoverManagerEvent;
struct ManagersDataUpdated;
struct UpdateStationEvent;
struct UpgradeSelectedEvent;
} // namespace GameEvents

namespace Engine
{
class GameObject;
class Transform;
namespace Audio
{
class AudioEventEmitter;
}
namespace World
{
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
class TextMesh;
} // namespace World
} // namespace Engine

class Waypoint;

class Station : public Updateable, public IWorldSelector, public ICameraFocus
{
public:
    // The moment at which the station's behaviour takes a customer over.
    enum class StationBehaviourType : int
    {
        // On arrival at the station's waypoint, instead of joining a line.
        HeadToStation = 0,
        // Declared; no customer asks for it.
        JoinLine = 1,
        // At the head of its line, instead of the plain timed service.
        HeadOfLine = 2,
    };

    // A scene-set dictionary from part name to transform: two parallel lists, as stored dictionaries
    // are in files ({"m_Keys": [...], "m_Values": [{"object": ...}, ...]}).
    struct TransformDictionary
    {
        std::vector<std::string> m_Keys;
        std::vector<Engine::WeakRef<Engine::Transform>> m_Values;
    };
    // The same from name to camera focus.
    struct FocusDictionary
    {
        std::vector<std::string> m_Keys;
        std::vector<Engine::WeakRef<CameraFocus>> m_Values;
    };

    // A renderer whose material the upgrade preview replaced, with the material it had.
    struct MeshMaterial
    {
        explicit MeshMaterial(Engine::World::MeshRenderer* renderer, Engine::World::Material* material);
        explicit MeshMaterial(Engine::World::SkinnedMeshRenderer* renderer,
                              Engine::World::Material* material);

        Engine::WeakRef<Engine::World::MeshRenderer> m_Renderer;
        Engine::WeakRef<Engine::World::SkinnedMeshRenderer> m_SkinnedRenderer;
        Engine::WeakRef<Engine::World::Material> m_Material;
    };

    static constexpr const char* GET_OFFLINE_EARNINGS_TIME = "GetOfflineEarningsActualTime";
    // The UI event played on the station's UI register when it is selected.
    static constexpr const char* ON_STATION_SELECT = "Select";

    // ---- identity and state --------------------------------------------------------------------

    const std::string& StationID() const { return m_StationID; }
    const std::string& GetStationID() const { return m_StationID; }
    int StationIndex() const { return m_StationIndex; }
    int GetStationIndex() const { return m_StationIndex; }
    CameraFocus* GetCameraFocus() const;
    float GetOverrideActionTime() const { return OverrideActionTime; }
    void SetOverrideActionTime(float seconds) { OverrideActionTime = seconds; }
    const std::string& GetManagerID() const { return ManagerID; }
    bool GetAwaitingUnlockPresentation() const { return AwaitingUnlockPresentation; }
    void SetAwaitingUnlockPresentation(bool awaiting) { AwaitingUnlockPresentation = awaiting; }
    float GetDeltaTimeModifier() const { return m_DeltaTimeModifier; }
    Waypoint* GetStationWaypoint() const;
    EmojiData* GetAtCapacityEmoji() const;
    // The action-failed emoji, or the line-too-long one when none is set.
    EmojiData* GetActionFailedEmoji() const;
    // The manager id is neither empty nor blank.
    bool HasManagerAssigned() const;
    int GetMaxActive() const { return m_MaxActive; }
    int GetMaxPerLine() const { return m_MaxPerLine; }
    bool IsInitialized() const { return m_Initialized; }

    // Owned, and no construction countdown runs.
    bool IsUnlocked() const;
    bool IsUnderConstruction() const;
    const ServerTimer* GetConstructionTimer() const;

    // ---- stats and manager ---------------------------------------------------------------------

    // "GetStationStats"(id, index): capacity and duration. An answer without "capacity" (two
    // elements) and "duration" is reported and leaves the figures as they were.
    void SetStationStats();
    // m_DeltaTimeModifier = the "Duration" power acting on this instance (1 without one).
    void UpdateManagerBoost();
    // Sets ("" clears) the manager and refreshes the stats in every case.
    void AssignManager(const std::string& managerID);
    void HoverOverManager();

    // ---- lines and service ---------------------------------------------------------------------

    const std::vector<Engine::WeakRef<Line>>& GetLines() const { return m_Lines; }
    // One of the lines with the smallest load, uniformly at random; null without lines.
    virtual Line* GetShortestLine();
    Line* GetRandomLine();
    // Appends the customer to the shortest line (AddCustomerToLine) and answers that line; null
    // without lines.
    Line* AddPersonToLine(Customer* customer, std::function<void()> onArrive);
    // Every line's load is at least the station's per-line capacity; true without lines.
    virtual bool IsAtCapacity();
    // OverrideActionTime when not negative, else the SDK's duration (5 s before its first answer).
    float GetActionTime() const;
    // Books one service with "CommandStationTransaction" and answers the "Regular" earned (0 when the
    // answer has none: a refusal for the calling customer).
    virtual double OnActionTimerComplete(Customer* customer, bool isBusCustomer);
    // The behaviour's type name when `behaviourType` is the station's moment, else "".
    std::string GetStationBehaviour(StationBehaviourType behaviourType) const;
    // The existing customers of every line, line by line, head first.
    std::vector<Customer*> GetPeopleInLines() const;

    // ---- levels, visuals and construction --------------------------------------------------------

    // Re-reads ownership, construction and upgrade levels and applies them; `upgradedUpgrade` is the
    // upgrade just bought ("" for none). Overrides call the base first.
    virtual void UpdateLevels(const std::string& upgradedUpgrade);
    // The locked, construction or unlocked lists; with no node, the station's visual node (the map
    // scene's own where one exists).
    void UpdateLockedState(const QSDK::JSONNode* stationVisualNode);
    // Previews and frames the selected upgrade; an event for another instance, or upgrade "", only
    // clears the preview.
    void OnSelectedUpgrade(const GameEvents::UpgradeSelectedEvent& e);
    void ApplyStationConstructionFX(Engine::GameObject* object);
    void RemoveStationConstructionFX(Engine::GameObject* object);
    void TryCreate3DPurchaseIndicator(const QSDK::JSONNode& gameTuning);
    void CheckIfFullyComplete();
    // The cheer of waiting customers once the station is complete.
    virtual void StationCompletePresentation();
    void StationCompletePresentation(std::vector<Customer*> customers);
    // Upgrade ids of this instance still below their maximum level.
    std::vector<std::string> GetStationUpgradeKeys() const;
    // Authoring aid: every grandchild of the child "Station Upgrades" joins m_TransformDict.
    void PopulateUpgradesDict();
    // The merged part dictionary (m_ParentTransformDict overridden by m_TransformDict).
    const std::map<std::string, Engine::WeakRef<Engine::Transform>>& GetMergedTransformDict() const
    {
        return m_MergedTransformDict;
    }
    const std::vector<Engine::WeakRef<Engine::GameObject>>& GetPreviewedObjects() const
    {
        return m_PreviewedObjects;
    }
    const std::vector<MeshMaterial>& GetSelectedRenderers() const { return m_SelectedRenderers; }
    Engine::GameObject* GetPurchaseIndicator() const { return m_StationPurchaseIndicator.Get(); }
    Engine::GameObject* GetCompleteFX() const { return m_CompleteFX.Get(); }

    // ---- camera and selection ------------------------------------------------------------------

    void OnUpdate() override;
    bool CanSelect() const override { return m_Unlocked; }
    int Priority() const override { return 1; }
    void OnWorldSelect() override;
    Engine::Vector3 Position() const override;
    float ZoomLevel() const override;
    void Focus(float time) override;

    // Registers the component type "Station" and its fields for scene and prefab files (types
    // register their own with RegisterFields).
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_SelectScreen", &T::m_SelectScreen)
            .Field("m_StationConstructionScreen", &T::m_StationConstructionScreen)
            .Field("m_UIRegister", &T::m_UIRegister)
            .Field("m_CameraFocus", &T::m_CameraFocus)
            .Field("m_TransformDict", &T::m_TransformDict)
            .Field("m_ParentTransformDict", &T::m_ParentTransformDict)
            .Field("m_StationID", &T::m_StationID)
            .Field("m_StationIndex", &T::m_StationIndex)
            .Field("OverrideActionTime", &T::OverrideActionTime)
            .Field("m_StopDistance", &T::m_StopDistance)
            .Field("m_StationWayPoint", &T::m_StationWayPoint)
            .Field("m_ManagerPositionDelta", &T::m_ManagerPositionDelta)
            .Field("m_StationBehaviour", &T::m_StationBehaviour)
            .Field("m_StationBehaviourType", &T::m_StationBehaviourType)
            .Field("m_LineTooLongEmoji", &T::m_LineTooLongEmoji)
            .Field("m_ActionFailedEmoji", &T::m_ActionFailedEmoji)
            .Field("m_StationPurchaseIndicatorPosition", &T::m_StationPurchaseIndicatorPosition)
            .Field("m_UpgradeFocusDict", &T::m_UpgradeFocusDict)
            .Field("m_ConstructionTimerDisplay", &T::m_ConstructionTimerDisplay)
            .Field("m_NewStationContainer", &T::m_NewStationContainer)
            .Field("m_EnableConstructionShader", &T::m_EnableConstructionShader)
            .Field("m_ManagerContainer", &T::m_ManagerContainer)
            .Field("m_CompleteFxPrefab", &T::m_CompleteFxPrefab)
            .Field("m_AmbientEmitter", &T::m_AmbientEmitter);
    }

    // Scene-set.
    Engine::WeakRef<ScreenIDObject> m_SelectScreen;
    Engine::WeakRef<ScreenIDObject> m_StationConstructionScreen;
    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<CameraFocus> m_CameraFocus;
    TransformDictionary m_TransformDict;
    TransformDictionary m_ParentTransformDict;
    std::string m_StationID;
    int m_StationIndex = -1;
    // A service time that replaces the SDK duration; negative: none.
    float OverrideActionTime = -1.0f;
    float m_StopDistance = 5.0f;
    Engine::WeakRef<Waypoint> m_StationWayPoint;
    Engine::Vector3 m_ManagerPositionDelta{0.0f, -5.0f, 0.0f};
    std::string m_StationBehaviour;
    StationBehaviourType m_StationBehaviourType = StationBehaviourType::HeadOfLine;
    Engine::WeakRef<EmojiData> m_LineTooLongEmoji;
    Engine::WeakRef<EmojiData> m_ActionFailedEmoji;
    Engine::Vector3 m_StationPurchaseIndicatorPosition;
    FocusDictionary m_UpgradeFocusDict;
    Engine::WeakRef<Engine::World::TextMesh> m_ConstructionTimerDisplay;
    Engine::WeakRef<Engine::GameObject> m_NewStationContainer;
    bool m_EnableConstructionShader = true;
    Engine::WeakRef<Engine::GameObject> m_ManagerContainer;
    Engine::WeakRef<Engine::GameObject> m_CompleteFxPrefab;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AmbientEmitter;

protected:
    // The creation hook: once the boot flow has completed, builds the merged part dictionary and
    // applies the levels. Overrides call it first.
    void Awake() override;
    void OnEnable() final;
    void Start() final;
    void OnDisable() final;
    // The destruction hook: leaves the Updater and the bus. Overrides call it first.
    void OnDestroy() override;

    // Rebuilds the station's queueing lines (kinds Line and Crowd get the station's per-line
    // capacity; the bar's lines join as they are) and, when asked and the count changed, spreads the
    // waiting customers over them.
    void RebuildLines(bool rebalance);
    // Asks the Updater for ticks once (types with per-tick work of their own use it at creation).
    void RegisterForTicks();

    int m_MaxPerLine = 0;
    int m_MaxActive = 0;
    float m_ActionTime = 5.0f;
    float m_DeltaTimeModifier = 1.0f;
    bool m_Unlocked = false;
    bool m_Initialized = false;
    bool AwaitingUnlockPresentation = false;
    std::string ManagerID;
    std::optional<ServerTimer> m_ConstructionTimer;
    bool m_StationCompletePresentationActive = false;
    float m_StationCompleteCheerPercent = 0.0f;

private:
    static bool BootflowComplete();
    void BuildMergedTransformDict();
    void AddStartupListeners();
    void AddManagersDataListener();
    void RemoveListeners();
    void OnUpdateStationEvent(const GameEvents::UpdateStationEvent& e);
    void OnActiveBoostRefresh(const GameEvents::ActiveBoostRefreshEvent& e);
    void OnHoverManager(const GameEvents::HoverManagerEvent& e);
    void OnManagersDataUpdated(const GameEvents::ManagersDataUpdated& e);
    // Runs the virtual UpdateLevels and reports an override that skipped the base.
    void ApplyLevels(const std::string& upgradedUpgrade);

    // Visual tuning.
    QSDK::JSONNode GetStationVisualNode() const;
    QSDK::JSONNode GetInstanceEntry() const;
    Engine::GameObject* FindPart(const std::string& name) const;
    void SetGlow(Engine::GameObject* part, bool on);
    void ApplyPartLists(const QSDK::JSONNode& lists, std::optional<bool> glow);
    void ClearPreview();
    void UpdateNewStationMarker();
    Engine::Bounds GetColliderBounds(bool& found) const;
    std::int64_t GetConstructionFinishTime() const;
    // The figures of an answer of "GetStationStats"; none when it lacks them.
    struct StationFigures
    {
        int MaxActive = 0;
        int MaxPerLine = 0;
        float ActionTime = 0.0f;
    };
    static std::optional<StationFigures> ReadStationStats(const QSDK::JSONNode& stats);
    // SetStationStats with an answer already asked for (read, or read before).
    void ApplyStationStats(const QSDK::JSONNode& stats);
    void ApplyStationStats(const std::optional<StationFigures>& figures);
    // AssignManager without the stats.
    void ShowManager(const std::string& managerID);
    // UpdateLockedState on a visual node, with the build state when it is already known.
    // The staff's waypoints follow it unless `updateStaff` is false (UpdateLevels, which updates them
    // once at its end, from the same parts).
    void ApplyLockedState(const QSDK::JSONNode& stationVisualNode, std::optional<bool> buildState,
                          bool updateStaff = true);
    void Rebalance();
    Engine::Coroutine StopDancing(Engine::WeakRef<Customer> customer);
    // OnSelectedUpgrade for this instance, once the preview is cleared: from the "Upgrades" node of its
    // visual node and its entry in the team document (read here when not given).
    void PreviewUpgrade(const std::string& upgrade, const QSDK::JSONNode& visualUpgrades,
                        const QSDK::JSONNode* knownInstance);
    // Every member of staff in the station's hierarchy picks the work spots of the parts now shown.
    void UpdateStaffWaypoints();
    // Brings m_FoundLines and m_FoundEmployees up to date with the station's hierarchy.
    void FindHierarchyComponents();

    std::map<std::string, Engine::WeakRef<Engine::Transform>> m_MergedTransformDict;
    std::vector<Engine::WeakRef<Line>> m_Lines;
    std::vector<Line*> m_ShortestLines;
    // Every line and every member of staff in the station's hierarchy, inactive ones too, in the order
    // of a walk of it, as found at hierarchy generation m_FoundGeneration. They are walked for again
    // once Engine::HierarchyGeneration moves on (any object or component made, destroyed or moved in
    // a hierarchy); until then each pointer is that of a live component.
    std::vector<Line*> m_FoundLines;
    std::vector<Employee*> m_FoundEmployees;
    std::uint64_t m_FoundGeneration = 0;
    std::map<std::string, CameraFocusBounds> m_GeneratedFocusDict;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    Engine::WeakRef<Engine::GameObject> m_CompleteFX;
    std::vector<MeshMaterial> m_SelectedRenderers;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_PreviewedObjects;
    Engine::WeakRef<Engine::GameObject> m_StationPurchaseIndicator;
    bool m_Started = false;
    bool m_RegisteredForTicks = false;
    bool m_BaseLevelsApplied = false;
};

ENGINE_STRUCT_FIELDS(Station::TransformDictionary)
ENGINE_STRUCT_FIELDS(Station::FocusDictionary)
