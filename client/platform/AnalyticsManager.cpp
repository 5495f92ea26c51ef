#include "platform/AnalyticsManager.h"

#include "boot/GameManager.h"
#include "events/EventsManager.h"
#include "platform/vtganalytics/Corvid.h"

#include "core/Cost.h"
#include "core/StringExtension.h"

#include "Engine/RuntimeModule.h"
#include "Engine/Time.h"

namespace
{
struct ReportLines final : Engine::RuntimeModule
{
    std::vector<std::string> Lines;
};

template <class... Args> void Record(const char* name, const Args&... args)
{
    std::string line = name;
    ((line += " " + StringExtension::ToText(args)), ...);
    Engine::RuntimeModule::Get<ReportLines>().Lines.push_back(std::move(line));
}

std::string CostText(const Cost& cost)
{
    std::string text;
    for (const auto& [currency, amount] : cost.GetCosts())
        text += (text.empty() ? "" : ",") + currency + ":" + StringExtension::ToText(amount);
    return text.empty() ? "-" : text;
}
} // namespace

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

void AnalyticsManager::IAPPurchased(const std::string& productID, std::int64_t piggyCurrencyAmount,
                                    int instantReward, int intervalReward, int dropCount, bool overlapping,
                                    bool consecutive)
{
    Record("IAPPurchased", productID, piggyCurrencyAmount, instantReward, intervalReward, dropCount,
           overlapping, consecutive);
}

void AnalyticsManager::PurchaseHourlyCash(std::int64_t amount, std::int64_t cost,
                                          const QSDK::JSONNode& piggyData)
{
    Record("PurchaseHourlyCash", amount, cost,
           piggyData != nullptr && piggyData.IsValid() ? piggyData.WriteJson(false) : std::string("-"));
}

void AnalyticsManager::OnShowMoreCashScreen(std::int64_t lowOfferCash, std::int64_t lowOfferPrice,
                                            std::int64_t highOfferCash, std::int64_t highOfferPrice)
{
    Record("OnShowMoreCashScreen", lowOfferCash, lowOfferPrice, highOfferCash, highOfferPrice);
}

void AnalyticsManager::OnBuyMoreCash(bool justEnough, const Cost& regular, const Cost& premium)
{
    Record("OnBuyMoreCash", justEnough, CostText(regular), CostText(premium));
}

std::vector<std::string> AnalyticsManager::RecordedReports()
{
    const auto* reports = Engine::RuntimeModule::Find<ReportLines>();
    return reports != nullptr ? reports->Lines : std::vector<std::string>{};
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
