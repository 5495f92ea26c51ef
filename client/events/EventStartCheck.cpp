/*
 * Answers the started-event check while no start popup is listening. Install keeps one
 * subscription in Handle(), and its listener asks EventStartPopup::IsListening at each record
 * instead of once at install, so popups may come and go afterwards. ShowEventToJoin looks for a
 * started event just for the log; what it finds does not change the record raised or the result.
 */
#include "events/EventStartCheck.h"

#include "events/EventStartPopup.h"
#include "events/EventsManager.h"

#include "core/EventManager.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"

#include "Engine/Debug.h"

#include <algorithm>

namespace
{
EventManager::EventListenerHandle& Handle()
{
    // Made on the first call, so it does not depend on the order in which other static objects are
    // set up.
    static EventManager::EventListenerHandle handle;
    return handle;
}

// The first started, unjoined event that the player could have been offered ("" when none).
std::string FirstStartedEvent()
{
    if (EventsManager::IsInEvents() || !EventsManager::IsEventsEnabled())
        return {};
    const std::vector<std::string>& joined = EventsManager::GetAllParticipatingEventKeys();
    for (const std::string& key : EventsManager::GetAllActiveEventKeys(true))
    {
        if (std::find(joined.begin(), joined.end(), key) != joined.end())
            continue;
        // Running means start reached and end still ahead: 0 seconds to the start and 60 to the
        // end passes, while 0 to the end counts as over.
        if (EventsManager::TimeUntilStart(key) > 0 || EventsManager::TimeUntilEnd(key) <= 0)
            continue;
        return key;
    }
    return {};
}
} // namespace

void EventStartCheck::Install()
{
    if (IsInstalled())
        return;
    Handle() = EventManager::AddListener<GameEvents::CheckForEventStarted>(
        EventManager::EventDelegate<GameEvents::CheckForEventStarted>(
            [](const GameEvents::CheckForEventStarted&)
            {
                // The start popup answers for itself where the game has one.
                if (!EventStartPopup::IsListening())
                    ShowEventToJoin();
            }));
}

bool EventStartCheck::IsInstalled()
{
    return Handle().IsSubscribed();
}

bool EventStartCheck::ShowEventToJoin()
{
    const std::string started = FirstStartedEvent();
    if (!started.empty())
        Engine::Debug::Log("Event " + started + " has started; no start presentation offers it");
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    return false;
}
