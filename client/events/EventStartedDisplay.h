#pragma once

// EventStartedDisplay: the larger presentation of a started live event (Popups layer): the rewards the
// event's milestones hand out as MilestoneReward tiles (or its unique items as EventUniqueItem tiles),
// the grand prize of the last milestone with its banner and availability text, the countdown to the
// end, an enter button and an information button that opens the grand prize's manager or collectible
// information and comes back to the presentation afterwards.
//
// It carries the answers to GameEvents::ShowEventStartedPresentation and
// GameEvents::CheckForEventStarted but subscribes neither: the bundled game answers the record with
// the start popup (EventStartPopup), and whoever wires this presentation hands it the record.
//
//   started->OnShowEventStartedPresentation(GameEvents::ShowEventStartedPresentation(key, onClose));
//
// The presentation is shown off the event map: a manager, whether a tile's or the grand prize, is
// looked up among the event map's managers (MapsTuning::GetMap of the node's "tuning"), then the
// current map's. A grand-prize manager found on neither shows the catalog item's icon and name, with
// one warning, and the information button then does nothing.

#include "tuning/MapsTuning.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct CheckForEventStarted;
struct ShowEventStartedPresentation;
} // namespace GameEvents
class LocToText;
class ManagerPreferences;
class SpriteAssetLookup;
class SpriteLookup;

class EventStartedDisplay final : public ScreenBase
{
public:
    static constexpr const char* RewardsTitleKey = "EVENT_STARTED_DISPLAY_REWARDS_TITLE";
    static constexpr const char* RewardsDescKey = "EVENT_STARTED_DISPLAY_REWARDS_DESC";
    static constexpr const char* UniqueItemsTitleKey = "EVENT_STARTED_DISPLAY_UNIQUE_ITEMS_TITLE";
    static constexpr const char* UniqueItemsDescKey = "EVENT_STARTED_DISPLAY_UNIQUE_ITEMS_DESC";

    // Nothing while the screen's object is active; else keeps the record's key and close action and
    // pushes the presentation on the Popups layer.
    void OnShowEventStartedPresentation(const GameEvents::ShowEventStartedPresentation& e);
    // EventsManager::ShowEventToJoin.
    void OnCheckForEventStarted(const GameEvents::CheckForEventStarted& e);
    void EnterButtonPressed();
    void OnInfoButtonTapped();

    const std::string& EventKey() const { return m_EventKey; }
    // The grand prize as shown: a manager's id, else the collectible id ("" when none is known).
    const std::string& GrandPrizeManagerID() const { return m_ManagerID; }
    const std::string& CollectibleId() const { return m_CollectibleId; }
    bool IsCollectiblePoster() const { return m_IsCollectiblePoster; }

    // Registers the component type "EventStartedDisplay", its fields, the two buttons and Close.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<SpriteAssetLookup> m_CollectiblesIconsAssets;
    // The catalog icons: the picture of a grand-prize manager found on no map.
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<ScreenIDObject> m_CollectibleInfoDisplay;
    Engine::WeakRef<Engine::UI::Text> m_EventName;
    Engine::WeakRef<Engine::UI::Text> m_TopBannerText;
    Engine::WeakRef<Engine::UI::Text> m_AvailabilityInfoText;
    Engine::WeakRef<Engine::UI::Text> m_ButtonText;
    Engine::WeakRef<Engine::UI::Text> m_EventTimerText;
    // The grand prize's name (a manager found on no map shows its catalog name here).
    Engine::WeakRef<Engine::UI::Text> m_GrandPrizeName;
    Engine::WeakRef<Engine::UI::Image> m_PegPersonPortrait;
    Engine::WeakRef<Engine::UI::Image> m_CollectibleImage;
    Engine::WeakRef<ManagerPreferences> m_ManagerPreferences;
    Engine::WeakRef<LocToText> m_RewardsTitle;
    Engine::WeakRef<LocToText> m_RewardsDesc;
    Engine::WeakRef<Engine::Transform> m_RewardsList;
    Engine::WeakRef<Engine::GameObject> m_RewardPrefab;
    Engine::WeakRef<Engine::GameObject> m_UniqueItemPrefab;

protected:
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnClose() override;
    void OnPopOut() override;

private:
    Engine::Coroutine ResizeRewardsList();
    void ClearRewardsList();
    void SetGrandPrize(const std::string& rewardID, const std::string& shownID, bool isManager);
    // The event map's record (the node's "tuning"), else the current map's, that holds the manager.
    std::shared_ptr<MapsTuning::Map> ManagerMap(const std::string& managerID) const;
    const MapsTuning::Manager* GrandPrizeManager() const;
    void PushAgain();

    std::string m_EventKey;
    std::string m_TimerStr;
    // The event map's tuning key (the node's "tuning"), read at push.
    std::string m_EventMapTuning;
    std::string m_ManagerID;
    // The map record that holds the grand-prize manager m_ManagerID (looked up at use), or null.
    std::shared_ptr<MapsTuning::Map> m_ManagerMap;
    std::function<void()> m_CloseCallback;
    bool m_displayRewardInfo = false;
    std::string m_CollectibleId;
    bool m_IsCollectiblePoster = false;
    Engine::RoutineHandle m_ResizeRoutine;
};
