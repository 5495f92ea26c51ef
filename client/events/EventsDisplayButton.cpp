/*
 * Keeps a menu button in step with whether live events are enabled. CheckIsEnabled does all the
 * work, run by the acts refresh listener and once from Awake if the boot flow is already complete.
 * m_IsUnlocked remembers the last result, so colour and tooltip text are touched only when it
 * changes.
 */
#include "events/EventsDisplayButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/GoalEvents.h"
#include "events/EventsManager.h"
#include "ui/AnimatedButton.h"
#include "ui/ToolTipButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void EventsDisplayButton::Awake()
{
    m_Handle = EventManager::AddListener<GameEvents::ActsRefreshedEvent>(
        EventManager::EventDelegate<GameEvents::ActsRefreshedEvent>(
            [this](const GameEvents::ActsRefreshedEvent&) { CheckIsEnabled(); }));
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->BootflowComplete)
        CheckIsEnabled();
}

void EventsDisplayButton::OnDestroy()
{
    // The listener captures this and must not outlive the object.
    m_Handle.Remove();
}

void EventsDisplayButton::CheckIsEnabled()
{
    const bool enabled = EventsManager::IsEnabled();
    // Interactivity and tooltip visibility are set on every check, even when the state is
    // unchanged.
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(enabled, false);
    ToolTipButton* tooltip = m_TooltipButton.Get();
    if (tooltip != nullptr)
        tooltip->GetGameObject()->SetActive(!enabled);
    // m_IsUnlocked starts as true, so a first check that finds events locked greys the button,
    // while one that finds them enabled returns here and keeps the backing's existing colour.
    if (enabled == m_IsUnlocked)
        return;
    m_IsUnlocked = enabled;
    if (Engine::UI::Image* backing = m_ButtonBacking.Get())
        backing->SetColor(enabled ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : m_GreyedColor);
    if (!enabled && tooltip != nullptr)
        tooltip->Initialize("info", "EVENT_LOCKED");
}

void EventsDisplayButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventsDisplayButton>("EventsDisplayButton")
        .Field("m_ButtonText", &EventsDisplayButton::m_ButtonText)
        .Field("m_Button", &EventsDisplayButton::m_Button)
        .Field("m_ButtonBacking", &EventsDisplayButton::m_ButtonBacking)
        .Field("m_GreyedColor", &EventsDisplayButton::m_GreyedColor)
        .Field("m_TooltipButton", &EventsDisplayButton::m_TooltipButton);
}
