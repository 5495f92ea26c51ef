/*
 * Writes the caption once in initialize and, for event bundles, lets Update refresh the remaining
 * time. m_EventKey selects the event whose end is counted down, and m_TimerText holds the time
 * last written, so a frame without a visible change leaves the label alone. Outside an event
 * Update returns at once.
 */
#include "store/BundleHeader.h"

#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "events/EventsManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ToolTipButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

std::string BundleHeader::TimeText() const
{
    return TimerUtils::TimeSpanToStringModified(
        TimeSpan::FromSeconds(static_cast<double>(EventsManager::TimeUntilEnd(m_EventKey))), false);
}

void BundleHeader::initialize(const std::string& title, const std::string& toolTipID, bool isEvent)
{
    if (Engine::UI::Text* label = m_TitleLabel.Get())
        label->SetText(title);
    if (isEvent)
    {
        // The key has to be stored before TimeText is called, since TimeText reads it.
        m_EventKey = EventsManager::GetActiveMapDataKey();
        m_TimerText = TimeText();
        // Gives the same text as TIMER_FORMAT does in Update; a change to one needs the same
        // change in the other, or the caption shifts at the first tick.
        if (Engine::UI::Text* timer = m_TimerLabel.Get())
            timer->SetText("<color=white>" + m_TimerText + ",</color> " +
                           LocalizationManager::Get(EVENT_BUNDLE_BOOST));
        if (Engine::GameObject* toolTip = m_ToolTip.Get())
            toolTip->SetActive(true);
        if (ToolTipButton* button = m_ToolTipButton.Get())
            button->Initialize("_" + title, toolTipID);
    }
    else
    {
        if (Engine::GameObject* toolTip = m_ToolTip.Get())
            toolTip->SetActive(false);
        if (Engine::UI::Text* timer = m_TimerLabel.Get())
            timer->SetText(LocalizationManager::Get(BUNDLE_BOOST));
    }
    // Set on both paths, so a header used again for ordinary bundles stops counting down.
    m_isEventBundles = isEvent;
}

void BundleHeader::Show(bool show)
{
    GetGameObject()->SetActive(show);
}

void BundleHeader::Update()
{
    if (!m_isEventBundles)
        return;
    // Compares the formatted text and not the seconds, so the label changes only as often as the
    // displayed time does.
    const std::string text = TimeText();
    if (text == m_TimerText)
        return;
    if (Engine::UI::Text* timer = m_TimerLabel.Get())
        timer->SetText(
            StringExtension::FormatSafe(TIMER_FORMAT, text, LocalizationManager::Get(EVENT_BUNDLE_BOOST)));
    m_TimerText = text;
}

void BundleHeader::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BundleHeader>("BundleHeader")
        .Field("m_TitleLabel", &BundleHeader::m_TitleLabel)
        .Field("m_TimerLabel", &BundleHeader::m_TimerLabel)
        .Field("m_ToolTip", &BundleHeader::m_ToolTip)
        .Field("m_ToolTipButton", &BundleHeader::m_ToolTipButton);
}
