/*
 * Fills the stats screen from a JSON record of production rates: station and theater rows,
 * earnings, ticket and parking figures. OnPush selects the tabs, asks the script for the record
 * and gathers the analytics values during that one fill. While the screen is shown, a rate event
 * repeats the fill with the event's record, and a currency event refreshes just the free tickets
 * and parking. A press on a row notes a destination and closes the screen; OnPopOut then opens
 * that destination.
 */
#include "hud/StatsDisplay.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActsManager.h"
#include "hud/HudTuning.h"
#include "hud/StationStatsBar.h"
#include "hud/StatsExpandablePanel.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "stations/DriveIn.h"
#include "stations/Theater.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/StationStatsBarList.h"
#include "ui/Tab.h"
#include "ui/Tabs.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>
#include <exception>
#include <limits>

using GameEvents::UIInteractionEvent;

namespace
{
// The script answers the map's earnings per second; the screen shows them per hour.
constexpr double SECONDS_PER_HOUR = 3600.0;
const Engine::Color TURNED_AWAY_GREEN{0.1803f, 0.6705f, 0.3843f, 1.0f};
const Engine::Color TURNED_AWAY_RED{0.8039f, 0.2235f, 0.2392f, 1.0f};

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

std::string Tag(const char* currency)
{
    const auto& prefixes = Currency::PREFIXES();
    const auto found = prefixes.find(currency);
    return found != prefixes.end() ? found->second : std::string();
}

// A missing key, a value that is not a number or a record that is not an object reads as 0, so an
// incomplete record still fills the labels.
double Number(const QSDK::JSONNode& data, const std::string& key)
{
    if (data == nullptr || !data.IsObject() || !data.HasKey(key))
        return 0.0;
    const QSDK::JSONNode value = data.Get(key);
    return value.IsNumber() ? value.GetDouble() : 0.0;
}

// A rate per second as a whole count per hour (truncated, saturated to 32 bits).
std::int32_t PerHour(double perSecond)
{
    // For example 1.5 per second becomes 5400, while 0.0001 per second becomes 0.36 and is cut to
    // 0.
    const double perHour = perSecond * SECONDS_PER_HOUR;
    // Infinity gives 0 here too; saturation applies to finite values that are too large.
    if (!std::isfinite(perHour))
        return 0;
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined behaviour.
    if (perHour >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (perHour <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(perHour);
}

// Takes a rate per second and converts it itself, so callers must not pass an hourly value: 2 is
// formatted as 7200.
std::string Earnings(double perSecond)
{
    return Tag(Currency::REGULAR) + BigNumber(perSecond * SECONDS_PER_HOUR).ToString() + "/hr";
}

std::string Count(std::int64_t count)
{
    return BigNumber(static_cast<double>(count)).ToString(false, false, false);
}

// Matches on the name of the tab's game object; the first match wins. Null for no match lets the
// caller keep its default page.
Tab* TabNamed(const Tabs* tabs, const std::string& name)
{
    if (tabs == nullptr)
        return nullptr;
    for (const Engine::WeakRef<Tab>& tab : *tabs)
        if (Tab* live = tab.Get(); live != nullptr && live->GetGameObject()->GetName() == name)
            return live;
    return nullptr;
}

// The same limits as PerHour but without the conversion, for values that are already hourly:
// 3,000,000,000 becomes 2,147,483,647.
std::int32_t Saturated(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
} // namespace

// The handles are collected so that OnDisable can remove exactly these listeners; it then empties
// the list, so enabling again starts afresh and no handle is removed twice.
void StatsDisplay::OnEnable()
{
    m_Handles.push_back(EventManager::AddListener(this, &StatsDisplay::OnCurrencyRateUpdated));
    m_Handles.push_back(EventManager::AddListener(this, &StatsDisplay::OnCurrencyUpdated));
}

void StatsDisplay::OnDisable()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

void StatsDisplay::Start()
{
    // The panels are initialised before the lists are laid out, so that the layout sees them in
    // their starting state. The earnings list goes before the overall list, as it does in Update.
    for (const Engine::WeakRef<StatsExpandablePanel>* panel :
         {&m_SteadyEarningPanel, &m_BoostEarningPanel, &m_TicketsPurchasedPanel})
        if (StatsExpandablePanel* live = panel->Get())
            live->Initialize();
    if (VerticalList* list = m_EarninglList.Get())
        list->Reposition();
    if (VerticalList* list = m_OverallList.Get())
        list->Reposition();
}

void StatsDisplay::Update()
{
    for (const Engine::WeakRef<StatsExpandablePanel>* panel :
         {&m_SteadyEarningPanel, &m_BoostEarningPanel, &m_TicketsPurchasedPanel})
    {
        StatsExpandablePanel* live = panel->Get();
        // UpdateExpandable returning true is taken as a change that needs a new layout. Both lists
        // are laid out once and the loop ends, so the panels after this one are not updated until
        // a later frame.
        if (live == nullptr || !live->UpdateExpandable())
            continue;
        if (VerticalList* list = m_EarninglList.Get())
            list->Reposition();
        if (VerticalList* list = m_OverallList.Get())
            list->Reposition();
        break;
    }
}

void StatsDisplay::OnCurrencyRateUpdated(const GameEvents::CurrencyRateUpdated& e)
{
    // The listeners stay registered while the component is enabled, which can be longer than the
    // screen is shown, so events outside that time are ignored. Analytics are gathered in OnPush
    // alone, hence the false.
    if (IsPushed() || IsTransitioning())
        PopulateGameStats(e.m_productionRateData, false);
}

// The event's content is not used; the figures are read anew from the simulation.
void StatsDisplay::OnCurrencyUpdated(const GameEvents::CurrencyUpdated&)
{
    if (IsPushed() || IsTransitioning())
        PopulateCurrentTicketsAndParking(false);
}

void StatsDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The fill appends to this list, so values from an earlier opening would otherwise be reported
    // again.
    m_AnalyticStats.clear();
    Tabs* tabs = m_Tabs.Get();
    Tabs* stationTabs = m_StationTabs.Get();
    // The first tab of both groups is the default; a name in the init info replaces it only if a
    // tab with that name exists.
    Tab* page = tabs != nullptr ? tabs->At(0) : nullptr;
    Tab* stationPage = stationTabs != nullptr ? stationTabs->At(0) : nullptr;
    ScreenInitInfoReader::Walk(screenInitInfo, {OPEN_TAB, OPEN_STATION_TAB},
                               [&](std::string_view key, const std::any& value)
                               {
                                   const std::string name = ScreenInitInfoReader::Text(value);
                                   if (key == OPEN_TAB)
                                   {
                                       if (Tab* named = TabNamed(tabs, name))
                                           page = named;
                                   }
                                   else if (Tab* named = TabNamed(stationTabs, name))
                                       stationPage = named;
                               });
    // The stations page is the one at index 0. Without tabs, or with a page whose index comes back
    // below 0, the view is reported as the stations page as well.
    const bool stationsPage = tabs == nullptr || tabs->IndexOf(page) <= 0;
    EventManager::Raise(UIInteractionEvent(stationsPage ? UIInteractionEvent::VIEW_STATS_STATIONS
                                                        : UIInteractionEvent::VIEW_STATS_OVERALL));
    if (tabs != nullptr)
        tabs->Initialize(page);
    if (stationTabs != nullptr)
        stationTabs->Initialize(stationPage);
    // The try covers the fill as well as the script call. After an exception the error is logged,
    // labels not yet reached keep their old text, and the screen still opens and reports its view
    // with the values gathered so far.
    try
    {
        PopulateGameStats(QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetProductionRateData")).GetJSONNode(),
                          true);
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogError(std::string("std::exception: ") + failure.what() + "\n(no stack trace)");
    }
    AnalyticsManager::OnGameStatsView(MapsTuning::CurrentMapDataID(), m_AnalyticStats);
    EventManager::Raise(UIInteractionEvent(UIInteractionEvent::CLICK_HUD_STATS));
}

void StatsDisplay::PopulateGameStats(const QSDK::JSONNode& data, bool addAnalytics)
{
    const auto [done, total] = ActsManager::GetTotalActsTally();
    SetText(m_QuestCompletLabel, std::to_string(done) + "/" + std::to_string(total));
    // Without a current map the two progress labels keep their text; the row and earnings fills
    // below still run.
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
    {
        std::int64_t unlocked = 0;
        std::int64_t all = 0;
        map->StationsProgress(unlocked, all);
        SetText(m_StationsUnlocked, std::to_string(unlocked) + "/" + std::to_string(all));
        // The same two variables serve as outputs for both calls, so the station counts must be
        // written to their label before this one.
        map->UpgradesProgress(unlocked, all);
        SetText(m_UpgradesUnlocked, std::to_string(unlocked) + "/" + std::to_string(all));
    }
    PopulateStationStats(data, true, STATS_THEATERS, m_TheatersBars.Get(), m_TheatersList.Get());
    PopulateStationStats(data, false, STATS_STATIONS, m_StationsBars.Get(), m_StationsList.Get());
    PopulateOverallStats(data, addAnalytics);
}

// Fills the rows from the front in the tuning's order, one per instance that is owned and not
// being built. Slot is the next free row and, at the end, the number of rows filled; locked counts
// the instances still to be had and decides whether an unlock row follows.
void StatsDisplay::PopulateStationStats(const QSDK::JSONNode& data, bool theater, const std::string& statsKey,
                                        StationStatsBarList* bars, VerticalList* list)
{
    if (bars == nullptr)
        return;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    int slot = 0;
    std::int64_t locked = 0;
    double bestIncome = 0.0;
    StationStatsBar* best = nullptr;
    // Starting at infinity lets the first positive income become the worst so far.
    double worstIncome = std::numeric_limits<double>::infinity();
    StationStatsBar* worst = nullptr;
    const QSDK::JSONNode order = map != nullptr ? map->GetStationStatsOrder(statsKey) : QSDK::JSONNode();
    // Without a map the order is an empty node and the count 0, which is what keeps the loop from
    // dereferencing the null map.
    const std::int64_t count = order != nullptr && order.IsArray() ? order.GetChildCount() : 0;
    // This callback and those of the unlock rows hold a bare this, so the rows must not call them
    // once the screen is destroyed.
    const auto goToStation = [this](const std::string& id, std::int32_t index) { GoToStation(id, index); };
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode entry = order.Get(i);
        const std::string stationID = entry.IsString() ? entry.GetString() : std::string();
        const std::unique_ptr<MapsTuning::Station>* found = map->Stations().Find(stationID);
        // An id in the order that the map does not have takes no row and adds nothing to the
        // locked count.
        if (found == nullptr || *found == nullptr)
            continue;
        MapsTuning::Station* station = found->get();
        const std::int64_t owned = station->GetCount();
        // Instances not yet owned count as locked, and those under construction are added below.
        // With a maximum of 5, 3 owned and 1 of them being built, locked grows by 2 + 1 = 3 and
        // two rows are filled. The test keeps an owned count above the maximum from lowering the
        // sum.
        if (owned < station->Max())
            locked += station->Max() - owned;
        // The record holds one array of incomes per station id, indexed by instance.
        const QSDK::JSONNode incomes = data != nullptr && data.IsObject() && data.HasKey(stationID)
                                           ? data.Get(stationID)
                                           : QSDK::JSONNode();
        for (std::int64_t index = 0; index < owned; ++index)
        {
            if (QSDK::Plugin::CallQSDKFunction(QSDK::Param("IsStationBuildState"), QSDK::Param(stationID),
                                               QSDK::Param(index))
                    .GetBool())
            {
                // An instance being built has no row of its own, and slot does not advance, so the
                // rows stay without gaps.
                ++locked;
                continue;
            }
            const QSDK::JSONNode value =
                incomes != nullptr && incomes.IsArray() && index < incomes.GetChildCount()
                    ? incomes.Get(index)
                    : QSDK::JSONNode();
            // A missing income shows as 0; the instance still gets its row.
            const double income = value != nullptr && value.IsNumber() ? value.GetDouble() : 0.0;
            std::int64_t unlocked = 0;
            std::int64_t total = 0;
            const float progress = station->UpgradeProgress(static_cast<int>(index), unlocked, total);
            StationStatsBar* bar = bars->Item(slot);
            // This leaves just the loop over instances, so the unowned instances of the stations
            // that follow still enter the locked count.
            if (bar == nullptr)
                break;
            bar->GetGameObject()->SetActive(true);
            bar->Initialize(station, theater, static_cast<std::int32_t>(index), income, progress,
                            goToStation);
            // The strict comparison keeps the first of equal incomes as best, while the worst test
            // below takes the last. Incomes of 5, 5, 2 and 2 mark the first and the fourth row,
            // and two equal rows get one mark apiece. The ticket booth cannot be the best but can
            // be the worst.
            if (income > bestIncome && stationID != "TicketBooth")
            {
                best = bar;
                bestIncome = income;
            }
            // A row that earns nothing is not a candidate for the worst mark.
            if (income > 0.0 && income <= worstIncome)
            {
                worst = bar;
                worstIncome = income;
            }
            ++slot;
        }
    }
    // The marks need enough rows to compare: three on the theater page, two on the other. They are
    // set after the loop because Initialize clears them and a later row can still take over either
    // place.
    if (slot >= (theater ? 3 : 2))
    {
        if (best != nullptr)
            best->MarkBest(true);
        if (worst != nullptr)
            worst->MarkWorst(true);
    }
    // Handles the rows left over, which may show an earlier fill. With 4 of 6 rows filled and
    // something locked, row index 4 becomes the unlock row and index 5 is hidden; with nothing
    // locked both are hidden.
    for (int i = slot; i < bars->Count(); ++i)
    {
        StationStatsBar* bar = bars->Item(i);
        if (bar == nullptr)
            continue;
        const bool unlockRow = i == slot && locked > 0;
        bar->GetGameObject()->SetActive(unlockRow);
        if (unlockRow)
            bar->MarkUnlockButton(locked, [this] { GoToOffice(); });
    }
    // When the filled rows use up the whole count, the loop above has nothing to visit, so the
    // list is asked for one more row to hold the unlock button. If it returns null there is no
    // unlock row.
    if (locked > 0 && slot >= bars->Count())
        if (StationStatsBar* bar = bars->Item(slot))
        {
            bar->GetGameObject()->SetActive(true);
            bar->MarkUnlockButton(locked, [this] { GoToOffice(); });
        }
    // Laid out last, once it is settled which rows are active.
    if (list != nullptr)
        list->Reposition();
}

void StatsDisplay::PopulateOverallStats(const QSDK::JSONNode& data, bool addAnalytics)
{
    const double overall = Number(data, "map");
    const double steady = Number(data, "map_steady");
    const double stations = Number(data, "map_steady_no_collectibles");
    const double managers = Number(data, "map_steady_no_managers");
    // Collectibles and boosts are remainders, not values of the record, so the parts add up to the
    // totals: with overall 10, steady 8, stations 5 and managers 2, collectibles are 1 and boosts
    // 2. The inputs are rates per second and are converted when shown.
    const double collectibles = steady - stations - managers;
    const double boosts = overall - steady;
    const double managerBoost = Number(data, "active_manager_earning_boost");
    const double adBoost = Number(data, "ad_earnings_boost");
    SetText(m_OverallEarningLabel, Earnings(overall));
    SetText(m_ManagersEarningLabel, Earnings(managers));
    SetText(m_SteadyEarningLabel, Earnings(steady));
    SetText(m_StationEarningLabel, Earnings(stations));
    SetText(m_CollectableEarningLabel, Earnings(collectibles));
    SetText(m_BoostEarningLabel, Earnings(boosts));
    SetText(m_ActiveManagerEarningLabel, Earnings(managerBoost));
    SetText(m_TwoTimesAdEarningLabel, Earnings(adBoost));
    SetText(m_EventEarningLabel, Earnings(Number(data, "event_earnings_boost")));

    const std::int32_t tickets = PerHour(Number(data, "capacity_per_sec"));
    SetText(m_TicketsPurchasedLabel, Tag(Currency::CUSTOMERS_DARK) + " " + Count(tickets) + "/hr");
    // Called before the analytics values below are added, so its four entries come first in the
    // list.
    PopulateCurrentTicketsAndParking(addAnalytics);
    const std::int32_t arrivals = PerHour(Number(data, "arrival_per_sec"));
    SetText(m_ArrivalRateLabel, Tag(Currency::CUSTOMERS_DARK) + " " + Count(arrivals) + "/hr");

    Engine::UI::Image* badge = m_TurnedAwayImage.Get();
    if (HudTuning::GetBool("game", "ShowTurnedAwayStat"))
    {
        const std::int64_t threshold = HudTuning::GetLong("game", "TurnedAwayStatThreshold");
        if (badge != nullptr)
            badge->GetGameObject()->SetActive(true);
        // Widened to 64 bits because the difference of two saturated 32-bit counts can overflow.
        // With a threshold of 50 and 620 tickets, 500 arrivals give -120, shown as 0 in green, and
        // 700 give 80, shown in red. A difference equal to the threshold is red.
        std::int64_t turnedAway = static_cast<std::int64_t>(arrivals) - tickets;
        if (turnedAway < threshold)
        {
            if (badge != nullptr)
                badge->SetColor(TURNED_AWAY_GREEN);
            // Spare capacity is not a negative number of people turned away. The clamp comes after
            // the threshold test, which uses the true difference.
            if (turnedAway < 0)
                turnedAway = 0;
        }
        else if (badge != nullptr)
            badge->SetColor(TURNED_AWAY_RED);
        SetText(m_TurnedAwayLabel, Count(turnedAway) + "/hr");
    }
    else if (badge != nullptr)
        badge->GetGameObject()->SetActive(false);

    if (!addAnalytics)
        return;
    // Hourly earnings outgrow 32 bits easily: 1,000,000 per second is 3.6 billion per hour and is
    // reported as 2,147,483,647.
    m_AnalyticStats.emplace_back("earnings_per_hour_stations_upgrades",
                                 Saturated(stations * SECONDS_PER_HOUR));
    m_AnalyticStats.emplace_back("earnings_per_hour_managers_passive",
                                 Saturated(managers * SECONDS_PER_HOUR));
    m_AnalyticStats.emplace_back("earnings_per_hour_collectibles",
                                 Saturated(collectibles * SECONDS_PER_HOUR));
    m_AnalyticStats.emplace_back("earnings_per_hour_boosts", Saturated(boosts * SECONDS_PER_HOUR));
    m_AnalyticStats.emplace_back("earnings_per_hour_manager_boosts",
                                 Saturated(managerBoost * SECONDS_PER_HOUR));
    m_AnalyticStats.emplace_back("earnings_per_hour_2x_earning_ad", Saturated(adBoost * SECONDS_PER_HOUR));
    // Tickets and arrivals are already whole hourly counts from PerHour, so they go in without
    // conversion.
    m_AnalyticStats.emplace_back("tickets_sold_per_hour", tickets);
    m_AnalyticStats.emplace_back("customers_arrival_per_hour", arrivals);
}

void StatsDisplay::PopulateCurrentTicketsAndParking(bool addAnalytics)
{
    const SimManager* sim = SimManager::Instance();
    // Without a simulation the labels keep their text and no analytics entries are added.
    if (sim == nullptr)
        return;
    const TrafficFlowParkingLot* lot = sim->GetTrafficFlowParkingLot();
    // Without a parking lot both counts are 0 and the label ends in "0/0".
    const int freeSpots = lot != nullptr ? lot->GetTotalNumberOfAvailableParkingsSpots() : 0;
    const int allSpots = lot != nullptr ? lot->GetTotalNumberOfParkingsSpots() : 0;
    int freePlaces = 0;
    int allPlaces = 0;
    const std::vector<DriveIn*> driveIns = sim->GetDriveIns();
    Engine::UI::Image* parkingRow = m_AvailableParkingParent.Get();
    // A single drive-in decides the source of the place counts: they then come from drive-ins
    // alone, theaters are left out and the parking row is hidden. Otherwise the row returns and
    // unlocked theaters are summed.
    if (!driveIns.empty())
    {
        if (parkingRow != nullptr)
            parkingRow->GetGameObject()->SetActive(false);
        for (const DriveIn* driveIn : driveIns)
        {
            freePlaces += driveIn->GetAvailableCapacity();
            allPlaces += driveIn->GetTotalCapacity();
        }
    }
    else
    {
        if (parkingRow != nullptr)
            parkingRow->GetGameObject()->SetActive(true);
        for (Station* station : sim->GetTheaters())
            if (const auto* theater = dynamic_cast<const Theater*>(station);
                theater != nullptr && theater->IsUnlocked())
            {
                // GetCapacity is used as the places still free and GetSeatCount as the total, as
                // the label's order of free before total shows.
                freePlaces += theater->GetCapacity();
                allPlaces += theater->GetSeatCount();
            }
    }
    // Showing or hiding the parking row can change the panel's layout, so the panel is brought up
    // to date before the list is laid out.
    if (StatsExpandablePanel* panel = m_TicketsPurchasedPanel.Get())
    {
        panel->Reposition();
        panel->ForceUpdate();
    }
    if (VerticalList* list = m_OverallList.Get())
        list->Reposition();
    const std::string tag = Tag(Currency::CUSTOMERS_DARK);
    SetText(m_AvailableParkingLabel, tag + " " + std::to_string(freeSpots) + "/" + std::to_string(allSpots));
    SetText(m_AvailableTickeksLabel,
            tag + " " + std::to_string(freePlaces) + "/" + std::to_string(allPlaces));
    if (!addAnalytics)
        return;
    m_AnalyticStats.emplace_back("available_parking_current", freeSpots);
    m_AnalyticStats.emplace_back("available_parking_max", allSpots);
    m_AnalyticStats.emplace_back("available_tickets_current", freePlaces);
    m_AnalyticStats.emplace_back("available_tickets_max", allPlaces);
}

void StatsDisplay::GoToStation(const std::string& stationID, std::int32_t stationIndex)
{
    // The id arrives by reference from the row that was pressed, so it is copied into the screen
    // before Close. The station screen is opened in OnPopOut, after this one has left.
    m_GoToStationID = stationID;
    m_GoToStationIndex = stationIndex;
    m_GoToStation = true;
    Close();
}

void StatsDisplay::GoToOffice()
{
    m_GoToOffice = true;
    Close();
}

void StatsDisplay::OnPopOut()
{
    if (m_GoToStation)
    {
        // Cleared before the next screen is shown, so that a later plain close of this screen does
        // not lead to the station again.
        m_GoToStation = false;
        if (ScreenIDObject* station = m_StationID.Get())
            station->ShowNew(false, {std::string("StationID"), m_GoToStationID, std::string("StationIndex"),
                                     m_GoToStationIndex});
    }
    else if (m_GoToOffice)
    {
        m_GoToOffice = false;
        if (ScreenIDObject* office = m_OfficeID.Get())
            office->ShowNew(false);
    }
}

// The two tab handlers just report the view; the page itself is not switched here.
void StatsDisplay::OnOverallTabClick()
{
    EventManager::Raise(UIInteractionEvent(UIInteractionEvent::VIEW_STATS_OVERALL));
}

void StatsDisplay::OnStationsTabClick()
{
    EventManager::Raise(UIInteractionEvent(UIInteractionEvent::VIEW_STATS_STATIONS));
}

void StatsDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<StatsDisplay>("StatsDisplay"))
        .Field("m_Tabs", &StatsDisplay::m_Tabs)
        .Field("m_StationTabs", &StatsDisplay::m_StationTabs)
        .Field("m_StationID", &StatsDisplay::m_StationID)
        .Field("m_OfficeID", &StatsDisplay::m_OfficeID)
        .Field("m_QuestCompletLabel", &StatsDisplay::m_QuestCompletLabel)
        .Field("m_StationsUnlocked", &StatsDisplay::m_StationsUnlocked)
        .Field("m_UpgradesUnlocked", &StatsDisplay::m_UpgradesUnlocked)
        .Field("m_StationsBars", &StatsDisplay::m_StationsBars)
        .Field("m_StationsList", &StatsDisplay::m_StationsList)
        .Field("m_StationsContent", &StatsDisplay::m_StationsContent)
        .Field("m_TheatersBars", &StatsDisplay::m_TheatersBars)
        .Field("m_TheatersList", &StatsDisplay::m_TheatersList)
        .Field("m_TheatersContent", &StatsDisplay::m_TheatersContent)
        .Field("m_OverallList", &StatsDisplay::m_OverallList)
        .Field("m_EarninglList", &StatsDisplay::m_EarninglList)
        .Field("m_SteadyEarningPanel", &StatsDisplay::m_SteadyEarningPanel)
        .Field("m_BoostEarningPanel", &StatsDisplay::m_BoostEarningPanel)
        .Field("m_TicketsPurchasedPanel", &StatsDisplay::m_TicketsPurchasedPanel)
        .Field("m_OverallEarningLabel", &StatsDisplay::m_OverallEarningLabel)
        .Field("m_SteadyEarningLabel", &StatsDisplay::m_SteadyEarningLabel)
        .Field("m_StationEarningLabel", &StatsDisplay::m_StationEarningLabel)
        .Field("m_ManagersEarningLabel", &StatsDisplay::m_ManagersEarningLabel)
        .Field("m_CollectableEarningLabel", &StatsDisplay::m_CollectableEarningLabel)
        .Field("m_BoostEarningLabel", &StatsDisplay::m_BoostEarningLabel)
        .Field("m_ActiveManagerEarningLabel", &StatsDisplay::m_ActiveManagerEarningLabel)
        .Field("m_TwoTimesAdEarningLabel", &StatsDisplay::m_TwoTimesAdEarningLabel)
        .Field("m_EventEarningLabel", &StatsDisplay::m_EventEarningLabel)
        .Field("m_TicketsPurchasedLabel", &StatsDisplay::m_TicketsPurchasedLabel)
        .Field("m_ArrivalRateLabel", &StatsDisplay::m_ArrivalRateLabel)
        .Field("m_AvailableParkingLabel", &StatsDisplay::m_AvailableParkingLabel)
        .Field("m_AvailableParkingParent", &StatsDisplay::m_AvailableParkingParent)
        .Field("m_AvailableTickeksLabel", &StatsDisplay::m_AvailableTickeksLabel)
        .Field("m_TurnedAwayLabel", &StatsDisplay::m_TurnedAwayLabel)
        .Field("m_TurnedAwayImage", &StatsDisplay::m_TurnedAwayImage);
    // UI events find these methods by the registered string, which does not follow a renamed C++
    // method, so the strings must stay as the screen's data uses them.
    Engine::UI::EventMethodRegistry::Register<StatsDisplay>("OnOverallTabClick",
                                                            &StatsDisplay::OnOverallTabClick);
    Engine::UI::EventMethodRegistry::Register<StatsDisplay>("OnStationsTabClick",
                                                            &StatsDisplay::OnStationsTabClick);
    // Close is registered as well, so a button can close the screen directly; neither destination
    // flag is set then, and OnPopOut opens nothing.
    Engine::UI::EventMethodRegistry::Register<StatsDisplay>("Close", &StatsDisplay::Close);
}
