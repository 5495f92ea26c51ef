/*
 * Runs the screen on which stations are bought, from push to pop. OnPush reads the init info,
 * rebuilds the focus queue and fills the list through PopulateStations; scrolling stays off until
 * OnPushIn. Each bar calls back into OnBuyStation, which finds the world station in the UI
 * registry and adds it to the queue. Close hands the queue to the unlock presentation or goes back
 * to the return screen, and OnPop deals with the stations that are still queued.
 */
#include "hud/ManagersOffice.h"

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/StationBar.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/StationBarList.h"
#include "ui/Tabs.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <memory>
#include <typeinfo>

// First key of the registry path under which OnBuyStation looks up a world station.
const AnimationKey ManagersOffice::STATION{"Station"};
// Shared by all instances and rebuilt by each PopulateStations; it holds the ids placed by the
// first pass so that the second pass leaves them out.
std::set<std::string> ManagersOffice::s_PriorityStations;

namespace
{
// An empty text counts as blank, because all_of is true for an empty range. The character is taken
// as unsigned since isspace is undefined for negative values.
bool Blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

void ManagersOffice::SetScrollEnabled(bool enabled)
{
    if (Engine::UI::ScrollRect* scroll = m_StationsScroll.Get())
        scroll->SetEnabled(enabled);
}

// The bar's distance from the top is capped at the furthest the content can scroll. With content
// 1200 high, a view of 500 and a bar at y -900, the cap is 700, so the content stops at 700 and
// not at 900. Content shorter than the view gives a cap of 0.
void ManagersOffice::ScrollTo(const StationBar& bar)
{
    Engine::UI::ScrollRect* scroll = m_StationsScroll.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    const Engine::UI::RectTransform* view = scroll != nullptr ? Engine::UI::RectTransform::Of(scroll) : nullptr;
    if (content == nullptr || view == nullptr)
        return;
    const float y = std::abs(bar.GetTransform()->GetLocalPosition().y);
    const float most = std::max(0.0f, content->GetRect().height - view->GetRect().height);
    content->SetAnchoredPosition({0.0f, std::min(y, most)});
}

void ManagersOffice::OnPush(const ScreenInitInfo& screenInitInfo)
{
    if (Engine::UI::ScrollRect* scroll = m_StationsScroll.Get())
        if (Engine::UI::RectTransform* content = scroll->GetContent())
            content->SetAnchoredPosition({0.0f, 0.0f});
    // Scrolling stays off while the screen comes in; OnPushIn turns it on again.
    SetScrollEnabled(false);
    std::string selected;
    bool retain = false;
    StationFocusQueue given;
    ScreenInitInfoReader::Walk(
        screenInitInfo, {SELECT_STATION_ID, RETURN_SCREEN, STATION_FOCUS_QUEUE, RETAIN_QUEUE},
        [&](std::string_view key, const std::any& value)
        {
            if (key == SELECT_STATION_ID)
                selected = ScreenInitInfoReader::Require<std::string>(key, value);
            else if (key == RETURN_SCREEN)
            {
                if (const auto* screen = ScreenInitInfoReader::As<ScreenIDObject*>(value))
                    m_ReturnScreenID = *screen;
            }
            else if (key == RETAIN_QUEUE)
                retain = ScreenInitInfoReader::Require<bool>(key, value);
            else if (const auto* shared = ScreenInitInfoReader::As<std::shared_ptr<StationFocusQueue>>(value);
                     shared != nullptr && *shared != nullptr)
                given = **shared;
            else if (const auto* queue = ScreenInitInfoReader::As<StationFocusQueue>(value))
                given = *queue;
        });
    // Decided after the walk, so the order of the pairs in the init info does not matter. The
    // given stations go through Queue, which drops null entries and those already retained.
    if (!retain)
        m_UnlockedStationFocusQueue.clear();
    for (const Engine::WeakRef<Station>& station : given)
        Queue(station.Get());

    if (Tabs* tabs = m_Tabs.Get())
        tabs->Initialize(tabs->At(0));
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::VIEW_OFFICE_BUILD));
    try
    {
        PopulateStations();
        // Without a requested station the list stays at the top, where the start of the push has
        // put it.
        if (!Blank(selected))
        {
            if (const StationBar* bar = FindStation(selected))
                ScrollTo(*bar);
            else
                Engine::Debug::LogError("Station not found in list: " + selected);
        }
    }
    catch (const std::exception& error)
    {
        // The push completes whatever the list did.
        Engine::Debug::LogError(std::string(typeid(error).name()) + ": " + error.what() + "\n");
    }
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(true));
}

void ManagersOffice::OnPushIn()
{
    ScreenBase::OnPushIn();
    SetScrollEnabled(true);
}

// Builds the list in two passes over the station order, first the free stations with instances
// left, then the remaining stations of the map. With the order A, B, C and only C free, the bars
// show C, A, B.
void ManagersOffice::PopulateStations()
{
    s_PriorityStations.clear();
    StationBarList* bars = m_StationBars.Get();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (bars == nullptr || map == nullptr)
        return;
    const QSDK::JSONNode order = map->StationOrder();
    const std::int64_t count =
        order != nullptr && order.IsValid() && order.IsArray() ? order.GetChildCount() : 0;
    std::vector<std::string> listed;
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode entry = order.Get(i);
        const std::string id = entry.IsString() ? entry.GetString() : std::string();
        const MapsTuning::Station* station = map->GetStation(id);
        if (station == nullptr || station->GetCount() >= station->Max())
            continue;
        const std::optional<Cost> cost = station->GetCost();
        if (!cost)
            continue;
        // Only a "Regular" entry of exactly zero makes a station free; one without such an entry
        // waits for the second pass. The insert also keeps an id that occurs twice in the order
        // from being listed twice here.
        for (const auto& [type, amount] : cost->GetCosts())
            if (type == "Regular" && amount == 0.0 && s_PriorityStations.insert(id).second)
                listed.push_back(id);
    }
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode entry = order.Get(i);
        const std::string id = entry.IsString() ? entry.GetString() : std::string();
        if (map->GetStation(id) != nullptr && s_PriorityStations.count(id) == 0)
            listed.push_back(id);
    }
    int next = 0;
    std::vector<StationBar*> shown;
    for (std::size_t i = 0; i < listed.size(); ++i)
    {
        // A null bar ends the loop, so shown may be shorter than listed, but entries at the same
        // index belong together.
        StationBar* bar = bars->Item(next);
        if (bar == nullptr)
            break;
        bar->GetGameObject()->SetActive(true);
        shown.push_back(bar);
        ++next;
    }
    // The bars are refreshed together: their script questions are asked once for the whole list.
    StationBar::InitializeEach(shown, listed,
                               [this](const std::string& stationID, std::int32_t index)
                               { OnBuyStation(stationID, index); });
    // Bars left over from a longer list are hidden and kept for the next fill.
    for (int i = next; i < bars->Count(); ++i)
        if (StationBar* bar = bars->Item(i))
            bar->GetGameObject()->SetActive(false);
    // Comes after the bars are switched on and off, and before OnPush lets ScrollTo read a bar's
    // position.
    if (VerticalList* list = m_StationsList.Get())
        list->Reposition();
}

StationBar* ManagersOffice::FindStation(const std::string& stationID)
{
    StationBarList* bars = m_StationBars.Get();
    for (int i = 0; bars != nullptr && i < bars->Count(); ++i)
        if (StationBar* bar = bars->Item(i); bar != nullptr && bar->StationID() == stationID)
            return bar;
    return nullptr;
}

// The index becomes part of the path only above zero: index 0 looks up Station and the id, index 2
// looks up Station, the id and "2". If nothing is registered there, Queue receives null and
// ignores it.
void ManagersOffice::OnBuyStation(const std::string& stationID, std::int32_t stationIndex)
{
    UIRegistry* registry = m_UIRegistry.Get();
    if (registry == nullptr)
        return;
    std::vector<AnimationKey> path{STATION, AnimationKey(stationID)};
    if (stationIndex > 0)
        path.emplace_back(std::to_string(stationIndex));
    Engine::Transform* registered = registry->GetObject(path);
    Station* station = registered != nullptr ? registered->GetGameObject()->GetComponent<Station>() : nullptr;
    Queue(station);
}

void ManagersOffice::Queue(Station* station)
{
    if (station == nullptr)
        return;
    // A station bought and then finished while the office stays open, or handed back by the
    // construction popup after the office queued it, is presented once.
    const bool queued = std::any_of(m_UnlockedStationFocusQueue.begin(), m_UnlockedStationFocusQueue.end(),
                                    [station](const Engine::WeakRef<Station>& entry) { return entry.Get() == station; });
    if (!queued)
        m_UnlockedStationFocusQueue.emplace_back(station);
}

void ManagersOffice::Close()
{
    if (!m_UnlockedStationFocusQueue.empty())
    {
        // The queue is copied and emptied before the screen closes, so OnPop finds no station to
        // update; the presentation has them now. The return screen is not shown in this case.
        StationFocusQueue queue = m_UnlockedStationFocusQueue;
        m_UnlockedStationFocusQueue.clear();
        if (ScreenIDObject* presentation = m_StationUnlockPresentation.Get())
            presentation->Show({queue});
    }
    else if (ScreenIDObject* back = m_ReturnScreenID.Get())
        back->Show();
    ScreenBase::Close();
}

void ManagersOffice::OnPop()
{
    SetScrollEnabled(false);
    // Stations still queued here were not handed over by Close, so their locked state is updated
    // now, before the queue is dropped.
    for (const Engine::WeakRef<Station>& queued : m_UnlockedStationFocusQueue)
        if (Station* station = queued.Get())
            station->UpdateLockedState(nullptr);
    m_UnlockedStationFocusQueue.clear();
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(false));
    ScreenBase::OnPop();
}

void ManagersOffice::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ManagersOffice>("ManagersOffice"))
        .Field("m_UIRegistry", &ManagersOffice::m_UIRegistry)
        .Field("m_StationUnlockPresentation", &ManagersOffice::m_StationUnlockPresentation)
        .Field("m_Tabs", &ManagersOffice::m_Tabs)
        .Field("m_StationsScroll", &ManagersOffice::m_StationsScroll)
        .Field("m_StationsList", &ManagersOffice::m_StationsList)
        .Field("m_StationBars", &ManagersOffice::m_StationBars);
    Engine::UI::EventMethodRegistry::Register<ManagersOffice>("Close", &ManagersOffice::Close);
}
