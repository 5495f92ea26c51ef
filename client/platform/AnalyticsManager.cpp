#include "platform/AnalyticsManager.h"

#include "boot/GameManager.h"
#include "events/EventsManager.h"
#include "platform/vtganalytics/Corvid.h"

#include "Engine/Time.h"

void AnalyticsManager::BootflowMeasurer::Add(const std::string& stepName)
{
    const double now = Engine::Time::GetRealtimeSinceStartupAsDouble();
    if (m_StartTime < 0.0)
        m_StartTime = now;
    m_StepNames.push_back(stepName);
    m_StepTimes.push_back((now - m_StartTime) * 1000.0);
}

// The reports go to the analytics sinks once the analytics subsystem lands; until then they are
// accepted and dropped, except the tutorial start, which reaches the hosted analytics SDK.
void AnalyticsManager::Initialize() {}

void AnalyticsManager::FTUEStart(const std::string&)
{
    if (GameManager* manager = GameManager::Instance())
        manager->FirebaseEventTutorialBegin();
}

void AnalyticsManager::OnSwitchMap(const std::string&, const std::string&) {}

void AnalyticsManager::OnServerErrorShown(const std::string&) {}

void AnalyticsManager::BootflowTiming(BootflowMeasurer& measurer)
{
    measurer.Add("Total");
}

// One native "EventMilestoneAvailable" per child of the event's data, each a milestone. The hosted
// service's "event_milestone_available" needs parameters, which the hosted stand-in does not take yet.
void AnalyticsManager::OnEventJoined(const std::string& eventID, const QSDK::JSONNode& eventData)
{
    const std::int64_t milestones = eventData != nullptr ? eventData.GetChildCount() : 0;
    if (milestones == 0)
        return;
    const std::string eventType = EventsManager::GetEventType(eventID);
    for (std::int64_t i = 0; i < milestones; ++i)
        VTGAnalytics::Corvid::newEvent("EventMilestoneAvailable", "milestone_" + std::to_string(i), 1)
            .addParameter("event_id", eventID)
            .addParameter("event_type", eventType)
            .record();
}

AnalyticsManager& AnalyticsManager::Instance()
{
    static AnalyticsManager s_Instance;
    return s_Instance;
}

void AnalyticsManager::OnManagerAssigned(const std::string&, int, const std::string&, const std::string&, int,
                                         bool)
{
}

void AnalyticsManager::OnManagerUnAssigned(const std::string&, int, const std::string&) {}

void AnalyticsManager::OnPromoteManager(const std::string&) {}
