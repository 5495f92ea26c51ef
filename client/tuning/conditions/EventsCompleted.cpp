/*
 * Counts the completed events in the player document at each evaluation, behind the check that
 * live events are enabled.
 */
#include "tuning/conditions/EventsCompleted.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/LiveEventEvents.h"
#include "events/EventsManager.h"

#include <utility>

Conditions::EventsCompleted::EventsCompleted(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_CompletedEventsCount = static_cast<int>(value.GetLong());
    ListenTo<GameEvents::ShowEventEndedPresentation>();
}

bool Conditions::EventsCompleted::Met() const
{
    // This comes before the count, so even a value of 0 is not met while events are disabled.
    if (!EventsManager::IsEnabled())
        return false;
    // Children are counted whatever they hold; 3 entries meet a value of 3.
    return TuningDetail::TeamDoc().Get({"Events", "Completed"}).GetChildCount() >= m_CompletedEventsCount;
}

std::string Conditions::EventsCompleted::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_CompletedEventsCount) + " " + BoolText(Met());
}
