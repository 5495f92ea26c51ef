/*
 * Keeps the button's content and pip in step with the event bus. Awake subscribes to four events:
 * three lead to CheckIsEnabled, which copies CollectiblesManager::IsEnabled onto the content,
 * while PosterChestPurchasedFlag carries the pip's state itself. OnDestroy removes the handles
 * gathered in m_Handles. Content or pip may be unset: an empty reference is skipped.
 */
#include "collectibles/CollectiblesButton.h"

#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/GoalEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

namespace
{
template <class E, class F> EventManager::EventListenerHandle Listen(F&& f)
{
    return EventManager::AddListener<E>(EventManager::EventDelegate<E>(std::forward<F>(f)));
}
} // namespace

void CollectiblesButton::Awake()
{
    m_Handles.push_back(Listen<GameEvents::CollectiblesStateChanged>(
        [this](const GameEvents::CollectiblesStateChanged&) { OnCollectiblesStateChanged(); }));
    m_Handles.push_back(
        Listen<GameEvents::MapChangedEvent>([this](const GameEvents::MapChangedEvent&) { OnMapChangedEvent(); }));
    m_Handles.push_back(Listen<GameEvents::PosterChestPurchasedFlag>(
        [this](const GameEvents::PosterChestPurchasedFlag& e) { OnPosterChestPurchased(e); }));
    m_Handles.push_back(
        Listen<GameEvents::ActsRefreshedEvent>([this](const GameEvents::ActsRefreshedEvent&) { OnActsRefreshed(); }));
    // After the boot flow the content is set at once, since the events that announce an unlock may
    // already have gone by. Before that it stays as it is until one of the three events arrives.
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->BootflowComplete)
        CheckIsEnabled();
}

void CollectiblesButton::OnDestroy()
{
    // The listeners capture this, so they have to be removed before the component goes away.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void CollectiblesButton::CheckIsEnabled()
{
    if (Engine::GameObject* content = m_Content.Get())
        content->SetActive(CollectiblesManager::IsEnabled());
}

void CollectiblesButton::OnPosterChestPurchased(const GameEvents::PosterChestPurchasedFlag& e)
{
    if (Engine::GameObject* pip = m_Pip.Get())
        pip->SetActive(e.m_Enabled);
}

void CollectiblesButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CollectiblesButton>("CollectiblesButton")
        .Field("m_Content", &CollectiblesButton::m_Content)
        .Field("m_Pip", &CollectiblesButton::m_Pip);
}
