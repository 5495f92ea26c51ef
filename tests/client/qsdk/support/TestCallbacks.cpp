/*
 * Keeps one process-wide list of the calls that script code makes by name, and builds the class
 * table that makes those functions reachable. The recording callbacks go through the file-local
 * `Add`, which appends a name and its arguments to the list. Tests read the list back through
 * `GetCalls` and `CountCalls`, and `Clear` empties it. The member `Add` and `Throw` leave no
 * record.
 */
#include "support/TestCallbacks.h"

#include "qsdk/HostClassRegistry.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace MarqueeTest
{
namespace
{
std::vector<TestCallbacks::CallRecord>& Calls()
{
    static std::vector<TestCallbacks::CallRecord> s_calls;
    return s_calls;
}

void Add(std::string name, std::vector<QSDK::Param> args)
{
    Calls().push_back({std::move(name), std::move(args)});
}

// The pack size gives both the recorded name and the answer: three arguments are recorded as
// "Collect3" and answer 3.
template <class... A> QSDK::Param Collect(A... args)
{
    Add("Collect" + std::to_string(sizeof...(A)), {args...});
    return QSDK::Param(sizeof...(A));
}

// Ignores the index, so an index sequence of N entries expands to N `Param` types.
template <std::size_t> using ParamAt = QSDK::Param;

template <std::size_t... I> void AddCollector(QSDK::HostClass& hostClass, std::index_sequence<I...>)
{
    hostClass.AddFunction("Collect" + std::to_string(sizeof...(I)), &Collect<ParamAt<I>...>);
}

// `make_index_sequence<9>` yields 0 to 8, so the fold registers "Collect0" to "Collect8" and hands
// the class back for further chaining.
template <std::size_t... N>
QSDK::HostClass& AddCollectors(QSDK::HostClass& hostClass, std::index_sequence<N...>)
{
    (AddCollector(hostClass, std::make_index_sequence<N>{}), ...);
    return hostClass;
}
} // namespace

const QSDK::HostClass& TestCallbacks::GetHostClass()
{
    // Being a static initialiser, the whole chain runs once, at the first call.
    static const QSDK::HostClass& s_class =
        AddCollectors(QSDK::HostClassRegistry::Define<TestCallbacks>("MarqueeTest.TestCallbacks"),
                      std::make_index_sequence<9>{})
            .AddFunction("Record0", &TestCallbacks::Record0)
            .AddFunction("Record1", &TestCallbacks::Record1)
            .AddFunction("Record2", &TestCallbacks::Record2)
            .AddFunction("Record3", &TestCallbacks::Record3)
            .AddFunction("Echo", &TestCallbacks::Echo)
            .AddFunction("Add", &TestCallbacks::Add)
            .AddFunction("Throw", &TestCallbacks::Throw)
            .AddFunction("HandlePrivacyAccepted", &TestCallbacks::HandlePrivacyAccepted)
            .AddFunction("HostDebugLog", &TestCallbacks::HostDebugLog);
    return s_class;
}

const std::vector<TestCallbacks::CallRecord>& TestCallbacks::GetCalls()
{
    // This is the live list, so a later call or `Clear` changes what the caller sees.
    return Calls();
}

std::size_t TestCallbacks::CountCalls(const std::string& name)
{
    std::size_t count = 0;
    for (const CallRecord& call : Calls())
        count += call.Name == name ? 1 : 0;
    return count;
}

void TestCallbacks::Clear()
{
    Calls().clear();
}

void TestCallbacks::Record0()
{
    // Qualified because a plain `Add` here would find the two-argument member that sums.
    MarqueeTest::Add("Record0", {});
}
void TestCallbacks::Record1(QSDK::Param a)
{
    MarqueeTest::Add("Record1", {a});
}
void TestCallbacks::Record2(QSDK::Param a, QSDK::Param b)
{
    MarqueeTest::Add("Record2", {a, b});
}
void TestCallbacks::Record3(QSDK::Param a, QSDK::Param b, QSDK::Param c)
{
    MarqueeTest::Add("Record3", {a, b, c});
}

QSDK::Param TestCallbacks::Echo(QSDK::Param value)
{
    MarqueeTest::Add("Echo", {value});
    return value;
}

QSDK::Param TestCallbacks::Add(QSDK::Param a, QSDK::Param b)
{
    return QSDK::Param(a.GetLong() + b.GetLong());
}

void TestCallbacks::Throw(QSDK::Param message)
{
    throw std::runtime_error(message.GetString());
}

void TestCallbacks::HandlePrivacyAccepted()
{
    MarqueeTest::Add("HandlePrivacyAccepted", {});
}
void TestCallbacks::HostDebugLog(QSDK::Param str)
{
    MarqueeTest::Add("HostDebugLog", {str});
}
} // namespace MarqueeTest
