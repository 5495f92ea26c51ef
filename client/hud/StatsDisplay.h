#pragma once

// StatsDisplay: the stats screen of the current map. Its stations page lists every built station
// instance (theaters and other stations on two sub-pages) with income per hour and upgrade progress,
// marks the best and worst earners, and ends with a row to the build office while instances remain
// to be built; a row's tap closes the screen and opens that station's upgrade screen. Its overall
// page shows acts, stations and upgrades progress, hourly earnings by source, tickets and arrivals per
// hour, free parking and ticket places and, when tuning asks, customers turned away per hour. Rates
// come from the script ("GetProductionRateData"); the screen refreshes while open on
// GameEvents::CurrencyRateUpdated and CurrencyUpdated.
//
//   ScreenManager::Instance()->PushNewFullScreen(statsID, false, {std::string("OpenTab"),
//   std::string("Overall")});
//
// "OpenTab" and "OpenStationTab" name a tab object of the page tabs and of the stations sub-tabs; a
// name that matches none keeps the first.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct CurrencyRateUpdated;
struct CurrencyUpdated;
} // namespace GameEvents
class ScreenIDObject;
class StationStatsBarList;
class StatsExpandablePanel;
class Tabs;
class VerticalList;

class StatsDisplay final : public ScreenBase
{
public:
    static constexpr const char* OPEN_TAB = "OpenTab";
    static constexpr const char* OPEN_STATION_TAB = "OpenStationTab";
    static constexpr const char* STATS_THEATERS = "Theaters";
    static constexpr const char* STATS_STATIONS = "Stations";

    void PopulateGameStats(const QSDK::JSONNode& productionRateData, bool addAnalytics);
    void PopulateStationStats(const QSDK::JSONNode& productionRateData, bool theater,
                              const std::string& statsKey, StationStatsBarList* bars, VerticalList* list);
    void PopulateOverallStats(const QSDK::JSONNode& productionRateData, bool addAnalytics);
    void PopulateCurrentTicketsAndParking(bool addAnalytics);
    void GoToStation(const std::string& stationID, std::int32_t stationIndex);
    void GoToOffice();
    void OnOverallTabClick();
    void OnStationsTabClick();

    // The values reported with the last stats view, in the order added.
    const std::vector<std::pair<std::string, std::int32_t>>& AnalyticStats() const { return m_AnalyticStats; }

    // Registers the component type "StatsDisplay", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<Tabs> m_Tabs;
    Engine::WeakRef<Tabs> m_StationTabs;
    Engine::WeakRef<ScreenIDObject> m_StationID;
    Engine::WeakRef<ScreenIDObject> m_OfficeID;
    Engine::WeakRef<Engine::UI::Text> m_QuestCompletLabel;
    Engine::WeakRef<Engine::UI::Text> m_StationsUnlocked;
    Engine::WeakRef<Engine::UI::Text> m_UpgradesUnlocked;
    Engine::WeakRef<StationStatsBarList> m_StationsBars;
    Engine::WeakRef<VerticalList> m_StationsList;
    Engine::WeakRef<Engine::UI::RectTransform> m_StationsContent;
    Engine::WeakRef<StationStatsBarList> m_TheatersBars;
    Engine::WeakRef<VerticalList> m_TheatersList;
    Engine::WeakRef<Engine::UI::RectTransform> m_TheatersContent;
    Engine::WeakRef<VerticalList> m_OverallList;
    Engine::WeakRef<VerticalList> m_EarninglList;
    Engine::WeakRef<StatsExpandablePanel> m_SteadyEarningPanel;
    Engine::WeakRef<StatsExpandablePanel> m_BoostEarningPanel;
    Engine::WeakRef<StatsExpandablePanel> m_TicketsPurchasedPanel;
    Engine::WeakRef<Engine::UI::Text> m_OverallEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_SteadyEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_StationEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_ManagersEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_CollectableEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_BoostEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_ActiveManagerEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_TwoTimesAdEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_EventEarningLabel;
    Engine::WeakRef<Engine::UI::Text> m_TicketsPurchasedLabel;
    Engine::WeakRef<Engine::UI::Text> m_ArrivalRateLabel;
    Engine::WeakRef<Engine::UI::Text> m_AvailableParkingLabel;
    Engine::WeakRef<Engine::UI::Image> m_AvailableParkingParent;
    Engine::WeakRef<Engine::UI::Text> m_AvailableTickeksLabel;
    Engine::WeakRef<Engine::UI::Text> m_TurnedAwayLabel;
    Engine::WeakRef<Engine::UI::Image> m_TurnedAwayImage;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void OnCurrencyRateUpdated(const GameEvents::CurrencyRateUpdated& e);
    void OnCurrencyUpdated(const GameEvents::CurrencyUpdated& e);

    bool m_GoToStation = false;
    std::string m_GoToStationID;
    std::int32_t m_GoToStationIndex = 0;
    bool m_GoToOffice = false;
    std::vector<std::pair<std::string, std::int32_t>> m_AnalyticStats;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
