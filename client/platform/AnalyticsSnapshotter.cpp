/*
 * Game events raise counters between shots, and a due tick turns them, together with values read
 * on the spot, into one list of keys and 32-bit values. Awake hooks up the listeners and the
 * updater, OnUpdate decides when a shot is due, and SendSnapshot runs Gather, hands the list on
 * and then calls Reset. The list m_AnalyticsParameters is shared: IncrementUIStat fills it between
 * shots and Gather appends the rest through Add, so UI keys stand first and win a clash.
 */
#include "platform/AnalyticsSnapshotter.h"

#include "boot/GameManager.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/ServerTimer.h"
#include "core/Updater.h"
#include "economy/BoostManager.h"
#include "managers/ManagerBoostHandler.h"
#include "managers/ManagerBoostHandlerReference.h"
#include "offers/FranchiseManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/TicketBooth.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/TheaterSelect.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

#include <cmath>
#include <exception>

namespace
{
// Pairs the name looked up in Currency::GetAllCurrency with the key reported. The two spellings
// differ, as "AdPassToken" goes out as "Currency-AdPassTokens", so neither can be built from the
// other.
const char* const CURRENCIES[][2] = {
    {"Regular", AnalyticsSnapshotter::CURRENCY_REGULAR},
    {"Premium", AnalyticsSnapshotter::CURRENCY_PREMIUM},
    {"Franchise", AnalyticsSnapshotter::CURRENCY_FRANCHISE},
    {"AdPassToken", AnalyticsSnapshotter::CURRENCY_AD_PASS_TOKENS},
    {"ManagerToken", AnalyticsSnapshotter::CURRENCY_MANAGER_TOKENS},
};

// Truncates, so 59.9 seconds left is reported as 59 and a timer in its last second as 0.
std::int32_t WholeSeconds(const ITimer& timer)
{
    return AnalyticsSnapshotter::ToInt32(timer.GetTimeRemaining().TotalSeconds());
}
} // namespace

void AnalyticsSnapshotter::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AnalyticsSnapshotter>("AnalyticsSnapshotter")
        .Field("m_ManagerBoostHandler", &AnalyticsSnapshotter::m_ManagerBoostHandler);
}

// 3.9 gives 3, -3.9 gives -3 and 3e9 gives 2147483647. The range is checked before the cast
// because converting an out-of-range double to an integer is undefined behaviour in C++.
std::int32_t AnalyticsSnapshotter::ToInt32(double value)
{
    // NaN fails both range comparisons below and would reach the cast, so it is answered here with
    // 0.
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

void AnalyticsSnapshotter::Awake()
{
    const GameManager* game = GameManager::Instance();
    // Returning here leaves no listener and no updater registration, and m_Running stays false.
    if (game == nullptr || !game->BootflowComplete)
        return;
    const QSDK::JSONNode interval = GameManager::GetTuning("game").Get(SNAPSHOT_INTERVAL);
    if (interval == nullptr || !interval.IsNumber())
        Engine::Debug::LogWarning(
            "AnalyticsSnapshotter: tuning \"game\" has no number \"AnalyticsSnapshotInterval\"; "
            "no snapshot is sent");
    m_SnapshotInterval = static_cast<float>(interval.GetInt());
    // An inactive object is never ticked: no snapshot is sent.
    if (m_SnapshotInterval <= 1.0f)
        GetGameObject()->SetActive(false);
    // Reads the rate once as a starting value, since the listener below hears just the later
    // changes. An answer without a numeric "map" counts as 0.
    const QSDK::JSONNode rate = QSDK::Plugin::CallQSDKFunction("GetProductionRateData").GetJSONNode();
    const QSDK::JSONNode map = rate != nullptr ? rate.Get("map") : QSDK::JSONNode();
    m_EarningsRate = map != nullptr && map.IsNumber() ? ToInt32(map.GetDouble()) : 0;

    // Each handle is kept so that OnDestroy can remove the listener; a handler added here without
    // storing its handle would outlive the component.
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsSnapshotter::OnCurrencyRateUpdated));
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsSnapshotter::UpdateSeatCounter));
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsSnapshotter::OnCustomerRejected));
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsSnapshotter::OnCustomerSpawned));
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsSnapshotter::OnSpecialCustomerSpawned));
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsSnapshotter::OnNoParking));
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsSnapshotter::IncrementUIStat));
    if (Updater* updater = Updater::Instance())
        updater->RegisterForUpdate(this);
    m_Running = true;
}

void AnalyticsSnapshotter::OnDestroy()
{
    Updateable::OnDestroy();
    // The listeners are bound to this object, so they have to go before it does, or a later event
    // would call into a destroyed component.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    m_Running = false;
}

// Both steps can be empty: the weak reference may have no target, and the target may not hold a
// handler yet.
bool AnalyticsSnapshotter::HandlerExists() const
{
    const ManagerBoostHandlerReference* reference = m_ManagerBoostHandler.Get();
    return reference != nullptr && reference->Reference() != nullptr;
}

void AnalyticsSnapshotter::OnUpdate()
{
    const float now = Engine::Time::GetTime();
    // The boot shot goes out on the first tick that finds the handler. Until then
    // m_NextSnapshotTime is infinity, so the periodic branch below cannot fire ahead of it.
    if (!m_SentBootSnapshot && HandlerExists())
    {
        SendSnapshot();
        m_SentBootSnapshot = true;
        // Moving the due time past now also keeps the second branch from sending again in this
        // same tick.
        m_NextSnapshotTime = now + m_SnapshotInterval;
    }
    // If the handler is gone when a shot falls due, the due time stays as it is, and the shot goes
    // out on the first tick that finds a handler again.
    if (now >= m_NextSnapshotTime && HandlerExists())
    {
        SendSnapshot();
        // Counts from the actual send, not from the planned time: with an interval of 60, a shot
        // due at 60 but sent at 60.4 puts the next one at 120.4.
        m_NextSnapshotTime = now + m_SnapshotInterval;
    }
}

void AnalyticsSnapshotter::OnCurrencyRateUpdated(const GameEvents::CurrencyRateUpdated& event)
{
    m_EarningsRate = ToInt32(event.m_Rate);
}

// Tracks the range since the last Reset. Starting from 4 seats, counts of 5, 2 and 9 give a
// minimum of 2 and a maximum of 9, and the next period then starts with both at 9.
void AnalyticsSnapshotter::UpdateSeatCounter(const GameEvents::UpdateTicketCount& event)
{
    m_MinSeatsAvailable = std::min(m_MinSeatsAvailable, event.m_Count);
    m_MaxSeatsAvailable = std::max(m_MaxSeatsAvailable, event.m_Count);
    m_CurrentSeatCount = event.m_Count;
}

void AnalyticsSnapshotter::OnCustomerRejected(const GameEvents::CustomerRejected& event)
{
    const Station* station = event.m_Station.Get();
    // Rejections at other station types are not counted. A null station fails both casts and
    // returns here too.
    if (dynamic_cast<const TicketBooth*>(station) == nullptr &&
        dynamic_cast<const DriveInTicketBooth*>(station) == nullptr)
        return;
    if (event.m_OnTickets)
        ++m_NumCustomersRejectedSeats;
    else
        ++m_NumCustomersRejectedTicketBooth;
}

void AnalyticsSnapshotter::OnCustomerSpawned(const GameEvents::CustomerSpawned&)
{
    ++m_NumCustomersVisited;
}

void AnalyticsSnapshotter::OnSpecialCustomerSpawned(const GameEvents::SpecialCustomerSpawned&)
{
    ++m_NumSpecialCustomersVisited;
}

void AnalyticsSnapshotter::OnNoParking(const GameEvents::NoParking&)
{
    ++m_NumCarsRejected;
}

// Counts straight into the pending parameter list, so the first use of a key appends it with 1 and
// later uses raise that entry, stopping at the 32-bit maximum.
void AnalyticsSnapshotter::IncrementUIStat(const GameEvents::UIInteractionEvent& event)
{
    for (auto& [key, value] : m_AnalyticsParameters)
    {
        if (key == event.m_EventKey)
        {
            if (value < std::numeric_limits<std::int32_t>::max())
                ++value;
            return;
        }
    }
    m_AnalyticsParameters.emplace_back(event.m_EventKey, 1);
}

void AnalyticsSnapshotter::Add(const std::string& key, std::int32_t value)
{
    for (const auto& entry : m_AnalyticsParameters)
    {
        if (entry.first != key)
            continue;
        // insert reports true just the first time a key enters the set, which limits the warning
        // to one per key until Reset clears the set.
        if (m_Collisions.insert(key).second)
            Engine::Debug::LogWarning("AnalyticsSnapshotter: the key \"" + key +
                                      "\" is in the snapshot already; its first value is kept");
        return;
    }
    m_AnalyticsParameters.emplace_back(key, value);
}

void AnalyticsSnapshotter::SendSnapshot()
{
    try
    {
        // An exception in Gather skips the send, so a half-filled list is not passed on.
        Gather();
        AnalyticsManager::SendSnapshot(m_AnalyticsParameters);
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("AnalyticsSnapshotter: the snapshot failed: ") + error.what());
    }
    // After every attempt: one bad snapshot must not stop the later ones.
    Reset();
}

void AnalyticsSnapshotter::Gather()
{
    // A missing or non-numeric balance is still reported, as 0, so the five currency keys are
    // present in each list that Gather completes.
    const QSDK::JSONNode currencies = Currency::GetAllCurrency();
    for (const auto& [name, key] : CURRENCIES)
    {
        const QSDK::JSONNode amount = currencies != nullptr ? currencies.Get(name) : QSDK::JSONNode();
        Add(key, amount != nullptr && amount.IsNumber() ? ToInt32(amount.GetDouble()) : 0);
    }
    Add(EARNINGS_RATE, m_EarningsRate);

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const ManagerBoostHandlerReference* reference = m_ManagerBoostHandler.Get();
    const ManagerBoostHandler* handlers = reference != nullptr ? reference->Reference() : nullptr;
    if (handlers != nullptr && map != nullptr)
    {
        for (const std::string& managerID : map->AssignedManagerIDs())
        {
            const MapsTuning::Manager* manager = map->GetManager(managerID);
            if (manager == nullptr)
            {
                Engine::Debug::LogWarning("AnalyticsSnapshotter: the assigned manager \"" + managerID +
                                          "\" is not among the map's managers; skipped");
                continue;
            }
            const ManagerBoostHandler::BoostHandler* handler = handlers->GetBoostHandler(manager);
            const ITimer* timer = handler != nullptr ? handler->BoostTimer() : nullptr;
            // Elapsed or absent timers add no key, so a manager missing from the snapshot had no
            // running boost.
            if (timer != nullptr && !timer->Elapsed())
                Add(manager->ManagerID(), WholeSeconds(*timer));
        }
    }
    for (const auto& boost : BoostManager::ActiveProdBoosts())
    {
        if (boost != nullptr)
            Add(boost->id(), WholeSeconds(boost->timer()));
    }
    const float videoMultiplier = BoostManager::GetRemainingVidMultBoostMult();
    if (videoMultiplier > 1.0f)
        Add(VID_BOOST_EARNINGS_MULTIPLIER, ToInt32(videoMultiplier));

    int unclaimedMaps = 0;
    double unclaimedGold = 0.0;
    const FranchiseManager& franchise = FranchiseManager::Instance();
    for (const std::string& mapID : TheaterSelect::MapsList())
    {
        // A map counts as unclaimed once it is franchised and its cooldown has reached 0.
        if (!franchise.IsMapFranchised(mapID) || franchise.GetCooldown(mapID) > 0)
            continue;
        ++unclaimedMaps;
        const QSDK::JSONNode reward = franchise.GetReward(mapID);
        // Summed as a double and truncated once at the end: two rewards of 2.6 report 5, where
        // truncating each would give 4.
        if (reward != nullptr && reward.HasKey("Franchise"))
            unclaimedGold += reward.Get("Franchise").GetDouble();
    }
    Add(FRANCHISE_UNCLAIMED_MAPS, unclaimedMaps);
    Add(FRANCHISE_UNCLAIMED_BALANCE, ToInt32(unclaimedGold));

    Add(MIN_NUM_SEATS_AVAILABLE, m_MinSeatsAvailable);
    Add(MAX_NUM_SEATS_AVAILABLE, m_MaxSeatsAvailable);
    Add(NUM_CUSTOMERS_VISITED, m_NumCustomersVisited);
    Add(NUM_SPECIAL_CUSTOMERS_VISITED, m_NumSpecialCustomersVisited);
    Add(NUM_CUSTOMERS_REJECTED_SEATS, m_NumCustomersRejectedSeats);
    Add(NUM_CUSTOMERS_REJECTED_TICKETBOOTH, m_NumCustomersRejectedTicketBooth);
    Add(NUM_CARS_REJECTED, m_NumCarsRejected);

    int regular = 0;
    int premium = 0;
    CountAffordableUpgrades(regular, premium);
    Add(NUM_REGULAR_UPGRADES_AVAILABLE, regular);
    Add(NUM_PREMIUM_UPGRADES_AVAILABLE, premium);
}

// Counts pairs of station instance and upgrade, so one upgrade affordable on three instances adds
// 3. Each cost is checked by itself and nothing is deducted between checks, so the counts do not
// mean that all of them could be bought together.
void AnalyticsSnapshotter::CountAffordableUpgrades(int& regular, int& premium) const
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr)
        return;
    for (const auto& [stationID, station] : map->Stations())
    {
        if (station == nullptr)
            continue;
        const std::int64_t count = station->GetCount();
        for (std::int64_t index = 0; index < count; ++index)
        {
            const int stationIndex = static_cast<int>(index);
            // The locks are asked per instance, before the upgrade loop, which keeps it to one
            // script call per instance. A null answer is taken as nothing locked.
            const QSDK::JSONNode locks =
                QSDK::Plugin::CallQSDKFunction(GET_UPGRADE_LOCKS_WITH_ACTS, stationID, std::int64_t{index})
                    .GetJSONNode();
            for (const auto& [upgradeID, upgrade] : station->Upgrades())
            {
                if (upgrade == nullptr || (locks != nullptr && locks.HasKey(upgradeID)))
                    continue;
                // Levels and costs belong to the instance, hence the index; an upgrade at its
                // maximum level is left out before its cost is read.
                if (upgrade->GetCurrentLevel(stationIndex) >= upgrade->MaxLevel())
                    continue;
                const Cost cost = upgrade->GetCost(stationIndex);
                if (!cost.CanAfford())
                    continue;
                if (cost.IsPremium())
                    ++premium;
                else
                    ++regular;
            }
        }
    }
}

void AnalyticsSnapshotter::Reset()
{
    m_NumCustomersVisited = 0;
    m_NumSpecialCustomersVisited = 0;
    m_NumCustomersRejectedSeats = 0;
    m_NumCustomersRejectedTicketBooth = 0;
    m_NumCarsRejected = 0;
    // The seat range restarts from the last known count instead of the empty range, so a period
    // without seat events reports that count as both minimum and maximum.
    m_MaxSeatsAvailable = m_CurrentSeatCount;
    m_MinSeatsAvailable = m_CurrentSeatCount;
    m_AnalyticsParameters.clear();
    m_Collisions.clear();
}
