#include "Services/Attribution.h"

namespace Services
{
namespace
{
struct State
{
    bool Started = false;
    bool StartedWithKey = false;
    bool AllTrackingStopped = false;
    bool OptedIn = false;
    bool Registered = false;
    std::optional<bool> LimitedDataSharing;
    std::string CustomUserId;
    std::vector<std::string> Calls;
    std::vector<std::string> Events;
    std::vector<Attribution::PurchaseRecord> Purchases;
    std::vector<Attribution::AdRevenueData> AdRevenues;
    int Dropped = 0;
};

State& GetState()
{
    static State s_State;
    return s_State;
}

const char* Text(bool value)
{
    return value ? "true" : "false";
}

// Whether a report may be made now; counts the one that may not.
bool MayReport()
{
    if (Attribution::IsTracking())
        return true;
    ++GetState().Dropped;
    return false;
}
} // namespace

void Attribution::Start(const std::string& apiKey, const std::string& secret)
{
    State& state = GetState();
    state.Started = true;
    state.StartedWithKey = !apiKey.empty() && !secret.empty();
    state.Calls.emplace_back("Start");
}

bool Attribution::IsStarted()
{
    return GetState().Started;
}

void Attribution::SetCustomUserId(const std::string& userId)
{
    GetState().CustomUserId = userId;
    GetState().Calls.push_back("SetCustomUserId(" + userId + ")");
}

void Attribution::RegisterAppForAdNetworkAttribution()
{
    GetState().Registered = true;
    GetState().Calls.emplace_back("RegisterAppForAdNetworkAttribution");
}

bool Attribution::IsAllTrackingStopped()
{
    return GetState().AllTrackingStopped;
}

void Attribution::StopAllTracking()
{
    GetState().AllTrackingStopped = true;
    GetState().Calls.emplace_back("StopAllTracking");
}

void Attribution::ResumeAllTracking()
{
    GetState().AllTrackingStopped = false;
    GetState().Calls.emplace_back("ResumeAllTracking");
}

void Attribution::TrackingOptIn()
{
    GetState().OptedIn = true;
    GetState().Calls.emplace_back("TrackingOptIn");
}

void Attribution::LimitDataSharing(bool limited)
{
    GetState().LimitedDataSharing = limited;
    GetState().Calls.push_back(std::string("LimitDataSharing(") + Text(limited) + ")");
}

bool Attribution::IsTracking()
{
    return GetState().Started && !GetState().AllTrackingStopped;
}

void Attribution::InAppPurchase(const PurchaseRecord& purchase)
{
    GetState().Calls.push_back("InAppPurchase(" + purchase.ProductId + ")");
    if (MayReport())
        GetState().Purchases.push_back(purchase);
}

void Attribution::AdRevenue(const AdRevenueData& data)
{
    GetState().Calls.push_back("AdRevenue(" + data.AdPlatform + ")");
    if (MayReport())
        GetState().AdRevenues.push_back(data);
}

void Attribution::Event(const std::string& name)
{
    GetState().Calls.push_back("Event(" + name + ")");
    if (MayReport())
        GetState().Events.push_back(name);
}

std::vector<std::string> Attribution::Calls()
{
    return GetState().Calls;
}

std::string Attribution::CustomUserId()
{
    return GetState().CustomUserId;
}

bool Attribution::IsRegisteredForAdNetworkAttribution()
{
    return GetState().Registered;
}

bool Attribution::IsOptedIn()
{
    return GetState().OptedIn;
}

std::optional<bool> Attribution::LimitedDataSharing()
{
    return GetState().LimitedDataSharing;
}

std::vector<std::string> Attribution::Events()
{
    return GetState().Events;
}

std::vector<Attribution::PurchaseRecord> Attribution::Purchases()
{
    return GetState().Purchases;
}

std::vector<Attribution::AdRevenueData> Attribution::AdRevenues()
{
    return GetState().AdRevenues;
}

int Attribution::DroppedReports()
{
    return GetState().Dropped;
}

bool Attribution::StartedWithKey()
{
    return GetState().StartedWithKey;
}

void Attribution::Reset()
{
    GetState() = State{};
}
} // namespace Services
