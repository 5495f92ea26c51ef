#pragma once

// TapjoyButton: the offerwall's entry in the store's premium section. It shows itself only while the
// script says the offerwall is available for its context (m_PlacementID) and the SDK is connected;
// available but not connected, with m_ShowOnConnect it waits for GameEvents::TapjoyConnected and then
// refreshes. A press opens the offerwall and raises GameEvents::UIInteractionEvent("click-hud-tapjoy").
// With a list entry (m_DynamicListItem) the entry is enabled to match.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace GameEvents
{
struct TapjoyConnected;
}
class DynamicListItem;

class TapjoyButton final : public Engine::Behaviour
{
public:
    void RefreshState();
    // The button.
    void UI_OnClicked();

    bool IsShown() const { return m_Shown; }
    bool IsWaitingForConnection() const { return m_ListenerHandle.IsValid(); }

    // Registers the component type "TapjoyButton", its fields and UI_OnClicked.
    static void RegisterType();

    std::string m_PlacementID;
    bool m_ShowOnConnect = false;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnConnected(const GameEvents::TapjoyConnected&);
    void SetShown(bool shown);

    bool m_Shown = false;
    EventManager::EventListenerHandle m_ListenerHandle;
};
