/*
 * Keeps a pip in step with whether franchise rewards are available, listening only between
 * OnEnable and OnDisable.
 */
#include "offers/ReelHudButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "offers/FranchiseManager.h"
#include "ui/AnimatedButtonIconPip.h"

#include "Engine/ComponentRegistry.h"

void ReelHudButton::OnEnable()
{
    // Before boot completes no listener is added, so the pip stays as it is until the button is
    // enabled again.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_Handles.push_back(EventManager::AddListener<GameEvents::FranchiseRewardAvailabilityChanged>(
        EventManager::EventDelegate<GameEvents::FranchiseRewardAvailabilityChanged>(
            [this](const GameEvents::FranchiseRewardAvailabilityChanged&) { Refresh(); })));
    // Changes raised while the button was hidden were not heard, so the state is read once now.
    Refresh();
}

void ReelHudButton::Refresh()
{
    if (AnimatedButtonIconPip* pip = m_Pip.Get())
        pip->EnablePip(FranchiseManager::Instance().AreRewardsAvailable());
}

void ReelHudButton::OnDisable()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void ReelHudButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ReelHudButton>("ReelHudButton")
        .Field("m_Pip", &ReelHudButton::m_Pip);
}
