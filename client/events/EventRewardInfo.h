#pragma once

// EventRewardInfo: the info popup of a boost. It shows itself on ProdBoostInfoEvent (a boost row's
// info button, the store's boost items) with the boost's icon, "BOOST_NAME", what it does on this map
// ("INCREASE_PROFIT_AVAILABLE" for earnings boosts, "DECREASE_TIMER_AVAILABLE" otherwise, or
// "BOOST_INFO_DESC" with the event's title inside an event) and the footer "BOOST_INFO_FOOTER". As a
// box's boost (GachaBoostInfo) the title is the boost's name and the header and body are hidden. The
// event's close action runs when the popup has popped out.
//
// It answers the event only once it exists: its screen id is made when its layer wakes
// (m_PreInstantiate), and it subscribes when made after the boot flow has completed.

#include "core/EventManager.h"
#include "events/EventRewardInfoType.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <functional>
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

class EventRewardInfo : public ScreenBase
{
public:
    void SetBoostPanel();

    const std::string& RewardID() const { return m_RewardID; }
    EventRewardInfoType RewardInfoType() const { return m_RewardInfoType; }

    // Registers the component type "EventRewardInfo", its fields and Close as an event method.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    Engine::WeakRef<Engine::UI::Text> m_InfoTitle;
    Engine::WeakRef<Engine::UI::Text> m_InfoHeader;
    Engine::WeakRef<Engine::UI::Text> m_BoostName;
    Engine::WeakRef<Engine::UI::Text> m_BoostBody;
    Engine::WeakRef<Engine::UI::Text> m_BoostBody_info;
    Engine::WeakRef<Engine::UI::Text> m_BoostFooterText;
    Engine::WeakRef<Engine::GameObject> m_BoostPanel;
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    std::string m_RewardID;
    EventRewardInfoType m_RewardInfoType = EventRewardInfoType::GachaBoostInfo;
    std::function<void()> m_CloseCallback;
    EventManager::EventListenerHandle m_ProdBoostInfoHandle;
};
