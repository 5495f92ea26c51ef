/*
 * Keeps a label in step with the time left in the running event. Enabling the component captures
 * the event key and starts a timer, each frame turns that timer into text, and disabling or
 * running out drops both together. Update does nothing unless both are present.
 */
#include "offers/SpecialOffersEventTimer.h"

#include "boot/GameManager.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "events/EventsManager.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

SpecialOffersEventTimer::SpecialOffersEventTimer() = default;
SpecialOffersEventTimer::~SpecialOffersEventTimer() = default;

void SpecialOffersEventTimer::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->BootflowComplete)
        m_localized_str = LocalizationManager::Get("ENDS_IN");
}

void SpecialOffersEventTimer::OnEnable()
{
    if (!EventsManager::IsInEvent())
        return;
    m_EventKey = EventsManager::GetActiveMapDataKey();
    // The time left is read once here; from then on the timer counts by itself until the next
    // enable.
    m_EventTimer = std::make_unique<ServerTimer>(EventsManager::TimeUntilEnd(m_EventKey));
}

void SpecialOffersEventTimer::OnDisable()
{
    m_EventKey.clear();
    m_EventTimer.reset();
}

void SpecialOffersEventTimer::Update()
{
    if (m_EventKey.empty() || m_EventTimer == nullptr)
        return;
    Engine::UI::Text* label = m_EventTimerText.Get();
    if (m_EventTimer->Elapsed())
    {
        if (label != nullptr)
            label->SetText("");
        // Dropping both makes the next frame stop at the first check, so the label is cleared once
        // and then left alone.
        m_EventKey.clear();
        m_EventTimer.reset();
        return;
    }
    const std::string time = m_EventTimer->ToStringModified(false);
    const std::string text = m_localized_str.empty() ? time : StringExtension::FormatSafe(m_localized_str, time);
    if (label != nullptr && label->GetText() != text)
        label->SetText(text);
}

void SpecialOffersEventTimer::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SpecialOffersEventTimer>("SpecialOffersEventTimer")
        .Field("m_EventTimerText", &SpecialOffersEventTimer::m_EventTimerText);
}
