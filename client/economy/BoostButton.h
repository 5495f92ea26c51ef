#pragma once

// BoostButton: the HUD button of the video multiplier. While the multiplier runs it shows the window's
// countdown; once the "Market_Guru" assistant is owned it shows "ALWAYS_ON" for good. On a live-event
// map the countdown part stays hidden. What a press opens is scene data (the button's click).
//
// Made before the boot flow has completed, it stays as placed: it subscribes to nothing and is never
// refreshed. Otherwise it re-evaluates on AssistantPurchasedEvent, ActiveBoostRefreshEvent, and in the
// frame in which the countdown it shows has elapsed.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class DynamicListItem;
class ITimer;

class BoostButton : public Engine::Behaviour
{
public:
    static constexpr const char* IAP_ITEM_NAME = "Market_Guru";

    void SetBoostActive(bool isActive);
    void Refresh();
    // The per-frame step: the countdown's text when it changed; Refresh once the window has elapsed.
    void OnFrame();

    // Registers the component type "BoostButton" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override { OnFrame(); }
    void OnDestroy() override;

private:
    Engine::WeakRef<Engine::GameObject> m_TimerContainer;
    Engine::WeakRef<Engine::UI::Text> m_BoostsTimerText;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;
    // The window's timer while shown; it belongs to BoostManager's record and is read only this frame.
    bool m_HasBoostTimer = false;
    bool m_IAPPurchased = false;
    EventManager::EventListenerHandle m_AssistantHandle;
    EventManager::EventListenerHandle m_BoostHandle;
};
