/*
 * Turns the ShowToolTip and HideToolTip events into visible state: it switches the tooltip panel
 * and the touch blocker on or off and hands the event's ID and focus to the panel. Both references
 * are weak and tested separately, so one that is gone does not stop the other from being switched.
 */
#include "ui/ToolTipManager.h"

#include "core/GameEvents/UIEvents.h"
#include "ui/ToolTipPanel.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

void ToolTipManager::Awake()
{
    m_ShowHandle = EventManager::AddListener<GameEvents::ShowToolTip>(this, &ToolTipManager::ShowToolTip);
    m_HideHandle = EventManager::AddListener<GameEvents::HideToolTip>(this, &ToolTipManager::HideToolTip);
}

void ToolTipManager::OnDestroy()
{
    // The listeners were bound to this object, so they must be gone before it is.
    m_ShowHandle.Remove();
    m_HideHandle.Remove();
}

void ToolTipManager::ShowToolTip(const GameEvents::ShowToolTip& e, Engine::Object*)
{
    ToolTipPanel* panel = m_ToolTipPanel.Get();
    if (panel != nullptr)
    {
        // Activated before Initialize, so the panel measures its texts and starts its animation
        // while active.
        panel->GetGameObject()->SetActive(true);
    }
    if (Engine::GameObject* blocker = m_ToolTipTouchBlocker.Get())
    {
        blocker->SetActive(true);
    }
    if (panel != nullptr)
    {
        const Engine::Transform* focus = e.m_ToolTipRT.Get();
        // With no focus the panel is still filled, sized and animated, but PlacePanel leaves it
        // where it was.
        panel->Initialize(e.m_ToolTipID,
                          focus != nullptr ? Engine::UI::RectTransform::Of(focus->GetGameObject()) : nullptr);
    }
}

void ToolTipManager::HideToolTip(const GameEvents::HideToolTip&, Engine::Object*)
{
    if (ToolTipPanel* panel = m_ToolTipPanel.Get())
    {
        // No animation here: ToolTipPanel::Close plays its own first and then raises the event
        // handled here.
        panel->GetGameObject()->SetActive(false);
    }
    if (Engine::GameObject* blocker = m_ToolTipTouchBlocker.Get())
    {
        blocker->SetActive(false);
    }
}

void ToolTipManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ToolTipManager>("ToolTipManager")
        .Field("m_ToolTipPanel", &ToolTipManager::m_ToolTipPanel)
        .Field("m_ToolTipTouchBlocker", &ToolTipManager::m_ToolTipTouchBlocker);
}
