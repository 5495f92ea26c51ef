// The scripted player's watch on the way into a live event. The start popup the game shows (the map's
// post-load chain offers a newly started event) is closed while the player still has its own plan to
// play ("closed the start popup of <key>"). Once the plan is played (its steps, the map's end and the
// completed map's challenge), it opens the running event from the HUD's events button, taps enter in
// the start popup, and once the event map's HUD is up (the events button hides on an event map) prints
// "entered event <key>".

#include "ScriptedPlayer.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* EVENTS_BUTTON = "HUD/EventsButton";     // registry path
constexpr const char* START_POPUP = "EventStartPopup";        // view path
constexpr const char* START_ENTER = "EventStartPopup/Enter/"; // registry path prefix (+ event key)
constexpr const char* START_CLOSE = "EventStartPopup/Close";  // registry path
constexpr const char* HUD_READY = "HUD/Hamburger";            // registry path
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
            if (!ReadyForEvents() || m_EventsEntered || !TapDriver::CheckRegistered(EVENTS_BUTTON).Pressable)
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
        if (!ReadyForEvents() || m_EventsEntered)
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
