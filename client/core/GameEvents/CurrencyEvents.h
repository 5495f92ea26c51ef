#pragma once

// GameEvents records: Balances, the production rate and the currency displays.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include <string>

namespace GameEvents
{
// The "AdPassToken" balance changed (new balance); the other fields are never filled.
struct AdPassTokenUpdated final : EventManager::BaseEvent
{
    AdPassTokenUpdated() = default;
    explicit AdPassTokenUpdated(double value) : m_Value(value) {}

    double m_Value = 0.0;
    double m_Diff = 0.0;
    std::string m_AdPassTokenValue;
    std::string m_AdPassTokenDiff;
};

// Pause the customer-count progress of the event and challenge headers.
struct CurrencyCustomersDisableUpdates final : EventManager::BaseEvent
{
};

// Resume the customer-count progress of the event and challenge headers.
struct CurrencyCustomersEnableUpdates final : EventManager::BaseEvent
{
};

// Pause the currency displays during a reward presentation.
struct CurrencyDisableUpdates final : EventManager::BaseEvent
{
};

// Resume the currency displays (and the quest toaster).
struct CurrencyEnableUpdates final : EventManager::BaseEvent
{
};

// The production rate changed.
struct CurrencyRateUpdated final : EventManager::BaseEvent
{
    CurrencyRateUpdated() = default;
    // Keeps the node; the rate is the number under "map" (0 when the key is absent or the node
    // is null) and m_RatePerSecond its text.
    explicit CurrencyRateUpdated(QSDK::JSONNode productionRateData);

    double m_Rate = 0.0;
    double m_Diff = 0.0;
    std::string m_RatePerSecond;
    std::string m_RateDiff;
    QSDK::JSONNode m_productionRateData;
};

// The "Regular" balance changed (new balance); the other fields are never filled.
struct CurrencyUpdated final : EventManager::BaseEvent
{
    CurrencyUpdated() = default;
    explicit CurrencyUpdated(double value) : m_Value(value) {}

    double m_Value = 0.0;
    double m_Diff = 0.0;
    std::string m_DollarValue;
    std::string m_DollarDiff;
};

// Asks the currency displays to show zero.
struct CurrencyZeroOut final : EventManager::BaseEvent
{
};

// Show or hide the ad-token counter of the currency header.
struct DisplayAdPassTokenEvent final : EventManager::BaseEvent
{
    DisplayAdPassTokenEvent() = default;
    explicit DisplayAdPassTokenEvent(bool shouldShow) : shouldShow(shouldShow) {}

    bool shouldShow = false;
};

// Show or hide the manager-token counter of the currency header.
struct DisplayManagerTokenEvent final : EventManager::BaseEvent
{
    DisplayManagerTokenEvent() = default;
    explicit DisplayManagerTokenEvent(bool shouldShow) : shouldShow(shouldShow) {}

    bool shouldShow = false;
};

// The "Franchise" balance changed (new balance).
struct FranchiseUpdated final : EventManager::BaseEvent
{
    FranchiseUpdated() = default;
    explicit FranchiseUpdated(double value) : m_Value(value) {}

    double m_Value = 0.0;
};

// The "ManagerToken" balance changed (new balance); the other fields are never filled.
struct ManagerTokenUpdated final : EventManager::BaseEvent
{
    ManagerTokenUpdated() = default;
    explicit ManagerTokenUpdated(double value) : m_Value(value) {}

    double m_Value = 0.0;
    double m_Diff = 0.0;
    std::string m_TokenValue;
    std::string m_TokenDiff;
};

// The "Premium" balance changed (new balance); the other fields are never filled.
struct PremiumUpdated final : EventManager::BaseEvent
{
    PremiumUpdated() = default;
    explicit PremiumUpdated(double value) : m_Value(value) {}

    double m_Value = 0.0;
    double m_Diff = 0.0;
    std::string m_PremiumValue;
    std::string m_PremiumDiff;
};
} // namespace GameEvents
