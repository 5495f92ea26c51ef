// The scripted player's watch on the way into a live event. The start popup the game shows (the map's
// post-load chain offers a newly started event) is closed while the player still has its own plan to
// play ("closed the start popup of <key>"). Once the plan is played (its steps, the map's end and the
// completed map's challenge), it enters a running event:
// - while a leaderboard event runs, from the events list: it opens the list from the global menu's
//   events entry, pages the carousel until the middle card is that event's, and taps the card's enter
//   (the start popup the HUD's events button opens follows the event that ends soonest, so the list is
//   the way to the board's event whatever else runs);
// - otherwise from the HUD's events button and the start popup's enter.
// Once the event map's HUD is up (the events button hides on an event map) it prints
// "entered event <key>".

#include "ScriptedPlayer.h"

#include "events/EventDisplayTemplate.h"
#include "events/EventsListScreen.h"
#include "events/EventsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "ui/CyclicStickyScroll.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* EVENTS_BUTTON = "HUD/EventsButton";     // registry path
constexpr const char* START_POPUP = "EventStartPopup";        // view path
constexpr const char* START_ENTER = "EventStartPopup/Enter/"; // registry path prefix (+ event key)
constexpr const char* START_CLOSE = "EventStartPopup/Close";  // registry path
constexpr const char* HUD_READY = "HUD/Hamburger";            // registry path
constexpr const char* MENU_EVENTS = "GlobalMenu/Events";       // registry path
constexpr const char* LIST_SCREEN = "EventsList";              // view path
constexpr const char* LIST_SCROLL = "EventsList/Scroll";       // view path
constexpr const char* LIST_ENTER = "EventsList/Current/Enter"; // registry path
// Pages the player turns at most looking for the card; each drag moves the carousel by one.
constexpr int MAX_PAGES = 6;

// A leaderboard event that has started, has not ended and is not completed: the one the player enters
// from the events list. Empty when none runs.
std::string RunningLeaderboardEvent()
{
    if (!EventsManager::IsEnabled())
        return {};
    for (const std::string& key : EventsManager::GetAllActiveEventKeys(false))
    {
        if (EventsManager::TimeUntilStart(key) > 0 || EventsManager::TimeUntilEnd(key) <= 0 ||
            !EventsManager::IsInEventLeaderboard(EventsManager::GetEventTuningNode(key)))
            continue;
        // A completed event's card is an ended one, without an enter (a later run on the same save).
        const QSDK::JSONNode completed =
            QSDK::Plugin::CallQSDKFunction("GetCompletedEventsForDisplay").GetJSONNode();
        if (completed != nullptr && completed.IsObject() && completed.HasKey(key))
            continue;
        return key;
    }
    return {};
}

EventsListScreen* ListScreen()
{
    auto* screenID = Engine::Resources::Load<ScreenIDObject>("ui/ids/EventsList");
    return screenID != nullptr ? dynamic_cast<EventsListScreen*>(screenID->Reference()) : nullptr;
}
} // namespace

bool ScriptedPlayer::ReadyForEvents() const
{
    return m_Step >= m_Steps.size() && m_ChallengeState == ChallengeState::Done &&
           m_GoalsState == GoalsState::Watching && m_ServiceClaim == ServiceClaim::None &&
           m_VIPState == VIPState::Watching && m_GoalBuyState == GoalBuyState::Idle &&
           m_MapsState == MapsState::Idle &&
           (m_CollectibleStep == 0 || m_CollectibleStep == m_CollectiblePurchaseStep ||
            m_CollectibleStep >= m_CollectibleSteps.size());
}

bool ScriptedPlayer::WatchEvents()
{
    switch (m_EventsState)
    {
    case EventsState::Watching:
    {
        if (!TapDriver::Shown(START_POPUP))
        {
            if (!ReadyForEvents() || m_EventsEntered)
                return false;
            if (const std::string board = RunningLeaderboardEvent(); !board.empty())
            {
                if (!TapDriver::CheckRegistered(HAMBURGER).Pressable || !m_Driver.TapRegistered(HAMBURGER))
                    return false;
                m_EnteringEvent = board;
                m_EventsPages = 0;
                m_EventsWaited = 0;
                m_EventsState = EventsState::OpeningList;
                return true;
            }
            if (!TapDriver::CheckRegistered(EVENTS_BUTTON).Pressable)
                return false;
            if (!m_Driver.TapRegistered(EVENTS_BUTTON))
                return false;
            Print("tapped the HUD's events button");
            m_EventsWaited = 0;
            return true;
        }
        const std::string enter = FirstRegisteredPressable(START_ENTER);
        if (enter.empty())
            return true; // the popup is still coming in
        const std::string key = enter.substr(std::string(START_ENTER).size());
        // While a leaderboard event runs the player takes the list's card: the popup is closed.
        if (!ReadyForEvents() || m_EventsEntered || !RunningLeaderboardEvent().empty())
        {
            if (TapDriver::CheckRegistered(START_CLOSE).Pressable && m_Driver.TapRegistered(START_CLOSE))
                Print("closed the start popup of " + key + " (" +
                      PlainText(TapDriver::TextAt("EventStartPopup/Timer")) + ")");
            return true;
        }
        if (!m_Driver.TapRegistered(enter))
            return true;
        Print("tapped enter in the start popup of " + key + " (" +
              PlainText(TapDriver::TextAt("EventStartPopup/Name")) + ")");
        m_EnteringEvent = key;
        m_EventsWaited = 0;
        m_EventsState = EventsState::Entering;
        return true;
    }
    case EventsState::OpeningList:
        // The HUD's menu, the global menu, then its events entry.
        if (TapDriver::Shown(LIST_SCREEN))
        {
            Print("opened the events list from the global menu");
            m_EventsWaited = 0;
            m_EventsState = EventsState::ChoosingCard;
            return true;
        }
        if (TapDriver::CheckRegistered(MENU_EVENTS).Pressable)
        {
            m_Driver.TapRegistered(MENU_EVENTS);
            return true;
        }
        if (TapDriver::CheckRegistered(MENU_BUTTON).Pressable)
        {
            m_Driver.TapRegistered(MENU_BUTTON);
            return true;
        }
        if (TapDriver::CheckRegistered(HAMBURGER).Pressable && !TapDriver::Shown("GlobalMenu"))
        {
            m_Driver.TapRegistered(HAMBURGER);
            return true;
        }
        if (++m_EventsWaited > m_WaitFrames)
            Fail("the global menu's events entry to open the events list");
        return true;
    case EventsState::ChoosingCard:
    {
        const EventsListScreen* list = ListScreen();
        const EventDisplayTemplate* card = list != nullptr ? list->EventInfoPanel() : nullptr;
        if (!TapDriver::Shown(LIST_SCREEN) || card == nullptr)
        {
            // The list closed itself (no entry), or a card's enter closed it under way.
            if (++m_EventsWaited > m_WaitFrames)
                Fail("the events list to show the card of " + m_EnteringEvent);
            return true;
        }
        if (card->EventKey() == m_EnteringEvent && TapDriver::CheckRegistered(LIST_ENTER).Pressable)
        {
            const std::string name = PlainText(TapDriver::TextAt("EventsList/Scroll/Content/Current/Card/Name"));
            if (!m_Driver.TapRegistered(LIST_ENTER))
                return true;
            Print("tapped enter on the events list's card of " + m_EnteringEvent + " (" + name + ", " +
                  std::to_string(list->Events().size()) + " cards)");
            m_EventsWaited = 0;
            m_EventsState = EventsState::Entering;
            return true;
        }
        const CyclicStickyScroll* carousel = list->m_CyclicStickyScroll.Get();
        if (card->EventKey() == m_EnteringEvent || (carousel != nullptr && carousel->IsMoving()))
        {
            // The carousel is still snapping, or the card's button is not yet taking taps.
            if (++m_EventsWaited > m_WaitFrames)
                Fail("the enter button of the events list's card of " + m_EnteringEvent);
            return true;
        }
        if (m_EventsPages >= MAX_PAGES || m_EventsPages >= static_cast<int>(list->Events().size()))
        {
            Fail("a card of " + m_EnteringEvent + " in the events list");
            return true;
        }
        // One page on: a finger drags the carousel left by half its width.
        Engine::Vector2 centre;
        const Engine::UI::ViewNode* scroll = TapDriver::View().Find(LIST_SCROLL);
        if (scroll == nullptr || !TapDriver::CentreOf(LIST_SCROLL, centre))
            return true;
        const float half = scroll->ScreenRect.width * 0.5f;
        m_Driver.Drag(centre + Engine::Vector2(half * 0.5f, 0.0f), centre - Engine::Vector2(half * 0.5f, 0.0f));
        ++m_EventsPages;
        Print("turned the events list's page (the middle card showed " + card->EventKey() + ")");
        m_EventsWaited = 0;
        return true;
    }
    case EventsState::Entering:
        // The switch loads the event map; its HUD is up once the menu takes a tap, and the events button
        // is hidden there.
        if (!TapDriver::Shown(START_POPUP) && TapDriver::CheckRegistered(HUD_READY).Pressable &&
            !TapDriver::CheckRegistered(EVENTS_BUTTON).Pressable)
        {
            m_EventsEntered = true;
            m_EventsState = EventsState::Watching;
            Print("entered event " + m_EnteringEvent);
            return false;
        }
        if (++m_EventsWaited > m_WaitFrames)
            Fail("the event map of " + m_EnteringEvent + " to come up after enter");
        return true;
    }
    return false;
}
} // namespace Marquee::Player
