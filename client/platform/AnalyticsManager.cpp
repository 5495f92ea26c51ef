#include "platform/AnalyticsManager.h"

#include "boot/GameManager.h"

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

void AnalyticsManager::OnEventJoined(const std::string&, const QSDK::JSONNode&) {}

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
