#pragma once

// EventRewardInfo: the info popup of one event reward or boost, in four flavours (EventRewardInfoType).
// It shows itself on EventRewardInfoEvent (the milestone screens, tiles and claims) and on
// ProdBoostInfoEvent (a boost row's info button, the store's boost items), keeping the record's values
// until the next one.
//
// A boost (no catalog item, a box's boost, or an item of type "Boost") fills the boost panel: the
// boost's icon, "BOOST_NAME", what it does on this map ("INCREASE_PROFIT_AVAILABLE" for earnings
// boosts, "DECREASE_TIMER_AVAILABLE" otherwise, or "BOOST_INFO_DESC" with the upper-cased event title
// inside an event) and the footer. Any other item fills the reward panel with its catalog icon and
// name. A reward's info (EventReward_Info) adds the milestone's threshold line and counts down to the
// event's end ("BOOST_INFO_EVENT") until it ends. When it has popped out the record's close action
// runs, and a milestone achieved then raises MilestoneRewardPresentationEndedEvent.
//
// It answers the records only once it exists: its screen id is made when its layer wakes
// (m_PreInstantiate), and it subscribes when made after the boot flow has completed.

#include "core/EventManager.h"
#include "events/EventRewardInfoType.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine
{
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class CatalogItem;
class SpriteAssetLookup;

class EventRewardInfo : public ScreenBase
{
public:
    void SetBoostPanel();
    void SetRewardPanel();
    // The milestone's threshold line: "BOOST_INFO_FOOTER_LIMITATION" (or its variant of the threshold
    // type) with the threshold.
    std::string GetThresholdString() const;

    const std::string& RewardID() const { return m_RewardID; }
    EventRewardInfoType RewardInfoType() const { return m_RewardInfoType; }
    const std::string& EventKey() const { return m_EventKey; }

    // Registers the component type "EventRewardInfo", its fields and Close as an event method.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<Engine::UI::Text> m_InfoTitle;
    Engine::WeakRef<Engine::UI::Text> m_InfoHeader;
    Engine::WeakRef<Engine::UI::Text> m_LimitationText;
    Engine::WeakRef<Engine::UI::Text> m_CountText;
    Engine::WeakRef<Engine::UI::Text> m_BoostName;
    Engine::WeakRef<Engine::UI::Text> m_BoostBody;
    Engine::WeakRef<Engine::UI::Text> m_BoostBody_info;
    Engine::WeakRef<Engine::UI::Text> m_BoostBody_EventInfo;
    Engine::WeakRef<Engine::UI::Text> m_BoostFooterText;
    Engine::WeakRef<Engine::UI::Text> m_RewardName;
    Engine::WeakRef<Engine::UI::Text> m_RewardLimitationText;
    Engine::WeakRef<Engine::UI::Text> m_RewardEventInfo;
    Engine::WeakRef<Engine::GameObject> m_BoostPanel;
    Engine::WeakRef<Engine::GameObject> m_BoostCollectButton;
    Engine::WeakRef<Engine::GameObject> m_RewardPanel;
    Engine::WeakRef<Engine::GameObject> m_RewardCollectButton;
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    Engine::WeakRef<Engine::UI::Image> m_RewardIcon;

    std::int64_t m_Threshold = 0;
    std::string m_EventKey;
    std::string m_ThresholdType;
    std::string m_RewardID;
    std::shared_ptr<CatalogItem> m_RewardItem;
    EventRewardInfoType m_RewardInfoType = EventRewardInfoType::GachaBoostInfo;
    std::function<void()> m_CloseCallback;
    // The text that shows the event's countdown (none until a reward's info chooses one).
    Engine::WeakRef<Engine::UI::Text> m_EventTimer;
    std::string m_EventTimerText;
    EventManager::EventListenerHandle m_ProdBoostInfoHandle;
    EventManager::EventListenerHandle m_EventRewardInfoHandle;
};
