#pragma once

// ManagersOffice: the build office, the screen from which the player buys stations of the current
// map. One StationBar per station of the map's station order, free stations that are not fully
// owned first; ids of the order that are not stations of the map take no bar. The world stations
// bought (or finished) while it is open are queued, and shown by the station unlock presentation
// when it closes; a station already queued is not queued again (by a purchase, a finished
// construction or the construction popup's queue), so it is presented once. Every push selects the first tab and starts the list at the
// top, or at the bar of "StationsID". Init info (key/value pairs):
//
//   office->ShowNew(false, {std::string("StationsID"), stationID});   // a station that must have a bar
//   {"ReturnScreen", ScreenIDObject*}    shown on close when nothing was bought
//   {"StationFocusQueue", std::shared_ptr<StationFocusQueue> or StationFocusQueue}, {"RetainQueue", true}

#include "hud/StationUnlockPresentation.h"
#include "ui/IScreenPushBackInitializer.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <set>
#include <string>

namespace Engine::UI
{
class ScrollRect;
}
class ScreenIDObject;
class Station;
class StationBar;
class StationBarList;
class Tabs;
class UIRegistry;
class VerticalList;

class ManagersOffice final : public ScreenBase, public IScreenPushBackInitializer
{
public:
    static constexpr const char* SELECT_STATION_ID = "StationsID";
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* STATION_FOCUS_QUEUE = "StationFocusQueue";
    static constexpr const char* RETAIN_QUEUE = "RetainQueue";
    static const AnimationKey STATION;

    void Close() override;
    ScreenIDObject* ScreenID() const override { return ScreenBase::ScreenID(); }
    // Returning to the office needs nothing: an empty init info.
    ScreenInitInfo GetPushBackInitInfo() const override { return {}; }

    // The callback of every bar: queues the world station of that id and index.
    void OnBuyStation(const std::string& stationID, std::int32_t stationIndex);
    // The first bar of the list (hidden ones included) showing the station, or null.
    StationBar* FindStation(const std::string& stationID);
    const StationFocusQueue& UnlockedStationFocusQueue() const { return m_UnlockedStationFocusQueue; }

    // Registers the component type "ManagersOffice", its fields and Close.
    static void RegisterType();

    Engine::WeakRef<UIRegistry> m_UIRegistry;
    Engine::WeakRef<ScreenIDObject> m_StationUnlockPresentation;
    Engine::WeakRef<Tabs> m_Tabs;
    Engine::WeakRef<Engine::UI::ScrollRect> m_StationsScroll;
    Engine::WeakRef<VerticalList> m_StationsList;
    Engine::WeakRef<StationBarList> m_StationBars;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPop() override;

private:
    void PopulateStations();
    // The content's anchored position that brings the bar to the top of the scroll view.
    void ScrollTo(const StationBar& bar);
    void SetScrollEnabled(bool enabled);
    // Appends the station to the focus queue unless it is already there.
    void Queue(Station* station);

    StationFocusQueue m_UnlockedStationFocusQueue;
    Engine::WeakRef<ScreenIDObject> m_ReturnScreenID;
    static std::set<std::string> s_PriorityStations;
};
