#pragma once

// PlayedGame: the bundled game booted in this process as the headless app boots it (the client's
// start-up hooks, the developer automatic boot, the built package) from a fresh temporary data folder,
// played with fixed 1/60 s frames and seeded randomness. The server clock is frozen at a fixed date and
// moves with the frames, so every countdown of the game (the bus, construction) runs on game time.
//
// While it plays it watches the park without changing it: every customer's arrival (by car, bus or
// teleporter, read when the customer comes out of its pool), every service (GameEvents::
// CostomerActionAtStation) and every booking the SDK made ("CommandStationTransaction", wrapped in the
// SDK after the boot), with the "Regular" each one earned.
//
//   PlayedGame game(PlayedGame::Options{});
//   ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
//   game.Play(30.0 * 60.0);
//   game.StopArrivals();
//   ASSERT_TRUE(game.PlayUntil([&] { return game.OutInThePark().empty(); }, 600.0));
//
// One PlayedGame at a time per process (it owns the one Engine::Runtime and the SDK).

#include "TapDriver.h"
#include "core/EventManager.h"

#include "Engine/InstanceID.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}
namespace GameEvents
{
struct CostomerActionAtStation;
}
class Customer;
class SimManager;
class Station;

namespace Marquee::Player
{
class ScriptedPlayer;
}

namespace PlayTest
{
enum class Arrival
{
    Car,
    Bus,
    Teleporter,
};
const char* ArrivalName(Arrival arrival);

// One "CommandStationTransaction" the SDK answered.
struct Booking
{
    std::string m_StationId;
    int m_Index = 0;
    int m_Count = 0;
    double m_Earned = 0.0;
};

class PlayedGame
{
public:
    struct Options
    {
        // The engine's random source and the SDK's (team ids and every team's rolls).
        std::uint32_t Seed = 27;
        // The frozen server clock at boot, in seconds since 1970 (UTC).
        double ServerStart = 1780000000.0;
        // The package folder; empty for the built package.
        std::string Package;
        // Watch the park after the boot (arrivals, services, bookings); off for a bare frame's cost.
        bool Watch = true;
        // The player claims each bus waiting at its stop as a person does: a tap on the HUD's bus
        // button, then on the popup's video claim (off: the buses are left to leave empty).
        bool ClaimBuses = true;
    };

    explicit PlayedGame(Options options);
    ~PlayedGame();
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    // Frames until the first map's park is up and the boot flow has handed over; false when it never
    // was within maxSeconds of game time. Afterwards the watching starts.
    bool BootToFirstMap(double maxSeconds);

    // One fixed frame (the server clock moves with it, the watches look after it).
    void Frame();
    void Play(double seconds);
    // Frames until the condition holds (checked before each frame); false when it never did.
    bool PlayUntil(const std::function<bool()>& condition, double maxSeconds);
    // The same with the scripted player taking its turn before each check; it also stops once the player
    // gives up (true then too: read player.Failed()).
    bool PlayWith(Marquee::Player::ScriptedPlayer& player, const std::function<bool()>& condition,
                  double maxSeconds);

    // Taps and view-tree queries as a player makes them, over this game's frames (TapDriver.h).
    Marquee::Player::TapDriver Driver();

    double GameSeconds() const { return m_GameSeconds; }
    SimManager* Sim() const;

    // What a visit to the build office bought, and where it stuck.
    struct OfficeVisit
    {
        // The stations of the park bought, each "<id> <index>", in the park's order.
        std::vector<std::string> Bought;
        // Empty once the office sold nothing more, closed and presented what was bought; else what the
        // player waited for when the time ran out, and why the last tap could not be made.
        std::string Stuck;
    };
    // Buys every station the build office sells, as a player does. The team is granted the price of
    // every station still to buy first (the purse of the test, with the header and the build pip told);
    // then the HUD's build button opens the office, the price button of the cheapest bar for sale that
    // takes a tap is tapped until no bar sells anything (the list is dragged to bars out of its view),
    // the office's close is tapped and the unlock presentation of what was bought plays out. A
    // construction runs on game time. A quest's toaster over the build button is put away; the bus
    // claim's popup is waited out. Within maxSeconds of game time.
    OfficeVisit BuyEveryStationInTheOffice(double maxSeconds);
    // The stations of the park neither bought nor under construction, each "<id> <index>".
    std::vector<std::string> LockedStations() const;

    // Every upgrade of every owned station to its last level, with the SDK's upgrade command, granting
    // the team each price first, and lets the station hear of it (the busiest park); the levels bought.
    int UpgradeEveryStation();

    // Arrivals off: no car, VIP car or bus from the parking lot, nobody from a teleporter.
    void StopArrivals();

    // ---- what was seen since the boot ----------------------------------------------------------

    const std::map<Arrival, int>& Arrivals() const { return m_Arrivals; }
    // Buses seen waiting at their stop, and those the player claimed.
    int BusesAtStop() const { return m_BusesAtStop; }
    int BusesClaimed() const { return m_BusesClaimed; }
    // Services by station instance (CostomerActionAtStation).
    int ServedAt(const Station* station) const;
    // Stations (by instance) a customer was seen at or visiting, whatever it did there.
    bool Visited(const Station* station) const { return m_Visited.contains(station); }
    const std::vector<Booking>& Bookings() const;
    double BookedEarnings() const;
    static double Balance();

    // Customers and customer cars out of their pools now, each as "name (state, station, place)", and
    // the bus or the VIP while a visit is under way.
    std::vector<std::string> OutInThePark() const;
    // Customers waiting in a laser-tag team for an opponent: the arena has players in one team only,
    // all of them in cover waiting for the match, and nobody in its lines, so that only a newcomer can
    // start the match. Each as "name (LaserTag 0, team 1, place)".
    std::vector<std::string> WaitingForAnOpponent() const;
    // What is out in the park (as OutInThePark) less the customers waiting for an opponent and the
    // cars that wait only for them: a car whose passengers still out are all such customers, or a
    // drive-in ticket car while its drive-in waits for its people and every passenger it waits for is
    // one.
    std::vector<std::string> StuckInThePark() const;

    // A few lines on the park (stations, customers out, the scenes) for failure messages.
    std::string Describe() const;

private:
    // The customers of WaitingForAnOpponent.
    std::set<const Customer*> OpponentWaiters() const;
    // OutInThePark, less the waiters and the cars held for them when `excludeWaiters`.
    std::vector<std::string> Out(bool excludeWaiters) const;
    void StartWatching();
    void Watch();
    void OnServed(const GameEvents::CostomerActionAtStation& e);
    void ClaimWaitingBus();
    // One drag of the office's list towards the element registered at the path, when it lies out of
    // the list's view; false when it does not.
    bool DragOfficeListTowards(const std::string& registryPath);
    // One drag of the office's list by a share of its height: up for a positive direction (towards
    // its last bars), down for a negative one; false without the list.
    bool DragOfficeList(float direction);

    Options m_Options;
    std::string m_DataFolder;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    double m_GameSeconds = 0.0;
    bool m_Started = false;
    bool m_Watching = false;
    int m_Frames = 0;
    int m_BusesAtStop = 0;
    int m_BusesClaimed = 0;
    bool m_BusWaiting = false;
    // The bus at the stop is still to be claimed; a claim's taps run frames, which must not tap again.
    bool m_BusToClaim = false;
    bool m_TappingBus = false;

    EventManager::EventListenerHandle m_ServedHandle;
    std::map<Arrival, int> m_Arrivals;
    std::map<const Station*, int> m_Served;
    std::set<const Station*> m_Visited;
    // Weak: a map switch destroys the pools' customers between two scans.
    std::vector<Engine::WeakRef<Customer>> m_Customers;
    std::set<Engine::InstanceID> m_Out;
    mutable std::vector<Booking> m_Bookings;
};
} // namespace PlayTest
