#pragma once

// EventStartPopup: the popup that offers a newly started live event. It shows itself on
// GameEvents::ShowEventStartedPresentation (raised by EventsManager::ShowEventToJoin, or by the HUD's
// events button for a running event) unless it is shown already, and answers
// GameEvents::CheckForEventStarted with EventsManager::ShowEventToJoin. It shows the event map's
// picture, up to two unique milestone rewards, the countdown to the end, the title, subtitle and quote.
// Enter forgets the record's close action, closes and switches to the event; every close raises
// GameEvents::PostOfflineEarnings (the map's post-load chain goes on), and the close action, when still
// kept, runs once the popup has popped out.
//
// It answers the records only once it exists: its screen id is made when its layer wakes
// (m_PreInstantiate), and it subscribes when made after the boot flow has completed.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class SpriteAssetLookup;
class SpriteLookup;
class ToolTipButton;
class UIRegister;

class EventStartPopup final : public ScreenBase
{
public:
    void EnterButtonPressed();
    const std::string& EventKey() const { return m_EventKey; }
    // Whether a popup answers GameEvents::CheckForEventStarted (the game's fallback answer then stays
    // silent).
    static bool IsListening() { return s_Listening > 0; }

    // Registers the component type "EventStartPopup", its fields, EnterButtonPressed and Close.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconsAssets;
    Engine::WeakRef<SpriteLookup> m_MapIcons;
    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<Engine::UI::Image> m_MapImage;
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_RewardImages;
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_RewardImageOutlines;
    Engine::WeakRef<Engine::UI::Text> m_EventTimerText;
    Engine::WeakRef<Engine::UI::Text> m_EventName;
    Engine::WeakRef<Engine::UI::Text> m_EventSubTitle;
    Engine::WeakRef<Engine::UI::Text> m_EventQuote;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
    // The enter button's registration, re-registered under the shown event's key (so that a UI reader
    // finds "EventStartPopup/Enter/<key>"); optional.
    Engine::WeakRef<::UIRegister> m_EnterRegister;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnClose() override;
    void OnPopOut() override;

private:
    void OnShowEventStartedPresentation(const std::string& eventKey, std::function<void()> closeCallback);

    std::string m_EventKey;
    std::string m_TimerStr;
    QSDK::JSONNode m_EventTuning;
    std::function<void()> m_CloseCallback;
    std::vector<std::int64_t> m_UniqueMilestone;
    EventManager::EventListenerHandle m_ShowHandle;
    EventManager::EventListenerHandle m_CheckHandle;
    bool m_Listening = false;
    static inline int s_Listening = 0;
};
