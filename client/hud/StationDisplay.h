#pragma once

// StationDisplay: the station upgrade screen, of one station instance ("StationID", "StationIndex"):
// its title, current stats, upgrade completion ring, its upgrades as a list of UpgradeButtons and the
// UpgradeBar of the selected one. Buying a level asks the script ("CanUpgradeStation"), sends
// "CommandUpgradeStation" and raises, in this order, the balance events of the answer, the production
// rate, and GameEvents::UpdateStationEvent (with the price paid: the conversion price when the script
// pays with it) on the station id's channel, then refreshes the screen. A refused or unreadable answer
// raises nothing and changes nothing shown. Levels, prices and stats come from MapsTuning, the final
// word on buying from the script.
//
//   m_StationDisplayID->ShowNew(false, {std::string("StationID"), id, std::string("StationIndex"), index});
//
// Init info also takes "UpgradeID" (the upgrade to select and scroll to), "GoalUpgrades" (a
// GoalLevels map: goal level per upgrade) and "ReturnScreen" (a ScreenIDObject* shown when the screen
// closes; cleared at every push). Selecting an upgrade raises GameEvents::UpgradeSelectedEvent on the
// station id's channel, so that the station previews it; the pop-out clears the preview.

#include "core/AnimationKey.h"
#include "core/EventManager.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class ScrollRect;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct CurrencyRateUpdated;
}
namespace QSDK
{
class JSONNode;
}
class BoostActiveGlow;
class CameraHandlerReference;
class ScreenIDObject;
class StationManager;
class UIAnimator;
class UIRegistry;
class UpgradeBar;
class UpgradeButton;
class UpgradeButtonList;
class UpgradeStat;
class VerticalGrid;

class StationDisplay final : public ScreenBase
{
public:
    using GoalLevels = std::map<const MapsTuning::Upgrade*, std::int64_t>;

    static constexpr const char* STATION_ID_KEY = "StationID";
    static constexpr const char* STATION_INDEX_KEY = "StationIndex";
    static constexpr const char* UPGRADE_ID_KEY = "UpgradeID";
    static constexpr const char* GOAL_UPGRADES_KEY = "GoalUpgrades";
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static const AnimationKey ON_STATION_DISPLAY;
    static constexpr std::int32_t INVALID = -1;
    static const AnimationKey PULSE;
    static constexpr const char* COMMAND_UPGRADE_STATION = "CommandUpgradeStation";
    static constexpr const char* CAN_UPGRADE_STATION = "CanUpgradeStation";
    static constexpr const char* GET_UPGRADE_LOCKS_WITH_ACTS = "GetUpgradeLocksWithActs";
    static constexpr const char* DEBUG_RESET_STATION_UPGRADES = "DebugCommandResetStationUpgrades";
    // Init info of the manager screen opened from the manager row: "ManagerChange" takes a
    // ManagerChangeCallback (called with the newly assigned manager, or null), "BoostChange" a
    // BoostChangeCallback.
    static constexpr const char* MANAGER_CHANGE_KEY = "ManagerChange";
    static constexpr const char* BOOST_CHANGE_KEY = "BoostChange";
    using ManagerChangeCallback = std::function<void(MapsTuning::Manager*)>;
    using BoostChangeCallback = std::function<void()>;
    // Seconds of real time after a purchase during which the price button buys nothing more: a double
    // tap buys one level.
    static constexpr float DOUBLE_TAP_GUARD = 0.35f;

    void SelectUpgrade(UpgradeButton* button);
    // Refreshes together the looks of the listed buttons that wait for a refresh after a balance change.
    void RefreshPendingUpgrades();
    // As above, with the node of the shown station instance (Station::InstanceNode) the caller has just
    // read; null: read here.
    void RefreshPendingUpgrades(const QSDK::JSONNode& instance);
    // The purchase of the selected upgrade's next level.
    void OnUpgrade();
    // As above, with the node of the shown station instance (Station::InstanceNode) the bar has just
    // read; a node of no instance: read here.
    void OnUpgrade(const QSDK::JSONNode& instance);
    void CheckIfFullyComplete();
    void DEBUG_UpgradeReset();
    // Bound to the manager row's button: opens the manager screen of this instance.
    void OnSelectManager();
    MapsTuning::Manager* Manager() const { return m_Manager; }
    void Close() override;

    const std::string& StationID() const { return m_StationID; }
    std::int32_t StationIndex() const { return m_StationIndex; }
    UpgradeButton* SelectedUpgrade() const;

    // Registers the component type "StationDisplay", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<CameraHandlerReference> m_CameraHandler;
    Engine::WeakRef<UIRegistry> m_UIRegistry;
    Engine::WeakRef<UIAnimator> m_ProgressUIAnimator;
    Engine::WeakRef<ScreenIDObject> m_ManagerSelectID;
    Engine::WeakRef<ScreenIDObject> m_StationCompletePresentation;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<UpgradeStat> m_CapacityLabel;
    Engine::WeakRef<UpgradeStat> m_ValueLabel;
    Engine::WeakRef<UpgradeStat> m_DurationLabel;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<UpgradeBar> m_UpgradeBar;
    Engine::WeakRef<StationManager> m_ManagerPanel;
    // Switched on while the manager's power runs.
    std::vector<Engine::WeakRef<BoostActiveGlow>> m_ActiveBoostGlows;
    Engine::WeakRef<VerticalGrid> m_UpgradesList;
    Engine::WeakRef<UpgradeButtonList> m_UpgradeButtons;
    Engine::WeakRef<Engine::UI::Image> m_UpgradeRadialCompletion;
    Engine::WeakRef<Engine::UI::Text> m_UpgradeCompletionPertentageLabel;
    Engine::WeakRef<Engine::GameObject> m_DebugUpgradesReset;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPop() override;
    void OnPopOut() override;

private:
    void SetStationInfo();
    // The instance's upgrade completion (0 with no station shown).
    float UpgradeProgress() const;
    // The same from the instance's node, just read.
    float UpgradeProgress(const QSDK::JSONNode& instance) const;
    void UpdateStationUpgradesCompletion(float progress);
    // CheckIfFullyComplete with the completion already read.
    void CompleteIfFull(float progress);
    void PopuplateUpgrades(const GoalLevels& goalUpgrades);
    void ScrollTo(UpgradeButton* button);
    void SetScrollEnabled(bool enabled);
    void OnCurrencyRateUpdated(const GameEvents::CurrencyRateUpdated& e);
    void InitializeManagerRow();
    void SwitchBoostGlows();
    void OnManagerChange(MapsTuning::Manager* manager);
    void OnBoostChange();

    std::string m_StationID;
    MapsTuning::Station* m_Station = nullptr;
    std::int32_t m_StationIndex = INVALID;
    MapsTuning::Manager* m_Manager = nullptr;
    Engine::WeakRef<UpgradeButton> m_SelectedUpgrade;
    Engine::WeakRef<ScreenIDObject> m_ReturnScreenID;
    bool m_StationCompletePresentationActive = false;
    bool m_ManagersBoostUnlikedStations = false;
    EventManager::EventListenerHandle m_RateHandle;
    // Unscaled time of the last purchase sent (negative: none yet).
    float m_LastPurchaseTime = -1.0f;
    // Set while a purchase's answer is raised: its own rate event leaves the stats to the purchase.
    bool m_ApplyingPurchase = false;
};
