#pragma once

// RunSummary: what a run of the app did in the park, printed as a few lines when it ends: the
// customers served per station type (each GameEvents::CostomerActionAtStation, by the station's id),
// the services booked with no customer event (GameEvents::ServiceBookedEvent: cars served, drive-in
// and alien ticket sales, by the id they are booked under), the films each theater of the map has shown
// (the map's counts: on a new game, those of the run), the "Regular"
// earned since the first map came up, the cars that parked and the other arrivals: the visitors
// teleported in, the VIP visits and the buses that came to their stop.
//
//   RunSummary summary;
//   summary.Start();                      // before the first frame
//   ... runtime.Tick(delta); summary.OnFrame(); ...
//   summary.Finish();                     // while the game still runs: reads the closing balance
//   for (const std::string& line : summary.Lines()) std::puts(line.c_str());

#include "core/EventManager.h"

#include "Engine/InstanceID.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace GameEvents
{
struct BusServiceAvailableEvent;
struct CostomerActionAtStation;
struct ServiceBookedEvent;
struct SpecialCustomerSpawned;
struct VIPActiveEvent;
} // namespace GameEvents

namespace Marquee
{
class RunSummary
{
public:
    RunSummary() = default;
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;
    ~RunSummary();

    // Starts counting the customers served.
    void Start();
    // After each frame: the opening balance once a park is up, then now and then the cars parked.
    void OnFrame();
    // The closing balance and the end of the counting.
    void Finish();

    // "marquee: served ..." (station types in name order), "marquee: bookings without a customer ...",
    // "marquee: films shown ...", "marquee: earnings ...", "marquee: cars parked ...", "marquee:
    // arrivals ...", "marquee: balances Regular R, Premium P", "marquee: live events: ...", "marquee: sales
    // offers: ..." and "marquee: collectibles: worn by N cars and M customers" (the collectible models
    // the park handed out); before a park came up the earnings and balances lines say so.
    std::vector<std::string> Lines() const;

    const std::map<std::string, int>& ServedByStation() const { return m_Served; }
    const std::map<std::string, int>& BookedByStation() const { return m_Booked; }
    const std::map<std::string, int>& FilmsByTheater() const { return m_Films; }
    int CarsParked() const { return m_CarsParked; }
    int TeleportedIn() const { return m_Teleported; }
    int VIPVisits() const { return m_VIPVisits; }
    int BusesAtStop() const { return m_Buses; }

    // "marquee: live events: <key> active (ends in <countdown>), <key> coming (starts in <countdown>), ...":
    // each key of the events manager's cache as the clock stands now ("joined" added for the joined
    // ones, "ended" once past its end), "none" when the cache is empty.
    static std::string LiveEventsLine();
    // "marquee: sales offers: triggered <ids or none>; displayed <ids or none>": the offers of the run.
    static std::string SalesOffersLine();
    // "marquee: daily reward: <list> day <n>, <claimable or claimable in <countdown>>": the calendar's
    // next reward as the script keeps it.
    static std::string DailyRewardLine();
    // "marquee: piggy bank: <id> <Amount>/<Max> <currency>, purchasable <yes or no>": one line for each
    // active bank as the script keeps it; "marquee: piggy bank: none" when no bank is active.
    static std::vector<std::string> PiggyBankLines();

private:
    void OnServed(const GameEvents::CostomerActionAtStation& e);
    void CountParkedCars();

    // Frames between two looks at the cars: a car stays parked far longer than that.
    static constexpr int PARKED_CHECK_FRAMES = 30;

    EventManager::EventListenerHandle m_Handle;
    EventManager::EventListenerHandle m_BookedHandle;
    EventManager::EventListenerHandle m_TeleportedHandle;
    EventManager::EventListenerHandle m_VIPHandle;
    EventManager::EventListenerHandle m_BusHandle;
    std::map<std::string, int> m_Served;
    std::map<std::string, int> m_Booked;
    std::map<std::string, int> m_Films;
    std::optional<double> m_OpeningBalance;
    std::optional<double> m_ClosingBalance;
    std::optional<double> m_ClosingPremium;
    std::string m_LiveEvents;
    std::string m_SalesOffers;
    std::string m_DailyReward;
    std::vector<std::string> m_PiggyBanks;
    std::set<Engine::InstanceID> m_Parked;
    int m_CarsParked = 0;
    int m_Teleported = 0;
    int m_VIPVisits = 0;
    int m_Buses = 0;
    int m_Frames = 0;
};
} // namespace Marquee
