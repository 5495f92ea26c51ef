#pragma once

// VTGAnalytics: the maker's analytics library as the cloud-save page uses it: named events with an
// instance, a repeat count and text parameters, each recorded once. Recording writes the event to the
// log ("[VTGAnalytics] name (instance) key=value ...") and keeps it for tests; nothing is sent
// anywhere in this configuration. Main thread.
//
//   VTGAnalytics::Corvid::newEvent("CloudSaveEnabled", "Facebook", 1)
//       .addParameter("save_source", "settings_menu")
//       .record();

#include <string>
#include <utility>
#include <vector>

namespace VTGAnalytics
{
class Event
{
public:
    Event(std::string name, std::string instance, int repeatCount);

    Event& addParameter(const std::string& name, const std::string& value);
    // Sends the event once; later calls do nothing.
    void record();

    const std::string& Name() const { return m_Name; }
    const std::string& Instance() const { return m_Instance; }
    int RepeatCount() const { return m_RepeatCount; }
    const std::vector<std::pair<std::string, std::string>>& Parameters() const { return m_Parameters; }
    // The parameter's value, or "" without it.
    std::string Parameter(const std::string& name) const;

private:
    std::string m_Name;
    std::string m_Instance;
    int m_RepeatCount = 1;
    std::vector<std::pair<std::string, std::string>> m_Parameters;
    bool m_Recorded = false;
};

class Corvid
{
public:
    Corvid() = delete;

    static Event newEvent(const std::string& name, const std::string& instance, int repeatCount);
    // The events recorded since the last ClearRecorded, in order.
    static const std::vector<Event>& Recorded();
    static void ClearRecorded();
};
} // namespace VTGAnalytics
