#pragma once

// EventDisplayTemplate: one event card of the events list, for a coming, a running or an ended event.
// A coming or running card shows the event map's picture, up to two unique milestone rewards, the
// countdown to the start or the end, the title, subtitle and quote, and a button that enters a running
// event (greyed otherwise). An ended card shows the total reached and, for a leaderboard event, the
// final place. The countdown moves the type on (coming to started, started to ended) without
// refilling the card: texts, button and format stay until the next Initialize.
//
//   card->Initialize("evt_grand_opening", "active", QSDK::JSONNode(), [list] { list->Close(); });

#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class SpriteAssetLookup;
class SpriteLookup;

class EventDisplayTemplate final : public Engine::Behaviour
{
public:
    enum class EventDisplayType : std::int32_t
    {
        None = -1,
        EventStarted = 0,
        EventEnded = 1,
        EventComingSoon = 2,
    };

    void Initialize(const std::string& eventKey, const std::string& eventState,
                    const QSDK::JSONNode& ended_data, std::function<void()> closeClbk);
    void SetData();
    void EnterButtonPressed();
    void RefreshState() {}

    EventDisplayType DisplayType() const { return m_DisplayType; }
    const std::string& EventKey() const { return m_EventKey; }

    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconsAssets;
    Engine::WeakRef<SpriteLookup> m_MapIcons;
    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<Engine::UI::Image> m_MapImage;
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_RewardImages;
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_RewardImageOutlines;
    Engine::WeakRef<Engine::GameObject> m_EventRewardLabel;
    Engine::WeakRef<Engine::GameObject> m_EventTimerContainer;
    Engine::WeakRef<Engine::GameObject> m_ClosedBanner;
    Engine::WeakRef<Engine::GameObject> m_ContentParent;
    Engine::WeakRef<Engine::UI::Text> m_EventTimerText;
    Engine::WeakRef<Engine::UI::Text> m_EventName;
    Engine::WeakRef<Engine::UI::Text> m_EventSubTitle;
    Engine::WeakRef<Engine::UI::Text> m_EventQuote;
    Engine::WeakRef<Engine::UI::Text> m_EventTotalEarnings;
    Engine::WeakRef<Engine::UI::Text> m_ButtonText;
    Engine::WeakRef<AnimatedButton> m_Button;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetRewardPicture(std::size_t i);
    // The countdown of a coming or running card; moves the type on once it reaches 0.
    void Tick();

    std::string m_EventKey;
    std::string m_TimerStr;
    QSDK::JSONNode m_EventTuning;
    QSDK::JSONNode m_EventEndedData;
    std::function<void()> m_CloseCallback;
    std::vector<std::int64_t> m_UniqueMilestone;
    EventDisplayType m_DisplayType = EventDisplayType::None;
};
