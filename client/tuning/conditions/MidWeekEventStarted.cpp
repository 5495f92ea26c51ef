/*
 * Compares how many mid-week events are active with how many the player has joined, and matches
 * the result to a wanted flag.
 */
#include "tuning/conditions/MidWeekEventStarted.h"

#include "core/GameEvents/LiveEventEvents.h"
#include "events/EventsManager.h"

#include <utility>

Conditions::MidWeekEventStarted::MidWeekEventStarted(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Started = value.GetBool();
    ListenTo<GameEvents::EventTimerUp>();
}

bool Conditions::MidWeekEventStarted::Met() const
{
    // Disabled events fail the condition even when the flag is false.
    if (!EventsManager::IsEnabled() || !EventsManager::IsLeaderboardEventsEnabled())
        return false;
    const std::size_t active = EventsManager::GetAllActiveMidWeekEventKeys(false).size();
    const std::size_t joined = EventsManager::GetAllParticipatingMidWeekEventKeys().size();
    // Only counts are compared: 2 active and 1 joined gives true, 2 and 2 gives false.
    return (active > joined) == m_Started;
}

std::string Conditions::MidWeekEventStarted::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(m_Started) + " " + BoolText(Met());
}
