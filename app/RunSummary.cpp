/*
 * Counts what happens in the park during a run and words it as the lines printed at the end. Start
 * hooks the game's events, whose handlers bump counters; OnFrame adds what no event here tells,
 * the opening balance and the parked cars. Finish takes the closing figures and words the lines
 * that depend on live managers, so it belongs before the game is torn down. Lines then puts
 * everything together, and falls back to asking the managers for those lines if Finish has not
 * stored them.
 */
#include "RunSummary.h"

#include "core/Currency.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/TimeSpan.h"
#include "core/ServerTime.h"
#include "core/TimerUtils.h"
#include "events/EventsManager.h"
#include "offers/PiggyBankManager.h"
#include "offers/SalesOffersManager.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowVehicle.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "tuning/maps/Map.h"

#include "Engine/GameObject.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <utility>

namespace Marquee
{
namespace
{
constexpr const char* BALANCE = "Regular";
}

// The handlers capture this object, so all five are unhooked before it goes.
RunSummary::~RunSummary()
{
    m_Handle.Remove();
    m_BookedHandle.Remove();
    m_TeleportedHandle.Remove();
    m_VIPHandle.Remove();
    m_BusHandle.Remove();
}

// Each handle is removed before it is assigned again, so a second Start does not count events
// twice. The counts gathered so far are kept.
void RunSummary::Start()
{
    m_Handle.Remove();
    m_Handle = EventManager::AddListener<GameEvents::CostomerActionAtStation>(
        EventManager::EventDelegate<GameEvents::CostomerActionAtStation>(
            [this](const GameEvents::CostomerActionAtStation& e) { OnServed(e); }));
    m_BookedHandle.Remove();
    // One event can stand for several bookings, so its count is added, not 1. Bookings with no
    // station id share the "(unknown)" entry.
    m_BookedHandle = EventManager::AddListener<GameEvents::ServiceBookedEvent>(
        EventManager::EventDelegate<GameEvents::ServiceBookedEvent>(
            [this](const GameEvents::ServiceBookedEvent& e)
            { m_Booked[e.m_StationID.empty() ? "(unknown)" : e.m_StationID] += e.m_Count; }));
    m_TeleportedHandle.Remove();
    m_TeleportedHandle = EventManager::AddListener<GameEvents::SpecialCustomerSpawned>(
        EventManager::EventDelegate<GameEvents::SpecialCustomerSpawned>(
            [this](const GameEvents::SpecialCustomerSpawned&) { ++m_Teleported; }));
    // A visit and a bus each say once that they began (and again, false, when they end).
    m_VIPHandle.Remove();
    // Adding 0 for the closing event counts a visit once, at its start.
    m_VIPHandle = EventManager::AddListener<GameEvents::VIPActiveEvent>(
        EventManager::EventDelegate<GameEvents::VIPActiveEvent>([this](const GameEvents::VIPActiveEvent& e)
                                                                { m_VIPVisits += e.m_Active ? 1 : 0; }));
    m_BusHandle.Remove();
    m_BusHandle = EventManager::AddListener<GameEvents::BusServiceAvailableEvent>(
        EventManager::EventDelegate<GameEvents::BusServiceAvailableEvent>(
            [this](const GameEvents::BusServiceAvailableEvent& e) { m_Buses += e.m_Available ? 1 : 0; }));
}

void RunSummary::OnServed(const GameEvents::CostomerActionAtStation& e)
{
    // The reference may resolve to no station; the customer still counts, under "(unknown)", so
    // the total stays right.
    const Station* station = e.m_Station.Get();
    ++m_Served[station != nullptr && !station->GetStationID().empty() ? station->GetStationID()
                                                                      : "(unknown)"];
}

void RunSummary::OnFrame()
{
    // Frames before the map runs are left out, so the opening balance is the one found on the
    // first frame with a simulation.
    if (SimManager::Instance() == nullptr)
        return;
    if (!m_OpeningBalance)
        m_OpeningBalance = Currency::GetCurrency(BALANCE);
    // The search through all vehicles runs on the first such frame and then once in
    // PARKED_CHECK_FRAMES frames, to keep its cost down.
    if (m_Frames++ % PARKED_CHECK_FRAMES == 0)
        CountParkedCars();
}

// Compares the cars parked now with those of the previous check and counts the newcomers. A car
// that stands through three checks counts once; one seen away at a check and parked again at a
// later one counts twice. A stay that falls wholly between two checks is missed.
void RunSummary::CountParkedCars()
{
    std::set<Engine::InstanceID> parked;
    for (const TrafficFlowVehicle* vehicle : Engine::FindObjectsOfType<TrafficFlowVehicle>())
    {
        if (!vehicle->IsParked())
            continue;
        parked.insert(vehicle->GetInstanceID());
        // A pooled car comes back as the same object: it counts again once it has left its place.
        if (!m_Parked.contains(vehicle->GetInstanceID()))
            ++m_CarsParked;
    }
    // Replaces the old set instead of adding to it, which is how a car that left is forgotten and
    // can count again.
    m_Parked = std::move(parked);
}

// Gathers the keys of coming, active and joined events, each once and in the order first found,
// then words each by its times.
std::string RunSummary::LiveEventsLine()
{
    std::vector<std::string> keys = EventsManager::GetAllComingSoonEventKeys(true);
    const auto add = [&keys](const std::vector<std::string>& more)
    {
        for (const std::string& key : more)
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
    };
    add(EventsManager::GetAllActiveMidWeekEventKeys(true));
    add(EventsManager::GetAllActiveNonMidWeekEventKeys(true));
    // Joined events are added last, so one that none of the other lists names still appears, for
    // example as "ended, joined".
    add(EventsManager::GetAllParticipatingEventKeys());
    const std::vector<std::string>& joined = EventsManager::GetAllParticipatingEventKeys();
    const auto countdown = [](std::int64_t seconds) {
        return TimerUtils::TimeSpanToStringModified(TimeSpan::FromSeconds(static_cast<double>(seconds)),
                                                    false);
    };
    std::string text;
    for (const std::string& key : keys)
    {
        const bool isJoined = std::find(joined.begin(), joined.end(), key) != joined.end();
        const std::int64_t untilStart = EventsManager::TimeUntilStart(key);
        const std::int64_t untilEnd = EventsManager::TimeUntilEnd(key);
        std::string entry = key;
        // The start is tested before the end, since an event that has not begun may have time left
        // until its end as well.
        if (untilStart > 0)
            entry += " coming" + std::string(isJoined ? ", joined" : "") + " (starts in " +
                     countdown(untilStart) + ")";
        else if (untilEnd > 0)
            entry += " active" + std::string(isJoined ? ", joined" : "") + " (ends in " +
                     countdown(untilEnd) + ")";
        else
            entry += " ended" + std::string(isJoined ? ", joined" : "");
        text += (text.empty() ? "" : ", ") + entry;
    }
    return "marquee: live events: " + (text.empty() ? std::string("none") : text);
}

// The offers triggered and displayed in the run, in order, each once.
std::string RunSummary::SalesOffersLine()
{
    // Drops repeats but keeps the order of first appearance: the log a, b, a gives "a, b", and an
    // empty log gives "none".
    const auto list = [](std::span<const std::string> ids)
    {
        std::vector<std::string> seen;
        std::string text;
        for (const std::string& id : ids)
        {
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                continue;
            seen.push_back(id);
            text += (text.empty() ? "" : ", ") + id;
        }
        return text.empty() ? std::string("none") : text;
    };
    return "marquee: sales offers: triggered " + list(SalesOffersManager::TriggeredOfferLog()) +
           "; displayed " + list(SalesOffersManager::DisplayedOfferLog());
}

// The calendar as the script keeps it: the current list, the day of its next reward and whether it can be
// claimed or the time left before it can.
std::string RunSummary::DailyRewardLine()
{
    const QSDK::JSONNode info = TuningDetail::CallScript("get_current_daily_reward_info").GetJSONNode();
    // An answer that is not an object has no fields to read, so the line says so and stops here.
    if (info == nullptr || !info.IsValid() || !info.IsObject())
        return "marquee: daily reward: unknown";
    std::string state = "claimable";
    if (!info.Get("can_claim").GetBool())
    {
        const QSDK::JSONNode tuning = TuningDetail::Tuning("daily_rewards");
        const std::string timer = tuning != nullptr && tuning.IsObject() && tuning.HasKey("TimerName")
                                      ? tuning.Get("TimerName").GetString()
                                      : std::string();
        // Without a timer name the time left is zero, which words the state as "not claimable".
        const TimeSpan left = timer.empty() ? TimeSpan() : ServerTime::TimeRemaining(timer);
        state = left.TotalSeconds() > 0 ? "claimable in " + TimerUtils::TimeSpanToStringModified(left, true)
                                        : std::string("not claimable");
    }
    // The script's index is printed plus one, so index 0 reads "day 1".
    return "marquee: daily reward: " + info.Get("current_list").GetString() + " day " +
           std::to_string(info.Get("current_index").GetLong() + 1) + ", " + state;
}

std::vector<std::string> RunSummary::PiggyBankLines()
{
    const PiggyBankManager& banks = PiggyBankManager::Instance();
    std::vector<std::string> lines;
    for (const std::string& bankId : banks.GetActiveBanks())
    {
        const QSDK::JSONNode state = banks.GetBankState(bankId);
        const QSDK::JSONNode tuning = banks.GetBankTuning(bankId);
        // A missing node or a value that is not a number reads as 0, so a bank without state still
        // gets its line, such as "0/500".
        const auto number = [](const QSDK::JSONNode& node, const char* key)
        { return node != nullptr && node.IsValid() && node.Get(key).IsNumber() ? node.Get(key).GetLong() : 0; };
        const std::string currency = tuning != nullptr && tuning.IsValid() && tuning.Get("Currency").IsString()
                                         ? tuning.Get("Currency").GetString()
                                         : std::string("unknown");
        lines.push_back("marquee: piggy bank: " + bankId + " " + std::to_string(number(state, "Amount")) + "/" +
                        std::to_string(number(tuning, "Max")) + " " + currency + ", purchasable " +
                        (banks.IsBankPurchasable(bankId) ? "yes" : "no"));
    }
    // The list returned is thus not empty, which lets Lines take an empty m_PiggyBanks to mean
    // that Finish has not run.
    if (lines.empty())
        lines.emplace_back("marquee: piggy bank: none");
    return lines;
}

// Freezes the figures that come from the game. The stored lines are not empty, so from here on
// Lines shows them as they were now and does not ask the managers again.
void RunSummary::Finish()
{
    m_LiveEvents = LiveEventsLine();
    m_SalesOffers = SalesOffersLine();
    m_DailyReward = DailyRewardLine();
    m_PiggyBanks = PiggyBankLines();
    m_Handle.Remove();
    m_BookedHandle.Remove();
    m_TeleportedHandle.Remove();
    m_VIPHandle.Remove();
    m_BusHandle.Remove();
    // If no frame saw the park, or its simulation is already gone, the closing balances stay unset
    // and Lines prints them as unknown, not as zero.
    if (m_OpeningBalance && SimManager::Instance() != nullptr)
    {
        // One more check catches cars that parked since the last periodic one.
        CountParkedCars();
        m_ClosingBalance = Currency::GetCurrency(BALANCE);
        m_ClosingPremium = Currency::GetCurrency(Currency::PREMIUM);
        // The map's own counts of the films each theater showed ("All" is their total).
        if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
            map != nullptr && map->NumberOfMoviesShown())
            for (const auto& [theater, count] : *map->NumberOfMoviesShown())
                if (theater != "All")
                    m_Films[theater] = count;
    }
}

// Builds the report in a fixed order without changing any count, so it can be called more than
// once.
std::vector<std::string> RunSummary::Lines() const
{
    std::vector<std::string> lines;
    std::string served;
    int total = 0;
    for (const auto& [station, count] : m_Served)
    {
        served += (served.empty() ? "" : ", ") + station + " " + std::to_string(count);
        total += count;
    }
    lines.push_back("marquee: customers served " + std::to_string(total) +
                    (served.empty() ? "" : " (" + served + ")"));
    // Words a map as " (name count, name count)" and hands the total back through `sum`. It adds
    // up all entries, which is why Finish keeps the "All" total out of m_Films: theaters with 2
    // and 3 films would otherwise add up to 10.
    const auto listed = [](const std::map<std::string, int>& counts, int& sum)
    {
        std::string text;
        sum = 0;
        for (const auto& [station, count] : counts)
        {
            text += (text.empty() ? "" : ", ") + station + " " + std::to_string(count);
            sum += count;
        }
        return text.empty() ? std::string() : " (" + text + ")";
    };
    int booked = 0;
    // A statement of its own, because `booked` must be filled before the line below reads it;
    // within one expression the order of the two would not be fixed.
    const std::string bookings = listed(m_Booked, booked);
    lines.push_back("marquee: bookings without a customer " + std::to_string(booked) + bookings);
    int films = 0;
    const std::string shown = listed(m_Films, films);
    lines.push_back("marquee: films shown " + std::to_string(films) + shown);
    char earnings[96];
    // Earnings are the net change, so spending lowers them: an opening 200 and a closing 350 print
    // "earnings 150 Regular (balance 200 to 350)", and a park that spent more than it took shows a
    // negative number.
    if (m_OpeningBalance && m_ClosingBalance)
        std::snprintf(earnings, sizeof earnings, "marquee: earnings %.0f %s (balance %.0f to %.0f)",
                      *m_ClosingBalance - *m_OpeningBalance, BALANCE, *m_OpeningBalance, *m_ClosingBalance);
    else
        std::snprintf(earnings, sizeof earnings, "marquee: earnings unknown (no park came up)");
    lines.emplace_back(earnings);
    lines.push_back("marquee: cars parked " + std::to_string(m_CarsParked));
    lines.push_back("marquee: arrivals: " + std::to_string(m_Teleported) + " teleported, " +
                    std::to_string(m_VIPVisits) + " VIP visits, " + std::to_string(m_Buses) +
                    " buses at the stop");
    char balances[96];
    // The closing balances are set together in Finish, so before it runs this line reads unknown.
    if (m_ClosingBalance && m_ClosingPremium)
        std::snprintf(balances, sizeof balances, "marquee: balances Regular %.0f, Premium %.0f",
                      *m_ClosingBalance, *m_ClosingPremium);
    else
        std::snprintf(balances, sizeof balances, "marquee: balances unknown (no park came up)");
    lines.emplace_back(balances);
    // The stored text is preferred, since the managers may have moved on or gone by the time the
    // report is printed.
    lines.push_back(m_LiveEvents.empty() ? LiveEventsLine() : m_LiveEvents);
    lines.push_back(m_SalesOffers.empty() ? SalesOffersLine() : m_SalesOffers);
    lines.push_back(m_DailyReward.empty() ? DailyRewardLine() : m_DailyReward);
    for (const std::string& line : m_PiggyBanks.empty() ? PiggyBankLines() : m_PiggyBanks)
        lines.push_back(line);
    // These two counts are read at the time of the call; Finish keeps no copy of them.
    lines.push_back("marquee: collectibles: worn by " + std::to_string(SimManager::CollectibleVehiclesWorn()) +
                    " cars and " + std::to_string(SimManager::CollectibleCustomersWorn()) + " customers");
    return lines;
}
} // namespace Marquee
