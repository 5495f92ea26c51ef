#pragma once

// AnalyticsEventShape: what one reporting method of AnalyticsManager sends, as data. A row names the
// method and gives, in the order they go out:
//   - its native events: the factory (an action event or a screen view), the name, the instance and
//     the contents (text and integer parameters, transactions, progressions and the shared blocks)
//     in the order they are added; each is recorded once;
//   - the analytics sink's operation it forwards to (skipped while the manager has no sink);
//   - its hosted event: the name and typed parameters (dropped while the hosted service is not
//     ready, never queued);
//   - its debug log line (written whether or not the events could be sent).
// Values come from the call's arguments (by position) and from the game (balances, the current map,
// the active screen, the opportunity id, ...); see Source.
//
//   using namespace AnalyticsRows;
//   const AnalyticsEventShape row{
//       .Method = "OnAdvertisementLoading",
//       .Native = {Event("AdvertisementLoading", A(0), {Int("seconds_counting", A(1)), Opportunity()})},
//       .Hosted = Hosted("ad_loading", {HText("placement", A(0)), HInt("seconds_counting", A(1))}),
//       .Log = {Lit("!!!! Analytic Event- AdvertisementLoading "), A(0), Lit(" seconds_counting "), A(1)}};
//   row.Send({placement, secondsWaiting});
//
// Main thread, inside the reporting method's call.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QSDK
{
class JSONNode;
}
class Analytics;
class Cost;

struct AnalyticsEventShape
{
    // Piggy-bank data as a purchase or command answer gives it, read once per report (see
    // AnalyticsManager::ReadPiggyBankData): present only for an array of exactly three numbers.
    struct PiggyBank
    {
        std::int32_t Increment = 0;
        std::int32_t Current = 0;
        std::int32_t Maximum = 0;
    };

    // One argument of a reporting method. Texts are viewed, not copied: an argument lives for the
    // call it is made for.
    class Arg
    {
    public:
        Arg(int value) : m_Value(std::int64_t{value}) {}
        Arg(std::int64_t value) : m_Value(value) {}
        Arg(double value) : m_Value(value) {}
        Arg(bool value) : m_Value(value) {}
        Arg(const char* value) : m_Value(std::string_view(value != nullptr ? value : "")) {}
        Arg(std::string_view value) : m_Value(value) {}
        Arg(const std::string& value) : m_Value(std::string_view(value)) {}
        Arg(const Cost& value) : m_Value(&value) {}
        Arg(const std::optional<PiggyBank>& value) : m_Value(&value) {}

        // Texts as they are; whole numbers in decimal; other numbers in their shortest exact form;
        // "True" or "False"; "" for a price or piggy-bank data.
        std::string Text() const;
        // The number (a double toward zero, saturated), 1 or 0, and 0 for anything else.
        std::int64_t Integer() const;
        double Real() const;
        bool Boolean() const;
        // Null unless the argument is one.
        const Cost* Price() const;
        const std::optional<PiggyBank>* Piggy() const;

    private:
        std::variant<std::int64_t, double, bool, std::string_view, const Cost*,
                     const std::optional<PiggyBank>*>
            m_Value;
    };
    using Args = std::span<const Arg>;

    // Where one value comes from. As a text, an integer or a double, as the place that reads it asks.
    struct Source
    {
        enum class Kind
        {
            Literal,            // Text
            Arg,                // argument Index; an integer is narrowed to 32 bits
            Arg64,              // argument Index at its full 64 bits
            LowerBool,          // "true" / "false" of argument Index
            Choice,             // Text when argument Index is true, else Other
            Multiplier,         // argument Index's shortest decimal text and "X"; as a double the value
            Grouped,            // argument Index with grouped thousands and no decimals ("N0")
            Lower,              // argument Index in lower case
            Negated,            // minus argument Index (narrowed to 32 bits first)
            Constant,           // Number
            Balance,            // the player's amount of the currency Text (or argument Index), 32 bits
            Balance64,          // the same at 64 bits
            OpportunityId,      // AnalyticsManager::AdOpportunityId's text
            MapTuningID,        // the current map record's tuning id
            MapsTuningID,       // MapsTuning::CurrentMapTuningID
            MapDataID,          // MapsTuning::CurrentMapDataID
            ScriptMapTuningKey, // the script's "GetActiveMapTuningKey"
            ScreenName,         // the active screen's name, "" without one
            EventType,          // the live-event type of argument Index
            ActiveEventKey,     // the active live-event key
            ActiveEventType,    // its live-event type
            CostSum,            // the sum of the amounts of the price argument Index
        };

        Kind Is = Kind::Literal;
        int Index = -1;
        const char* Text = nullptr;
        const char* Other = nullptr;
        std::int64_t Number = 0;
    };

    // Parts joined into one text.
    struct Text
    {
        Text() = default;
        Text(const char* literal) : Parts{Source{.Is = Source::Kind::Literal, .Text = literal}} {}
        Text(Source source) : Parts{source} {}
        Text(std::initializer_list<Source> parts) : Parts(parts) {}

        bool Empty() const { return Parts.empty(); }

        std::vector<Source> Parts{};
    };

    // The condition under which an optional content is added.
    struct When
    {
        enum class Kind
        {
            Always,
            NotNegative, // argument Index is 0 or more
            NotEmpty,    // argument Index is a non-empty text
            IsTrue,      // argument Index is true
        };

        Kind Is = Kind::Always;
        int Index = -1;
    };

    // One content of a native event, in the order the event adds them.
    struct Item
    {
        enum class Kind
        {
            TextParameter,    // Name = Value
            IntParameter,     // Name = Number (32 bits)
            Transaction,      // (Type, Name, Numbers[0], Numbers[1])
            Progression,      // (Name, Numbers[0], Numbers[1], Numbers[2])
            CostSpend,        // cost transactions of the price argument Index
            CurrencyGain,     // a currency gain per entry of the price argument Index
            PiggyProgression, // the piggy-bank progression of the piggy argument Index
            CatalogLines,     // the catalog transactions of the item id argument Index
        };

        Item& If(When when)
        {
            Condition = when;
            return *this;
        }

        Kind Is = Kind::TextParameter;
        AnalyticsEventShape::Text Name{};
        AnalyticsEventShape::Text Value{};
        AnalyticsEventShape::Text Type{};
        Source Numbers[3]{};
        int Index = -1;
        When Condition{};
    };

    struct NativeEvent
    {
        enum class Factory
        {
            NewEvent, // newEvent(name, instance, 1)
            UiView,   // uiView(name, 1)
        };

        Factory By = Factory::NewEvent;
        Text Name{};
        Text Instance{};
        std::vector<Item> Items{};
    };

    struct HostedParameter
    {
        enum class Kind
        {
            Text,
            Int, // 64 bits, from a 32-bit value unless the source says 64
            Double,
            Piggy, // "piggy_increment", "piggy_current", "piggy_max" of the piggy argument Index
        };

        HostedParameter& If(When when)
        {
            Condition = when;
            return *this;
        }

        Kind Is = Kind::Text;
        AnalyticsEventShape::Text Name{};
        AnalyticsEventShape::Text Value{};
        Source Number{};
        int Index = -1;
        When Condition{};
    };

    struct HostedEvent
    {
        Text Name{};
        std::vector<HostedParameter> Parameters{};
        // Logged with an empty parameter list rather than as a bare name.
        bool EmptyList = false;
    };

    // The sink operation a row forwards to, called only while the manager has a sink.
    using SinkCall = void (*)(Analytics& sink, Args args);

    // Sends the row for one call: native events, sink, hosted event, log line.
    void Send(std::initializer_list<Arg> args) const { Send(Args(args.begin(), args.size())); }
    void Send(Args args) const;

    // The row of that method in a table; a missing one is the program's fault (std::logic_error).
    static const AnalyticsEventShape& Find(std::span<const AnalyticsEventShape> table,
                                           std::string_view method);

    // Evaluations, for the methods whose code builds part of an event itself.
    static std::string TextOf(const Text& text, Args args);
    static std::int64_t IntegerOf(const Source& source, Args args);

    std::string_view Method{};
    std::vector<NativeEvent> Native{};
    SinkCall Sink = nullptr;
    std::optional<HostedEvent> Hosted{};
    Text Log{};
};

// Short builders for the tables, one line a row.
namespace AnalyticsRows
{
using Shape = AnalyticsEventShape;
using Kind = Shape::Source::Kind;

inline Shape::Source Lit(const char* text)
{
    return {.Is = Kind::Literal, .Text = text};
}
inline Shape::Source A(int index)
{
    return {.Is = Kind::Arg, .Index = index};
}
inline Shape::Source A64(int index)
{
    return {.Is = Kind::Arg64, .Index = index};
}
inline Shape::Source BoolText(int index)
{
    return {.Is = Kind::LowerBool, .Index = index};
}
inline Shape::Source Choice(int index, const char* yes, const char* no)
{
    return {.Is = Kind::Choice, .Index = index, .Text = yes, .Other = no};
}
inline Shape::Source Multiplier(int index)
{
    return {.Is = Kind::Multiplier, .Index = index};
}
inline Shape::Source Grouped(int index)
{
    return {.Is = Kind::Grouped, .Index = index};
}
inline Shape::Source Lower(int index)
{
    return {.Is = Kind::Lower, .Index = index};
}
inline Shape::Source Neg(int index)
{
    return {.Is = Kind::Negated, .Index = index};
}
inline Shape::Source Const(std::int64_t number)
{
    return {.Is = Kind::Constant, .Number = number};
}
inline Shape::Source BalanceOf(const char* currency)
{
    return {.Is = Kind::Balance, .Text = currency};
}
inline Shape::Source BalanceOfArg(int index)
{
    return {.Is = Kind::Balance, .Index = index};
}
inline Shape::Source Balance64OfArg(int index)
{
    return {.Is = Kind::Balance64, .Index = index};
}
inline Shape::Source OpportunityId()
{
    return {.Is = Kind::OpportunityId};
}
inline Shape::Source MapTuningID()
{
    return {.Is = Kind::MapTuningID};
}
inline Shape::Source MapsTuningID()
{
    return {.Is = Kind::MapsTuningID};
}
inline Shape::Source MapDataID()
{
    return {.Is = Kind::MapDataID};
}
inline Shape::Source ScriptMapTuningKey()
{
    return {.Is = Kind::ScriptMapTuningKey};
}
inline Shape::Source ScreenName()
{
    return {.Is = Kind::ScreenName};
}
inline Shape::Source EventTypeOf(int index)
{
    return {.Is = Kind::EventType, .Index = index};
}
inline Shape::Source ActiveEventKey()
{
    return {.Is = Kind::ActiveEventKey};
}
inline Shape::Source ActiveEventType()
{
    return {.Is = Kind::ActiveEventType};
}
inline Shape::Source CostSum(int index)
{
    return {.Is = Kind::CostSum, .Index = index};
}

inline Shape::When NotNegative(int index)
{
    return {.Is = Shape::When::Kind::NotNegative, .Index = index};
}
inline Shape::When NotEmpty(int index)
{
    return {.Is = Shape::When::Kind::NotEmpty, .Index = index};
}
inline Shape::When IsTrue(int index)
{
    return {.Is = Shape::When::Kind::IsTrue, .Index = index};
}

inline Shape::Item Param(Shape::Text name, Shape::Text value)
{
    Shape::Item item;
    item.Is = Shape::Item::Kind::TextParameter;
    item.Name = std::move(name);
    item.Value = std::move(value);
    return item;
}
inline Shape::Item Block(Shape::Item::Kind kind, int index)
{
    Shape::Item item;
    item.Is = kind;
    item.Index = index;
    return item;
}
inline Shape::Item Int(Shape::Text name, Shape::Source value)
{
    return {.Is = Shape::Item::Kind::IntParameter, .Name = std::move(name), .Numbers = {value}};
}
inline Shape::Item Transaction(Shape::Text type, Shape::Text name, Shape::Source delta, Shape::Source balance)
{
    return {.Is = Shape::Item::Kind::Transaction,
            .Name = std::move(name),
            .Type = std::move(type),
            .Numbers = {delta, balance}};
}
inline Shape::Item Progression(Shape::Text target, Shape::Source current, Shape::Source maximum,
                               Shape::Source delta)
{
    return {.Is = Shape::Item::Kind::Progression,
            .Name = std::move(target),
            .Numbers = {current, maximum, delta}};
}
inline Shape::Item CostSpend(int index)
{
    return Block(Shape::Item::Kind::CostSpend, index);
}
inline Shape::Item CurrencyGain(int index)
{
    return Block(Shape::Item::Kind::CurrencyGain, index);
}
inline Shape::Item PiggyProgression(int index)
{
    return Block(Shape::Item::Kind::PiggyProgression, index);
}
inline Shape::Item CatalogLines(int index)
{
    return Block(Shape::Item::Kind::CatalogLines, index);
}
inline Shape::Item Opportunity()
{
    return Param("opportunity_uuid", OpportunityId());
}

inline Shape::NativeEvent Event(Shape::Text name, Shape::Text instance, std::vector<Shape::Item> items = {})
{
    return {.By = Shape::NativeEvent::Factory::NewEvent,
            .Name = std::move(name),
            .Instance = std::move(instance),
            .Items = std::move(items)};
}
inline Shape::NativeEvent View(Shape::Text name, std::vector<Shape::Item> items = {})
{
    return {.By = Shape::NativeEvent::Factory::UiView, .Name = std::move(name), .Items = std::move(items)};
}

inline Shape::HostedParameter HText(Shape::Text name, Shape::Text value)
{
    return {.Is = Shape::HostedParameter::Kind::Text, .Name = std::move(name), .Value = std::move(value)};
}
inline Shape::HostedParameter HInt(Shape::Text name, Shape::Source value)
{
    return {.Is = Shape::HostedParameter::Kind::Int, .Name = std::move(name), .Number = value};
}
inline Shape::HostedParameter HDouble(Shape::Text name, Shape::Source value)
{
    return {.Is = Shape::HostedParameter::Kind::Double, .Name = std::move(name), .Number = value};
}
inline Shape::HostedParameter HPiggy(int index)
{
    return {.Is = Shape::HostedParameter::Kind::Piggy, .Index = index};
}
inline Shape::HostedEvent Hosted(Shape::Text name, std::vector<Shape::HostedParameter> parameters = {},
                                 bool emptyList = false)
{
    return {.Name = std::move(name), .Parameters = std::move(parameters), .EmptyList = emptyList};
}
} // namespace AnalyticsRows
