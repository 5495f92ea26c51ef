/*
 * Compares the running game clock with a number of seconds; no listener is registered, so passing
 * the mark triggers nothing by itself.
 */
#include "tuning/conditions/TimeIntoSession.h"

#include "Engine/Time.h"

#include <utility>

Conditions::TimeIntoSession::TimeIntoSession(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Seconds = value.GetLong();
}

bool Conditions::TimeIntoSession::Met() const
{
    return static_cast<double>(Engine::Time::GetTime()) >= static_cast<double>(m_Seconds);
}

std::string Conditions::TimeIntoSession::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_Seconds) + " " + BoolText(Met());
}
