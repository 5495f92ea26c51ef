/*
 * Each enable subscribes and then asks the franchise manager once, so the pip shows the present
 * state without waiting for an event. A later event only prompts the same question again, as its
 * contents are not read.
 */
#include "hud/TheaterSelectButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "offers/FranchiseManager.h"
#include "ui/AnimatedButtonIconPip.h"

#include "Engine/ComponentRegistry.h"

void TheaterSelectButton::OnEnable()
{
    GameManager* game = GameManager::Instance();
    // An enable before the boot flow is complete adds no listener and leaves the pip untouched;
    // nothing here retries before the next enable.
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_Handles.push_back(EventManager::AddListener<GameEvents::FranchiseRewardAvailabilityChanged>(
        EventManager::EventDelegate<GameEvents::FranchiseRewardAvailabilityChanged>(
            [this](const GameEvents::FranchiseRewardAvailabilityChanged&) { Refresh(); })));
    Refresh();
    if (AnimatedButtonIconPip* pip = m_Pip.Get())
        pip->SetVisible(true);
}

void TheaterSelectButton::Refresh()
{
    if (AnimatedButtonIconPip* pip = m_Pip.Get())
        pip->EnablePip(FranchiseManager::Instance().AreRewardsAvailable());
}

void TheaterSelectButton::OnDisable()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    // Without this, handles already removed would pile up over repeated enables.
    m_Handles.clear();
    if (AnimatedButtonIconPip* pip = m_Pip.Get())
        pip->SetVisible(false);
}

void TheaterSelectButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TheaterSelectButton>("TheaterSelectButton")
        .Field("m_Pip", &TheaterSelectButton::m_Pip);
}
