#pragma once

// What the analytics library "vtganalytics" recorded, read through its test control, for tests of
// the analytics plugin, the sink and the event catalogue.
//
//   MarqueeTest::NativeAnalytics::Reset();                       // as a fresh process (records gone)
//   ... the game reports ...
//   auto events = MarqueeTest::NativeAnalytics::RecordedEvents();
//   EXPECT_EQ(events[0].Name, "DeviceInfo");
//   EXPECT_EQ(events[0].Parameter("dpi"), "420");
//   EXPECT_EQ(MarqueeTest::NativeAnalytics::Shape(events[0]), "DeviceInfo(None) dpi=420 ...");

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace MarqueeTest
{
class NativeAnalytics
{
public:
    struct Param
    {
        std::string Name;
        bool IsInt = false;
        std::int64_t Int = 0;
        std::string Text;
    };
    struct Transaction
    {
        std::string Type;
        std::string Name;
        std::int64_t Delta = 0;
        std::int64_t Balance = 0;
    };
    struct Progression
    {
        std::string Target;
        std::int64_t Current = 0;
        std::int64_t Max = 0;
        std::int64_t Delta = 0;
    };
    struct Event
    {
        std::uint64_t Handle = 0;
        std::string Factory;
        std::string Name;
        std::string Instance;
        std::uint32_t RepeatCount = 0;
        nlohmann::json Arguments;
        std::vector<Param> Parameters;
        std::vector<Transaction> Transactions;
        std::vector<Progression> Progressions;
        // The kind of each part in the order added: 'p' parameter, 't' transaction, 'g' progression.
        std::string Order;
        bool Recorded = false;

        // The parameter's value as text (an integer in decimal), or "" without it.
        std::string Parameter(const std::string& name) const;
    };

    NativeAnalytics() = delete;

    // Everything the library recorded, as its test control gives it.
    static nlohmann::json Records();
    // Every event made, in the order made; the recorded ones only; those with a name.
    static std::vector<Event> AllEvents();
    static std::vector<Event> RecordedEvents();
    static std::vector<Event> RecordedEvents(const std::string& name);
    // One line per event: "Name(instance) p=v s=\"t\" [T type/name delta balance] [P target cur/max delta]".
    static std::string Shape(const Event& event);
    // The same parts in the order they were added, parameters, transactions and progressions mixed.
    static std::string OrderedShape(const Event& event);
    // As a process exit: the library ends and its records and test settings go (the folder stays).
    static void Reset();
};
} // namespace MarqueeTest
