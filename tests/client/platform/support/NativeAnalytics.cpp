/*
 * Turns the JSON records of the analytics library's test control into typed events, and events
 * into one-line texts that tests can compare. Each query fetches and parses the records anew and
 * keeps nothing between calls, so a result is a snapshot that later reports do not change. The
 * narrower queries filter the wider ones: by name from the recorded events, and those from all
 * events. Of the two text forms, one groups the parts by kind and the other follows the order in
 * which they were added.
 */
#include "support/NativeAnalytics.h"

#include "vtganalytics/TestControl.h"

namespace MarqueeTest
{
namespace
{
// A missing key falls back to zero, empty text or an empty container, so a sparse entry still
// gives an event. A key that is present with an unsuitable type makes value() throw instead.
NativeAnalytics::Event Read(const nlohmann::json& entry)
{
    NativeAnalytics::Event event;
    event.Handle = entry.value("handle", std::uint64_t{0});
    event.Factory = entry.value("factory", std::string());
    event.Name = entry.value("name", std::string());
    event.Instance = entry.value("instance", std::string());
    event.RepeatCount = entry.value("repeatCount", std::uint32_t{0});
    event.Arguments = entry.value("arguments", nlohmann::json::object());
    event.Recorded = entry.value("recorded", false);
    event.Order = entry.value("order", std::string());
    for (const nlohmann::json& parameter : entry.value("parameters", nlohmann::json::array()))
    {
        NativeAnalytics::Param p;
        p.Name = parameter.value("name", std::string());
        // Every type other than "int" is read as text, and IsInt tells which of the two fields
        // holds the value.
        p.IsInt = parameter.value("type", std::string()) == "int";
        if (p.IsInt)
            p.Int = parameter.value("value", std::int64_t{0});
        else
            p.Text = parameter.value("value", std::string());
        event.Parameters.push_back(std::move(p));
    }
    // The braces fill the struct by position, so they must follow its member order. Delta and
    // balance have the same type, and swapping them would still compile.
    for (const nlohmann::json& transaction : entry.value("transactions", nlohmann::json::array()))
        event.Transactions.push_back(
            {transaction.value("type", std::string()), transaction.value("name", std::string()),
             transaction.value("delta", std::int64_t{0}), transaction.value("balance", std::int64_t{0})});
    for (const nlohmann::json& progression : entry.value("progressions", nlohmann::json::array()))
        event.Progressions.push_back(
            {progression.value("target", std::string()), progression.value("current", std::int64_t{0}),
             progression.value("max", std::int64_t{0}), progression.value("delta", std::int64_t{0})});
    return event;
}
} // namespace

// The first parameter of that name wins. An absent parameter and one with empty text both give "",
// so use Parameters to tell them apart.
std::string NativeAnalytics::Event::Parameter(const std::string& name) const
{
    for (const NativeAnalytics::Param& parameter : Parameters)
        if (parameter.Name == name)
            return parameter.IsInt ? std::to_string(parameter.Int) : parameter.Text;
    return "";
}

nlohmann::json NativeAnalytics::Records()
{
    return nlohmann::json::parse(VTGAnalyticsTest_GetRecords());
}

std::vector<NativeAnalytics::Event> NativeAnalytics::AllEvents()
{
    std::vector<Event> events;
    // value() returns a copy of the array, so the loop does not depend on the temporary document
    // that Records() returns.
    for (const nlohmann::json& entry : Records().value("events", nlohmann::json::array()))
        events.push_back(Read(entry));
    return events;
}

std::vector<NativeAnalytics::Event> NativeAnalytics::RecordedEvents()
{
    std::vector<Event> events = AllEvents();
    // Removes in place and keeps the remaining events in the order they were made, so tests may
    // index the result.
    std::erase_if(events, [](const Event& event) { return !event.Recorded; });
    return events;
}

std::vector<NativeAnalytics::Event> NativeAnalytics::RecordedEvents(const std::string& name)
{
    std::vector<Event> events = RecordedEvents();
    std::erase_if(events, [&](const Event& event) { return event.Name != name; });
    return events;
}

// Quotes mark text parameters, which keeps the integer 5 (p=5) apart from the text "5" (p="5").
// Quotes inside a text are not escaped.
std::string NativeAnalytics::Shape(const Event& event)
{
    std::string line = event.Name + "(" + event.Instance + ")";
    for (const NativeAnalytics::Param& parameter : event.Parameters)
        line += " " + parameter.Name + "=" +
                (parameter.IsInt ? std::to_string(parameter.Int) : "\"" + parameter.Text + "\"");
    for (const Transaction& transaction : event.Transactions)
        line += " [T " + transaction.Type + "/" + transaction.Name + " " + std::to_string(transaction.Delta) +
                " " + std::to_string(transaction.Balance) + "]";
    for (const Progression& progression : event.Progressions)
        line += " [P " + progression.Target + " " + std::to_string(progression.Current) + "/" +
                std::to_string(progression.Max) + " " + std::to_string(progression.Delta) + "]";
    return line;
}

std::string NativeAnalytics::OrderedShape(const Event& event)
{
    std::string line = event.Name + "(" + event.Instance + ")";
    // One cursor per kind, each moving only when its letter comes up: the order "ptp" writes the
    // first parameter, the first transaction, then the second parameter.
    std::size_t parameter = 0;
    std::size_t transaction = 0;
    std::size_t progression = 0;
    for (const char kind : event.Order)
    {
        // A letter with no part left of its kind is skipped, and a part that no letter stands for
        // is not written; an empty order leaves just the name and instance.
        if (kind == 'p' && parameter < event.Parameters.size())
        {
            const Param& p = event.Parameters[parameter++];
            line += " " + p.Name + "=" + (p.IsInt ? std::to_string(p.Int) : "\"" + p.Text + "\"");
        }
        else if (kind == 't' && transaction < event.Transactions.size())
        {
            const Transaction& t = event.Transactions[transaction++];
            line += " [T " + t.Type + "/" + t.Name + " " + std::to_string(t.Delta) + " " +
                    std::to_string(t.Balance) + "]";
        }
        else if (kind == 'g' && progression < event.Progressions.size())
        {
            const Progression& g = event.Progressions[progression++];
            line += " [P " + g.Target + " " + std::to_string(g.Current) + "/" + std::to_string(g.Max) + " " +
                    std::to_string(g.Delta) + "]";
        }
    }
    return line;
}

void NativeAnalytics::Reset()
{
    VTGAnalyticsTest_Shutdown();
}
} // namespace MarqueeTest
