#pragma once

// EventRewardPanel: one reward row of the event offer screen: the granted item's title and
// description from the catalog, the offer's panel colour on its border and header, and by the row's
// item type the station (icon and name), the assistant's icon, a box's icon with "x" and its count,
// the customers' icon with "x" and the amount as a big number, or a currency's icon with "x" and its
// amount. The first row shows the rays.
//
//   row->SetData("gems_2400", info, panelColour, true);

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
struct RewardInfo;

class EventRewardPanel : public Engine::Behaviour
{
public:
    void SetData(const std::string& key, const RewardInfo& rewardinfo, Engine::Color panelColor, bool show_rays);

    // Registers the component type "EventRewardPanel" and its fields.
    static void RegisterType();

private:
    Engine::WeakRef<Engine::GameObject> m_Rays;
    Engine::WeakRef<Engine::GameObject> m_StationInfo;
    Engine::WeakRef<Engine::UI::Image> m_Border;
    Engine::WeakRef<Engine::UI::Image> m_HeaderBacking;
    Engine::WeakRef<Engine::UI::Image> m_AssistantIcon;
    Engine::WeakRef<Engine::UI::Image> m_RewardIcon;
    Engine::WeakRef<Engine::UI::Image> m_CurrencyIcon;
    Engine::WeakRef<Engine::UI::Image> m_CustomersServed;
    Engine::WeakRef<Engine::UI::Image> m_StationIcon;
    Engine::WeakRef<Engine::UI::Text> m_StationName;
    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::UI::Text> m_Count;
    Engine::WeakRef<Engine::UI::Text> m_Description;
};
