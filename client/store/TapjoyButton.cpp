/*
 * Decides whether the offerwall button is visible and opens the wall when it is pressed.
 * RefreshState asks TapjoyManager for availability and connection, and may leave a listener that
 * calls it again on connecting; SetShown applies the result to the list entry or, without one, to
 * the game object.
 */
#include "store/TapjoyButton.h"

#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "store/TapjoyManager.h"
#include "ui/DynamicListItem.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

void TapjoyButton::Start()
{
    RefreshState();
    // Needs the m_Shown that RefreshState has just set.
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->SetInList(m_Shown);
}

void TapjoyButton::OnDestroy()
{
    m_ListenerHandle.Remove();
    m_ListenerHandle = EventManager::EventListenerHandle();
}

void TapjoyButton::RefreshState()
{
    bool shown = false;
    if (TapjoyManager::IsOfferwallAvailable(m_PlacementID))
    {
        shown = TapjoyManager::IsConnected();
        // The handle test keeps repeated refreshes from adding a second listener while one is
        // waiting.
        if (!shown && m_ShowOnConnect && !m_ListenerHandle.IsValid())
            m_ListenerHandle =
                EventManager::AddListener<GameEvents::TapjoyConnected>(this, &TapjoyButton::OnConnected);
    }
    SetShown(shown);
}

void TapjoyButton::SetShown(bool shown)
{
    m_Shown = shown;
    if (DynamicListItem* item = m_DynamicListItem.Get())
    {
        item->Enable(shown);
        return;
    }
    GetGameObject()->SetActive(shown);
}

void TapjoyButton::OnConnected(const GameEvents::TapjoyConnected&)
{
    // Dropped before the refresh, so that RefreshState can listen again if the connection is
    // already gone.
    m_ListenerHandle.Remove();
    m_ListenerHandle = EventManager::EventListenerHandle();
    RefreshState();
}

void TapjoyButton::UI_OnClicked()
{
    TapjoyManager::ShowOfferwall();
    // Raised for each press, even when ShowOfferwall returned early for lack of a connection.
    EventManager::Raise(GameEvents::UIInteractionEvent("click-hud-tapjoy"));
}

void TapjoyButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TapjoyButton>("TapjoyButton")
        .Field("m_PlacementID", &TapjoyButton::m_PlacementID)
        .Field("m_ShowOnConnect", &TapjoyButton::m_ShowOnConnect)
        .Field("m_DynamicListItem", &TapjoyButton::m_DynamicListItem);
    Engine::UI::EventMethodRegistry::Register<TapjoyButton>("UI_OnClicked", &TapjoyButton::UI_OnClicked);
}
