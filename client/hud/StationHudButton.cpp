/*
 * Switches a HUD pip and an optional marker object on and off as station build availability events
 * arrive, and raises an interaction event on a press; the listener lives from Awake to OnDestroy.
 */
#include "hud/StationHudButton.h"

#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/AnimatedButtonIconPip.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

void StationHudButton::Awake()
{
    m_Handle = EventManager::AddListener(this, &StationHudButton::UpdatePipState);
}

void StationHudButton::OnDestroy()
{
    EventManager::RemoveListener(m_Handle);
    m_Handle = {};
}

// Either reference may be unset and is then skipped, so a button without a marker still drives its
// pip.
void StationHudButton::UpdatePipState(const GameEvents::StationBuildAvailabilityUpdated& e)
{
    // The marker first: the pip's wiggle runs on its object.
    if (Engine::GameObject* marker = m_PipMarker.Get(); marker != nullptr && e.m_canBuildStation)
        marker->SetActive(true);
    if (AnimatedButtonIconPip* pip = m_Pip.Get())
        pip->EnablePip(e.m_canBuildStation);
    // Hiding comes last, the mirror of the order above: EnablePip(false) has already run before
    // the marker's object goes inactive.
    if (Engine::GameObject* marker = m_PipMarker.Get(); marker != nullptr && !e.m_canBuildStation)
        marker->SetActive(false);
}

void StationHudButton::OnClick()
{
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::CLICK_HUD_BUILD));
}

void StationHudButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationHudButton>("StationHudButton")
        .Field("m_Pip", &StationHudButton::m_Pip)
        .Field("m_PipMarker", &StationHudButton::m_PipMarker);
    Engine::UI::EventMethodRegistry::Register<StationHudButton>("OnClick", &StationHudButton::OnClick);
}
