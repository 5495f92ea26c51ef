/*
 * Provides one process-wide instance, created at the first Instance call, whose manager reports
 * have empty bodies and so change nothing.
 */
#include "managers/AnalyticsManager.h"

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
