/*
 * Subscribes to four events in Awake and holds their handles until OnDestroy. Three of the events
 * lead to CheckIsEnabled, which ignores the event's contents, asks CollectiblesManager afresh and
 * redraws the button, its backing and its tooltip from that one answer.
 */
#include "collectibles/CollectibleDisplayButton.h"

#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "ui/AnimatedButton.h"
#include "ui/ToolTipButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"

namespace
{
template <class E, class F> EventManager::EventListenerHandle Listen(F&& f)
{
    return EventManager::AddListener<E>(EventManager::EventDelegate<E>(std::forward<F>(f)));
}
} // namespace

void CollectibleDisplayButton::Awake()
{
    m_Handles.push_back(Listen<GameEvents::CollectiblesStateChanged>(
        [this](const GameEvents::CollectiblesStateChanged&) { OnCollectiblesStateChanged(); }));
    m_Handles.push_back(
        Listen<GameEvents::MapChangedEvent>([this](const GameEvents::MapChangedEvent&) { OnMapChangedEvent(); }));
    m_Handles.push_back(Listen<GameEvents::PosterChestPurchasedFlag>(
        [this](const GameEvents::PosterChestPurchasedFlag&) { OnPosterChestPurchased(); }));
    m_Handles.push_back(
        Listen<GameEvents::ActsRefreshedEvent>([this](const GameEvents::ActsRefreshedEvent&) { OnActsRefreshed(); }));
    // Checks at once only if the boot flow has already finished; otherwise the first check waits
    // for one of the events above.
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->BootflowComplete)
        CheckIsEnabled();
}

void CollectibleDisplayButton::OnDestroy()
{
    // The listeners capture this, so they must be removed before the component goes, or a later
    // event would call into a destroyed object.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void CollectibleDisplayButton::CheckIsEnabled()
{
    const bool enabled = CollectiblesManager::IsEnabled();
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(enabled, true);
    ToolTipButton* tooltip = m_TooltipButton.Get();
    if (tooltip != nullptr)
        tooltip->GetGameObject()->SetActive(!enabled);
    if (Engine::UI::Image* backing = m_ButtonBacking.Get())
        backing->SetColor(enabled ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : m_GreyedColor);
    // m_IsUnlocked starts true, so a first check that finds the feature locked counts as a change
    // and sets the tooltip's text. Further locked checks skip it: locked, locked, unlocked, locked
    // initializes the tooltip twice, on the first and the fourth.
    if (enabled != m_IsUnlocked)
    {
        m_IsUnlocked = enabled;
        if (!enabled && tooltip != nullptr)
            tooltip->Initialize("info", "COLLECTIBLE_LOCKED");
    }
}

void CollectibleDisplayButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CollectibleDisplayButton>("CollectibleDisplayButton")
        .Field("m_Button", &CollectibleDisplayButton::m_Button)
        .Field("m_ButtonBacking", &CollectibleDisplayButton::m_ButtonBacking)
        .Field("m_GreyedColor", &CollectibleDisplayButton::m_GreyedColor)
        .Field("m_TooltipButton", &CollectibleDisplayButton::m_TooltipButton);
}
