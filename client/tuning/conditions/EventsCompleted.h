#pragma once

// Conditions::EventsCompleted (key "EventsCompleted"): met while live events are enabled and the player
// document's "Events" -> "Completed" has at least that many members. Re-checks its rule on
// GameEvents::ShowEventEndedPresentation.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::EventsCompleted : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "EventsCompleted";

    EventsCompleted(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_CompletedEventsCount = 0;
};
