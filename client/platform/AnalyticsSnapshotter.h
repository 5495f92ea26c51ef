#pragma once

// AnalyticsSnapshotter: sends a periodic picture of the player's game state as one analytics event
// ("Snapshot", through AnalyticsManager::SendSnapshot): the currency balances, the earnings rate, the
// manager powers and production boosts still running, the video multiplier, unclaimed franchise gold,
// the customers that came, were turned away or found no parking, the range of free seats, how many
// station upgrades the player could afford now by currency, and how often each UI element was used
// since the previous snapshot. Placed in the map scene; inert when made before the boot flow completed,
// and never ticked when tuning "game" "AnalyticsSnapshotInterval" is 1 second or less. The first shot
// waits for the scene's manager boost handler, then one follows every interval of game time.
//
// A key that would be added twice in one snapshot (a UI key, manager id or boost id equal to another
// key) keeps its first value and is warned about once in that snapshot. The counters and the
// parameter set are reset after every attempt, so one bad snapshot cannot stop the later ones.
// Main thread.

#include "core/EventManager.h"
#include "core/Updateable.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ManagerBoostHandlerReference;

namespace GameEvents
{
struct CurrencyRateUpdated;
struct UpdateTicketCount;
struct CustomerRejected;
struct CustomerSpawned;
struct SpecialCustomerSpawned;
struct NoParking;
struct UIInteractionEvent;
} // namespace GameEvents

class AnalyticsSnapshotter final : public Updateable
{
public:
    static constexpr const char* CURRENCY_REGULAR = "Currency-Regular";
    static constexpr const char* CURRENCY_PREMIUM = "Currency-Premium";
    static constexpr const char* CURRENCY_FRANCHISE = "Currency-Franchise";
    static constexpr const char* CURRENCY_AD_PASS_TOKENS = "Currency-AdPassTokens";
    static constexpr const char* CURRENCY_MANAGER_TOKENS = "Currency-ManagerTokens";
    static constexpr const char* EARNINGS_RATE = "EarningsPerHour";
    static constexpr const char* VID_BOOST_EARNINGS_MULTIPLIER = "AdBoostEarningsMultiplier";
    static constexpr const char* FRANCHISE_UNCLAIMED_MAPS = "unclaimed_franchise_gold_maps";
    static constexpr const char* FRANCHISE_UNCLAIMED_BALANCE = "unclaimed_franchise_gold_balance";
    static constexpr const char* NUM_CUSTOMERS_VISITED = "num-customers-visited";
    static constexpr const char* NUM_SPECIAL_CUSTOMERS_VISITED = "num-special-customers-visited";
    static constexpr const char* NUM_CUSTOMERS_REJECTED_SEATS = "num-customers-rejected-seats";
    static constexpr const char* NUM_CUSTOMERS_REJECTED_TICKETBOOTH = "num-customers-rejected-ticketbooth";
    static constexpr const char* NUM_CARS_REJECTED = "num-cars-rejected";
    static constexpr const char* MAX_NUM_SEATS_AVAILABLE = "max-num-seats-available";
    static constexpr const char* MIN_NUM_SEATS_AVAILABLE = "min-num-seats-available";
    static constexpr const char* NUM_REGULAR_UPGRADES_AVAILABLE = "num-regular-upgrades-available";
    static constexpr const char* NUM_PREMIUM_UPGRADES_AVAILABLE = "num-premium-upgrades-available";

    static constexpr const char* GET_UPGRADE_LOCKS_WITH_ACTS = "GetUpgradeLocksWithActs";
    static constexpr const char* SNAPSHOT_INTERVAL = "AnalyticsSnapshotInterval";

    using Parameters = std::vector<std::pair<std::string, std::int32_t>>;

    // Registers the component type "AnalyticsSnapshotter".
    static void RegisterType();

    void OnUpdate() override;

    // Gathers and sends a snapshot now, then resets (the tick's work; public for the benchmark).
    void SendSnapshot();
    // The values gathered for the next snapshot so far (the UI counters between shots).
    const Parameters& PendingParameters() const { return m_AnalyticsParameters; }
    float SnapshotInterval() const { return m_SnapshotInterval; }
    bool Running() const { return m_Running; }

    // The double or long truncated toward zero into 32 bits, saturating.
    static std::int32_t ToInt32(double value);

    Engine::WeakRef<ManagerBoostHandlerReference> m_ManagerBoostHandler;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCurrencyRateUpdated(const GameEvents::CurrencyRateUpdated& event);
    void UpdateSeatCounter(const GameEvents::UpdateTicketCount& event);
    void OnCustomerRejected(const GameEvents::CustomerRejected& event);
    void OnCustomerSpawned(const GameEvents::CustomerSpawned& event);
    void OnSpecialCustomerSpawned(const GameEvents::SpecialCustomerSpawned& event);
    void OnNoParking(const GameEvents::NoParking& event);
    void IncrementUIStat(const GameEvents::UIInteractionEvent& event);

    bool HandlerExists() const;
    // Adds unless the key is there already (then the first value stays and it is warned about).
    void Add(const std::string& key, std::int32_t value);
    void Gather();
    void CountAffordableUpgrades(int& regular, int& premium) const;
    void Reset();

    float m_SnapshotInterval = 60.0f;
    float m_NextSnapshotTime = std::numeric_limits<float>::infinity();
    int m_EarningsRate = -1;
    bool m_SentBootSnapshot = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    Parameters m_AnalyticsParameters;
    int m_NumCustomersVisited = 0;
    int m_NumSpecialCustomersVisited = 0;
    int m_NumCustomersRejectedSeats = 0;
    int m_NumCustomersRejectedTicketBooth = 0;
    int m_NumCarsRejected = 0;
    int m_MaxSeatsAvailable = std::numeric_limits<std::int32_t>::min();
    int m_MinSeatsAvailable = std::numeric_limits<std::int32_t>::max();
    int m_CurrentSeatCount = 0;

    bool m_Running = false;
    // The keys already warned about in the snapshot being gathered.
    std::set<std::string> m_Collisions;
};
