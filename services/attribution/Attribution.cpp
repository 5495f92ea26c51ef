#include "Services/Attribution.h"

namespace Services
{
namespace
{
struct State
{
    bool Started = false;
    bool Consent = false;
    std::vector<std::string> Events;
    std::vector<Attribution::InAppPurchaseRecord> Purchases;
};

State& GetState()
{
    static State s_State;
    return s_State;
}
} // namespace

void Attribution::Start(const std::string&)
{
    GetState().Started = true;
}

bool Attribution::IsStarted()
{
    return GetState().Started;
}

void Attribution::SetConsent(bool consent)
{
    GetState().Consent = consent;
}

bool Attribution::HasConsent()
{
    return GetState().Consent;
}

bool Attribution::IsTracking()
{
    return GetState().Started && GetState().Consent;
}

void Attribution::Event(const std::string& name)
{
    if (IsTracking())
        GetState().Events.push_back(name);
}

void Attribution::InAppPurchase(const InAppPurchaseRecord& purchase)
{
    if (IsTracking())
        GetState().Purchases.push_back(purchase);
}

std::vector<Attribution::InAppPurchaseRecord> Attribution::InAppPurchases()
{
    return GetState().Purchases;
}

std::vector<std::string> Attribution::Events()
{
    return GetState().Events;
}

void Attribution::Reset()
{
    GetState() = State{};
}
} // namespace Services
