/*
 * Builds events through chained calls and keeps a copy of each recorded one in a single
 * process-wide list, which Corvid hands out and empties.
 */
#include "boot/VTGAnalytics.h"

#include "Engine/Debug.h"

namespace VTGAnalytics
{
namespace
{
std::vector<Event>& RecordedEvents()
{
    static std::vector<Event> events;
    return events;
}
} // namespace

Event::Event(std::string name, std::string instance, int repeatCount)
    : m_Name(std::move(name)), m_Instance(std::move(instance)), m_RepeatCount(repeatCount)
{
}

Event& Event::addParameter(const std::string& name, const std::string& value)
{
    // A repeated name is appended, not replaced: both values reach the log line, while Parameter
    // returns the first.
    m_Parameters.emplace_back(name, value);
    return *this;
}

void Event::record()
{
    if (m_Recorded)
        return;
    // Set before the event is copied into the list, so record() on a stored copy does nothing
    // either.
    m_Recorded = true;
    std::string line = "[VTGAnalytics] " + m_Name + " (" + m_Instance + ")";
    for (const auto& [key, value] : m_Parameters)
        line += " " + key + "=" + value;
    Engine::Debug::Log(line);
    RecordedEvents().push_back(*this);
}

std::string Event::Parameter(const std::string& name) const
{
    for (const auto& [key, value] : m_Parameters)
        if (key == name)
            return value;
    return "";
}

Event Corvid::newEvent(const std::string& name, const std::string& instance, int repeatCount)
{
    return Event(name, instance, repeatCount);
}

const std::vector<Event>& Corvid::Recorded()
{
    return RecordedEvents();
}

void Corvid::ClearRecorded()
{
    RecordedEvents().clear();
}
} // namespace VTGAnalytics
