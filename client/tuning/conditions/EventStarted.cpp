/*
 * Derives whether an event is still to be joined from two list sizes, then compares that with the
 * flag.
 */
#include "tuning/conditions/EventStarted.h"

#include "core/GameEvents/LiveEventEvents.h"
#include "events/EventsManager.h"

#include <utility>

Conditions::EventStarted::EventStarted(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Started = value.GetBool();
    ListenTo<GameEvents::EventTimerUp>();
}

bool Conditions::EventStarted::Met() const
{
    // While events are disabled even a false flag is not met.
    if (!EventsManager::IsEnabled())
        return false;
    const std::size_t active = EventsManager::GetAllActiveNonMidWeekEventKeys(false).size();
    const std::size_t joined = EventsManager::GetAllParticipatingNonMidWeekEventKeys().size();
    // Only the counts are compared, not the keys: 2 active and 1 joined gives true, 1 and 1 gives
    // false.
    return (active > joined) == m_Started;
}

std::string Conditions::EventStarted::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(m_Started) + " " + BoolText(Met());
}
