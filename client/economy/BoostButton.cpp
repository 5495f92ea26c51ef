/*
 * Shows a timer label while a video multiplier boost runs, or a fixed text once the permanent item
 * is owned. Refresh decides which of the two applies and whether the container is visible; it runs
 * at Awake and on assistant and boost events. OnFrame then only updates the countdown text, and
 * calls Refresh when the timer has gone.
 */
#include "economy/BoostButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/ITimer.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "ui/DynamicListItem.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

void BoostButton::Awake()
{
    const GameManager* game = GameManager::Instance();
    // Before the boot flow is complete, nothing is read and no listener is added here; the button
    // only enters its list.
    if (game != nullptr && game->BootflowComplete)
    {
        SetBoostActive(false);
        Refresh();
        m_AssistantHandle = EventManager::AddListener<GameEvents::AssistantPurchasedEvent>(
            EventManager::EventDelegate<GameEvents::AssistantPurchasedEvent>(
                [this](const GameEvents::AssistantPurchasedEvent&) { Refresh(); }));
        m_BoostHandle = EventManager::AddListener<GameEvents::ActiveBoostRefreshEvent>(
            EventManager::EventDelegate<GameEvents::ActiveBoostRefreshEvent>(
                [this](const GameEvents::ActiveBoostRefreshEvent&) { Refresh(); }));
    }
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->SetInList(true);
}

void BoostButton::OnDestroy()
{
    // Both listeners capture this, so they must not outlive the button.
    m_AssistantHandle.Remove();
    m_BoostHandle.Remove();
}

void BoostButton::SetBoostActive(bool isActive)
{
    if (Engine::GameObject* container = m_TimerContainer.Get())
        container->SetActive(isActive);
}

void BoostButton::Refresh()
{
    // Once the item is found the answer is kept, and the inventory is not asked again for the life
    // of this button.
    if (!m_IAPPurchased)
        m_IAPPurchased =
            AssistantsManager::GetAssistantData(IAP_ITEM_NAME).Get(AssistantsManager::HAS_ITEM).GetBool();
    // Stays false for an owner of the permanent item, which keeps OnFrame from overwriting the
    // "ALWAYS_ON" text.
    m_HasBoostTimer = false;
    if (m_IAPPurchased)
    {
        if (Engine::UI::Text* label = m_BoostsTimerText.Get())
            label->SetText(LocalizationManager::Get("ALWAYS_ON"));
        SetBoostActive(!EventsManager::IsInEvent());
        return;
    }
    m_HasBoostTimer = BoostManager::GetVidMultBoostTimer() != nullptr;
    // A multiplier of 1 changes nothing, so the container is hidden; 2 shows it, except during an
    // event. The timer flag does not depend on this, so the text can be updated while hidden.
    SetBoostActive(BoostManager::GetRemainingVidMultBoostMult() > 1.0f && !EventsManager::IsInEvent());
}

void BoostButton::OnFrame()
{
    if (!m_HasBoostTimer)
        return;
    // The record may have been replaced since the last frame: the timer is asked for again.
    const ITimer* timer = BoostManager::GetVidMultBoostTimer();
    if (timer == nullptr)
    {
        // Refresh reads the timer state again. If there is still none, m_HasBoostTimer becomes
        // false and later frames return at once.
        Refresh();
        return;
    }
    if (Engine::UI::Text* label = m_BoostsTimerText.Get())
    {
        const std::string text = timer->ToString();
        // The formatted time is often the same for many frames; the label is touched only when it
        // differs.
        if (label->GetText() != text)
            label->SetText(text);
    }
}

void BoostButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BoostButton>("BoostButton")
        .Field("m_TimerContainer", &BoostButton::m_TimerContainer)
        .Field("m_BoostsTimerText", &BoostButton::m_BoostsTimerText)
        .Field("m_DynamicListItem", &BoostButton::m_DynamicListItem);
}
