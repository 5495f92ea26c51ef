/*
 * Turns a table row that describes a report into calls on the analytics back ends. Send walks the
 * row in a fixed order: native events, the sink callback, the hosted event and last the log line.
 * AddItem and AddHosted expand the contents whose condition holds, and they take their values from
 * TextOf, IntegerOf and RealOf, which read the call's arguments by position or ask the game for
 * its current state. The row itself is not changed by sending, so one static table can serve
 * repeated calls. Arguments hold views and pointers, so what they refer to must outlive the Send
 * call.
 */
#include "platform/AnalyticsEventShape.h"

#include "core/Cost.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsManager.h"
#include "platform/AnalyticsReadings.h"
#include "platform/vtganalytics/Corvid.h"
#include "tuning/MapsTuning.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace
{
using Shape = AnalyticsEventShape;
using Kind = Shape::Source::Kind;

const Shape::Arg& ArgAt(Shape::Args args, int index)
{
    // Source and When start with Index -1, so a row that reads an argument without naming one
    // throws here, as does a call that passes too few arguments. With two arguments, the valid
    // indexes are 0 and 1.
    if (index < 0 || static_cast<std::size_t>(index) >= args.size())
        throw std::logic_error("analytics row reads argument " + std::to_string(index) + " of " +
                               std::to_string(args.size()));
    return args[static_cast<std::size_t>(index)];
}

std::string LowerCase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string CurrencyOf(const Shape::Source& source, Shape::Args args)
{
    // A fixed currency name wins over the argument; the argument is read only when Text is null,
    // as in rows built with BalanceOfArg.
    return source.Text != nullptr ? std::string(source.Text) : ArgAt(args, source.Index).Text();
}

// Decides whether a conditional content is added at all. NotNegative lets an argument of -1 stand
// for "no value": -1 drops the content, while 0 keeps it.
bool Holds(const Shape::When& when, Shape::Args args)
{
    switch (when.Is)
    {
    case Shape::When::Kind::Always:
        return true;
    case Shape::When::Kind::NotNegative:
        return ArgAt(args, when.Index).Integer() >= 0;
    case Shape::When::Kind::NotEmpty:
        return !ArgAt(args, when.Index).Text().empty();
    case Shape::When::Kind::IsTrue:
        return ArgAt(args, when.Index).Boolean();
    }
    return true;
}

// As a text.
double RealOf(const Shape::Source& source, Shape::Args args);

// Gives the text form of a source. Numeric kinds are computed by IntegerOf or RealOf first and
// then printed, so text and number forms agree for them; the kinds that ask the game are read at
// the moment of sending.
std::string Evaluate(const Shape::Source& source, Shape::Args args)
{
    switch (source.Is)
    {
    case Kind::Literal:
        return source.Text != nullptr ? source.Text : "";
    // Both kinds print the argument in full, so an integer beyond 32 bits keeps its digits here.
    // The narrowing of Arg takes place in IntegerOf.
    case Kind::Arg:
    case Kind::Arg64:
        return ArgAt(args, source.Index).Text();
    case Kind::LowerBool:
        return ArgAt(args, source.Index).Boolean() ? "true" : "false";
    case Kind::Choice:
        return ArgAt(args, source.Index).Boolean() ? source.Text : source.Other;
    case Kind::Multiplier:
        // An argument of 2.5 becomes "2.5X"; read as a double through RealOf, the same source
        // gives 2.5.
        return StringExtension::ToText(ArgAt(args, source.Index).Real()) + "X";
    case Kind::Grouped:
        // The integer passes through a double, which is exact up to 2^53.
        return NumberFormat::ToFixed(static_cast<double>(ArgAt(args, source.Index).Integer()), 0, true);
    case Kind::Lower:
        return LowerCase(ArgAt(args, source.Index).Text());
    case Kind::Negated:
    case Kind::Constant:
    case Kind::Balance:
    case Kind::Balance64:
        return std::to_string(Shape::IntegerOf(source, args));
    case Kind::OpportunityId:
        return AnalyticsManager::AdOpportunityId().ToString();
    case Kind::MapTuningID:
        return AnalyticsReadings::CurrentMapTuningID();
    case Kind::MapDataID:
        return AnalyticsReadings::CurrentMapDataID();
    case Kind::MapsTuningID:
        return MapsTuning::CurrentMapTuningID();
    case Kind::ScriptMapTuningKey:
        return AnalyticsReadings::ScriptMapTuningKey();
    case Kind::ScreenName:
        return AnalyticsReadings::ActiveScreenName();
    case Kind::EventType:
        return AnalyticsReadings::EventType(ArgAt(args, source.Index).Text());
    case Kind::ActiveEventKey:
        return AnalyticsReadings::ActiveEventKey();
    case Kind::ActiveEventType:
        return AnalyticsReadings::EventType(AnalyticsReadings::ActiveEventKey());
    case Kind::CostSum:
        return StringExtension::ToText(RealOf(source, args));
    }
    return "";
}

// Fractions survive only for the kinds listed here; the others go through IntegerOf and are
// widened. IntegerOf calls back for CostSum, so that case must stay handled here or the two
// functions would recurse without end.
double RealOf(const Shape::Source& source, Shape::Args args)
{
    switch (source.Is)
    {
    case Kind::Arg:
    case Kind::Arg64:
    case Kind::Multiplier:
        return ArgAt(args, source.Index).Real();
    case Kind::CostSum:
    {
        const Cost* price = ArgAt(args, source.Index).Price();
        // A missing price counts as a cost of zero, so a row can still report its "cost" value.
        return price != nullptr ? price->GetTotalValue() : 0.0;
    }
    default:
        return static_cast<double>(Shape::IntegerOf(source, args));
    }
}

const std::optional<Shape::PiggyBank>& PiggyOf(int index, Shape::Args args)
{
    // The function returns a reference, so the empty result needs static storage; a local would be
    // gone before the caller tested it.
    static const std::optional<Shape::PiggyBank> s_None;
    const std::optional<Shape::PiggyBank>* piggy = ArgAt(args, index).Piggy();
    return piggy != nullptr ? *piggy : s_None;
}

// Returns 64 bits although the value is limited to 32, so that the caller can negate it: minus
// -2147483648 does not fit in 32 bits.
std::int64_t Amount32(double amount)
{
    return AnalyticsReadings::Saturate32(amount);
}

// Adds one content to an event that has not been recorded yet. Blocks such as a price or catalog
// lines may add several entries or none, depending on their argument.
void AddItem(VTGAnalytics::Event& event, const Shape::Item& item, Shape::Args args)
{
    if (!Holds(item.Condition, args))
        return;
    switch (item.Is)
    {
    case Shape::Item::Kind::TextParameter:
        event.addParameter(Shape::TextOf(item.Name, args), Shape::TextOf(item.Value, args));
        return;
    case Shape::Item::Kind::IntParameter:
        event.addParameter(Shape::TextOf(item.Name, args),
                           AnalyticsReadings::Low32(Shape::IntegerOf(item.Numbers[0], args)));
        return;
    case Shape::Item::Kind::Transaction:
        event.addTransaction(Shape::TextOf(item.Type, args), Shape::TextOf(item.Name, args),
                             Shape::IntegerOf(item.Numbers[0], args),
                             Shape::IntegerOf(item.Numbers[1], args));
        return;
    case Shape::Item::Kind::Progression:
        event.addProgression(Shape::TextOf(item.Name, args),
                             AnalyticsReadings::Low32(Shape::IntegerOf(item.Numbers[0], args)),
                             AnalyticsReadings::Low32(Shape::IntegerOf(item.Numbers[1], args)),
                             AnalyticsReadings::Low32(Shape::IntegerOf(item.Numbers[2], args)));
        return;
    case Shape::Item::Kind::CostSpend:
    case Shape::Item::Kind::CurrencyGain:
    {
        const Cost* price = ArgAt(args, item.Index).Price();
        if (price == nullptr)
            return;
        const bool spend = item.Is == Shape::Item::Kind::CostSpend;
        // One transaction goes out per currency in the price. An amount of 100 is sent as -100 for
        // a spend and 100 for a gain, next to the balance read at this moment.
        for (const auto& [currency, amount] : price->GetCosts())
            event.addTransaction("currency", currency, spend ? -Amount32(amount) : Amount32(amount),
                                 AnalyticsReadings::Balance32(currency));
        return;
    }
    case Shape::Item::Kind::PiggyProgression:
        // The test is on the optional, so an argument without piggy-bank data adds no progression
        // instead of one full of zeros.
        if (const std::optional<Shape::PiggyBank>& piggy = PiggyOf(item.Index, args))
            event.addProgression("piggy_bank_premium", piggy->Current, piggy->Maximum, piggy->Increment);
        return;
    case Shape::Item::Kind::CatalogLines:
    {
        std::vector<AnalyticsManager::TransactionData> lines;
        AnalyticsManager::BuildProductList(lines, ArgAt(args, item.Index).Text());
        for (const AnalyticsManager::TransactionData& line : lines)
            event.addTransaction(line.Type, line.Name, line.Delta, line.Balance);
        return;
    }
    }
}

// The hosted counterpart of AddItem: it appends to a list that Send logs in one call. Here a
// piggy-bank entry becomes three parameters, or none without data.
void AddHosted(std::vector<Services::HostedAnalytics::Parameter>& parameters,
               const Shape::HostedParameter& parameter, Shape::Args args)
{
    if (!Holds(parameter.Condition, args))
        return;
    switch (parameter.Is)
    {
    case Shape::HostedParameter::Kind::Text:
        parameters.push_back({Shape::TextOf(parameter.Name, args), Shape::TextOf(parameter.Value, args)});
        return;
    case Shape::HostedParameter::Kind::Int:
    {
        // Hosted integers are sent as 64 bits, but a source of kind Arg carries a value narrowed
        // to 32; a row that needs the full range must use Arg64.
        std::int64_t value = Shape::IntegerOf(parameter.Number, args);
        if (parameter.Number.Is == Kind::Arg)
            value = AnalyticsReadings::Low32(value);
        parameters.push_back({Shape::TextOf(parameter.Name, args), value});
        return;
    }
    case Shape::HostedParameter::Kind::Double:
        parameters.push_back({Shape::TextOf(parameter.Name, args), RealOf(parameter.Number, args)});
        return;
    case Shape::HostedParameter::Kind::Piggy:
        if (const std::optional<Shape::PiggyBank>& piggy = PiggyOf(parameter.Index, args))
        {
            parameters.push_back({"piggy_increment", std::int64_t{piggy->Increment}});
            parameters.push_back({"piggy_current", std::int64_t{piggy->Current}});
            parameters.push_back({"piggy_max", std::int64_t{piggy->Maximum}});
        }
        return;
    }
}
} // namespace

// ---- arguments ------------------------------------------------------------------------------------

std::string AnalyticsEventShape::Arg::Text() const
{
    if (const auto* text = std::get_if<std::string_view>(&m_Value))
        return std::string(*text);
    if (const auto* integer = std::get_if<std::int64_t>(&m_Value))
        return std::to_string(*integer);
    // Booleans print capitalised here; a row that wants "true" or "false" has to use the LowerBool
    // kind.
    if (const auto* real = std::get_if<double>(&m_Value))
        return StringExtension::ToText(*real);
    if (const auto* flag = std::get_if<bool>(&m_Value))
        return *flag ? "True" : "False";
    return "";
}

std::int64_t AnalyticsEventShape::Arg::Integer() const
{
    if (const auto* integer = std::get_if<std::int64_t>(&m_Value))
        return *integer;
    if (const auto* real = std::get_if<double>(&m_Value))
        return AnalyticsReadings::Saturate64(*real);
    if (const auto* flag = std::get_if<bool>(&m_Value))
        return *flag ? 1 : 0;
    return 0;
}

double AnalyticsEventShape::Arg::Real() const
{
    if (const auto* real = std::get_if<double>(&m_Value))
        return *real;
    if (const auto* integer = std::get_if<std::int64_t>(&m_Value))
        return static_cast<double>(*integer);
    if (const auto* flag = std::get_if<bool>(&m_Value))
        return *flag ? 1.0 : 0.0;
    return 0.0;
}

bool AnalyticsEventShape::Arg::Boolean() const
{
    if (const auto* flag = std::get_if<bool>(&m_Value))
        return *flag;
    // Other types go through Integer, so 3 is true, while 0.5 is cut to 0 and is false. Texts,
    // prices and piggy-bank data are false too.
    return Integer() != 0;
}

const Cost* AnalyticsEventShape::Arg::Price() const
{
    const auto* price = std::get_if<const Cost*>(&m_Value);
    return price != nullptr ? *price : nullptr;
}

const std::optional<AnalyticsEventShape::PiggyBank>* AnalyticsEventShape::Arg::Piggy() const
{
    const auto* piggy = std::get_if<const std::optional<PiggyBank>*>(&m_Value);
    return piggy != nullptr ? *piggy : nullptr;
}

// ---- evaluation -----------------------------------------------------------------------------------

std::string AnalyticsEventShape::TextOf(const Text& text, Args args)
{
    // A lone part needs no joining. An empty part list falls through to the loop and gives "".
    if (text.Parts.size() == 1)
        return Evaluate(text.Parts.front(), args);
    std::string joined;
    for (const Source& part : text.Parts)
        joined += Evaluate(part, args);
    return joined;
}

// Gives the integer form of a source. Kinds without an argument or a case of their own, such as
// ScreenName, reach the default with Index -1 and make ArgAt throw, so they can serve only as
// text.
std::int64_t AnalyticsEventShape::IntegerOf(const Source& source, Args args)
{
    switch (source.Is)
    {
    case Kind::Arg:
        return AnalyticsReadings::Low32(ArgAt(args, source.Index).Integer());
    case Kind::Arg64:
        return ArgAt(args, source.Index).Integer();
    case Kind::Negated:
        // Widened before the minus sign, because negating the smallest 32-bit value would
        // overflow: -2147483648 becomes 2147483648.
        return -static_cast<std::int64_t>(AnalyticsReadings::Low32(ArgAt(args, source.Index).Integer()));
    case Kind::Constant:
        return source.Number;
    case Kind::Balance:
        return AnalyticsReadings::Balance32(CurrencyOf(source, args));
    case Kind::Balance64:
        return AnalyticsReadings::Balance64(CurrencyOf(source, args));
    case Kind::LowerBool:
        return ArgAt(args, source.Index).Boolean() ? 1 : 0;
    case Kind::CostSum:
        return AnalyticsReadings::Saturate64(RealOf(source, args));
    default:
        return ArgAt(args, source.Index).Integer();
    }
}

// ---- sending --------------------------------------------------------------------------------------

void AnalyticsEventShape::Send(Args args) const
{
    for (const NativeEvent& native : Native)
    {
        // The event is built, filled and recorded within one pass, so each native event is
        // complete before the next begins. If evaluating a value throws, events recorded by
        // earlier passes stay recorded.
        VTGAnalytics::Event event =
            native.By == NativeEvent::Factory::UiView
                ? VTGAnalytics::Corvid::uiView(TextOf(native.Name, args), 1)
                : VTGAnalytics::Corvid::newEvent(TextOf(native.Name, args), TextOf(native.Instance, args), 1);
        for (const Item& item : native.Items)
            AddItem(event, item, args);
        event.record();
    }
    if (Sink != nullptr)
    {
        // The sink is fetched for every call, so a row begins or stops forwarding as soon as the
        // manager's sink changes.
        if (Analytics* sink = AnalyticsManager::Sink())
            Sink(*sink, args);
    }
    if (Hosted && AnalyticsManager::HostedReady())
    {
        const std::string name = TextOf(Hosted->Name, args);
        // Looks at the row's list, not at what survives its conditions: if all listed parameters
        // are dropped, the event is still logged with an empty list.
        if (Hosted->Parameters.empty() && !Hosted->EmptyList)
            Services::HostedAnalytics::LogEvent(name);
        else
        {
            std::vector<Services::HostedAnalytics::Parameter> parameters;
            // A piggy entry expands from one parameter to three, hence the two extra places.
            // Further piggy entries would only make the vector grow.
            parameters.reserve(Hosted->Parameters.size() + 2);
            for (const HostedParameter& parameter : Hosted->Parameters)
                AddHosted(parameters, parameter, args);
            Services::HostedAnalytics::LogEvent(name, parameters);
        }
    }
    if (!Log.Empty())
        Engine::Debug::Log(TextOf(Log, args));
}

const AnalyticsEventShape& AnalyticsEventShape::Find(std::span<const AnalyticsEventShape> table,
                                                     std::string_view method)
{
    // The first match wins, so a second row with the same method name would never be found.
    for (const AnalyticsEventShape& row : table)
        if (row.Method == method)
            return row;
    throw std::logic_error("no analytics row for " + std::string(method));
}
