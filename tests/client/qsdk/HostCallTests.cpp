/*
 * Exercises calls from script into the game, by function name or by object id and method name, and
 * the hash that gives a class and member their key. Most tests call a relay function in the
 * script, which calls straight back into the game, so one C++ line covers both directions. Others
 * take entries from the plugin's function pointer table and call them as native code would, which
 * allows malformed lists and calls from a second thread. Results are judged by the answer, by what
 * TestCallbacks or a probe object recorded, by the captured log and by the count of live strings.
 * Registration of the test classes happens once per process, while the relay script is run for
 * each HostCallTest.
 */
#include "support/ClientTestSession.h"
#include "support/TestCallbacks.h"

#include "qsdk/HostClassRegistry.h"
#include "qsdk/Native.h"
#include "qsdk/Plugin.h"

#include "qsdkplugin/TestControl.h"

#include "Engine/DataAsset.h"
#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace
{
using MarqueeTest::ClientTestSession;
using MarqueeTest::TestCallbacks;
using QSDK::Param;
using QSDK::ParamStore;
using QSDK::ParamType;
using QSDK::Plugin;

// Script functions that turn a game call into a call back into the game, as the SDK's own scripts do.
constexpr const char* RelayScript = R"(
import qsdk

@qsdk.function
def Relay(name, *args):
    return qsdk.host.call(name, *args)

@qsdk.function
def RelayMethod(object_id, name, *args):
    return qsdk.host.call_method(object_id, name, *args)

@qsdk.function
def DescribeRelay(name, *args):
    answer = qsdk.host.call(name, *args)
    return "%s:%r" % (type(answer).__name__, answer)
)";

// An engine object that the script may call methods on.
class Counter : public Engine::DataAsset
{
public:
    // Answers the running total, not the amount added, so expected results depend on earlier calls
    // to the same object: 5 and then 2 answer 5 and then 7.
    Param Bump(Param by)
    {
        m_Value += by.GetLong();
        return Param(m_Value);
    }
    // Throws with the caller's own text, so a test can recognise this failure among others in the
    // log.
    void Fail(Param message) { throw std::runtime_error(message.GetString()); }

    // The registration sits in the initialiser of a function-local static, which C++ runs once, so
    // SetUp may call this for each test without defining the class again.
    static void Expose()
    {
        static const bool s_exposed = []
        {
            QSDK::HostClassRegistry::Define<Counter>("Marquee.Tests.Counter")
                .AddMethod("Bump", &Counter::Bump)
                .AddMethod("Fail", &Counter::Fail);
            return true;
        }();
        (void)s_exposed;
    }

private:
    std::int64_t m_Value = 0;
};

// A subclass that registers nothing of its own, and one that adds a method.
class SpecialCounter : public Counter
{
};

// Registered under its own name with Label alone; Bump and Fail are registered for Counter, so
// answering them here depends on the lookup going on to the base class.
class LabelledCounter : public Counter
{
public:
    Param Label() { return Param("labelled"); }

    static void Expose()
    {
        static const bool s_exposed = []
        {
            // Makes the base's registration independent of which test runs first; it does nothing
            // if Counter is already registered.
            Counter::Expose();
            QSDK::HostClassRegistry::Define<LabelledCounter>("Marquee.Tests.LabelledCounter")
                .AddMethod("Label", &LabelledCounter::Label);
            return true;
        }();
        (void)s_exposed;
    }
};

// An engine object with methods of 0 to 8 arguments ("Take0".."Take8") that keep what they got.
template <std::size_t> using ParamAt = Param;

class SlotProbe : public Engine::DataAsset
{
public:
    // One template supplies all the arities. It answers the number of parameters it was
    // instantiated with, so the caller can tell from the answer which arity was reached.
    template <class... A> Param Take(A... args)
    {
        // Assignment replaces the list of the previous call, so Take0 leaves it empty and nothing
        // accumulates between calls.
        m_Taken = {args...};
        return Param(sizeof...(A));
    }

    static void Expose()
    {
        static const bool s_exposed = []
        {
            QSDK::HostClass& hostClass =
                QSDK::HostClassRegistry::Define<SlotProbe>("Marquee.Tests.SlotProbe");
            // Two expansions are nested here: the outer sequence gives N the values 0 to 8, and
            // for each N AddTake receives a sequence of N indices, whose length is the arity to
            // register.
            [&]<std::size_t... N>(std::index_sequence<N...>)
            {
                (AddTake(hostClass, std::make_index_sequence<N>{}), ...);
            }
            (std::make_index_sequence<9>{});
            return true;
        }();
        (void)s_exposed;
    }

    std::vector<Param> m_Taken;

private:
    template <std::size_t... I> static void AddTake(QSDK::HostClass& hostClass, std::index_sequence<I...>)
    {
        hostClass.AddMethod("Take" + std::to_string(sizeof...(I)), &SlotProbe::Take<ParamAt<I>...>);
    }
};

class HostCallTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }

    // The script is run again for each test, whereas Counter::Expose() has an effect only on its
    // first call in the process.
    void SetUp() override
    {
        MarqueeTest::ClientTest::SetUp();
        ClientTestSession::RunScript(RelayScript);
        Counter::Expose();
    }

    // The cast checks nothing: Fn has to be the exact signature of the entry at that index, or the
    // call is undefined behaviour. The table is fetched anew on each use rather than kept across
    // tests.
    template <class Fn> static Fn Slot(std::size_t index)
    {
        auto** slots = static_cast<void**>(Plugin::Instance()->GetFunctionPointerBuffer());
        return reinterpret_cast<Fn>(slots[index]);
    }

    // The store carries the id of a registered string, not its characters. The receiving side
    // unregisters that id when it reads it, so each result is good for one call and has to be made
    // again for the next.
    static ParamStore Text(const char* text)
    {
        return {ParamType::String, QSDK::Native::Instance()->QSDK_RegisterString(text)};
    }

    // Calls a call slot as the native side does: slots 3-9 and 11-17 with the values by value (the
    // object, the name, then the arguments), the staged slots 10 and 18 after clearing and staging
    // them through slots 1 and 2.
    static ParamStore CallSlot(std::size_t slot, const std::vector<ParamStore>& values)
    {
        if (slot == 10 || slot == 18)
        {
            // The staged list outlives a single call, so it is emptied first; values left from
            // before would otherwise stand in front of these and be taken for the object or the
            // name.
            Slot<void (*)()>(1)();
            for (const ParamStore& value : values)
                Slot<void (*)(ParamStore)>(2)(value);
            return Slot<ParamStore (*)()>(slot)();
        }
        // The number of values selects the function type, and it includes the name and, for
        // methods, the object. Slot 12 with one argument therefore has three values, and slot 17
        // with six arguments has eight, the largest case.
        switch (values.size())
        {
        case 1:
            return CallFixed(slot, values, std::make_index_sequence<1>{});
        case 2:
            return CallFixed(slot, values, std::make_index_sequence<2>{});
        case 3:
            return CallFixed(slot, values, std::make_index_sequence<3>{});
        case 4:
            return CallFixed(slot, values, std::make_index_sequence<4>{});
        case 5:
            return CallFixed(slot, values, std::make_index_sequence<5>{});
        case 6:
            return CallFixed(slot, values, std::make_index_sequence<6>{});
        case 7:
            return CallFixed(slot, values, std::make_index_sequence<7>{});
        case 8:
            return CallFixed(slot, values, std::make_index_sequence<8>{});
        // An empty list ends here too. The failure is recorded and no slot is called, because a
        // call through a type of the wrong arity would be undefined.
        default:
            ADD_FAILURE() << "no fixed slot takes " << values.size() << " values";
            return {};
        }
    }

private:
    template <std::size_t> using StoreAt = ParamStore;

    // Expands one index sequence twice: into a function type with that many ParamStore parameters
    // and into values[0], values[1] and so on. The sequence length must equal values.size(), as
    // the indexing is unchecked; the switch in CallSlot ensures it.
    template <std::size_t... I>
    static ParamStore CallFixed(std::size_t slot, const std::vector<ParamStore>& values,
                                std::index_sequence<I...>)
    {
        return Slot<ParamStore (*)(StoreAt<I>...)>(slot)(values[I]...);
    }
};

// Pins the hash to exact numbers, because a key computed with another unit size, seed or order
// would name a different member.
TEST(MemberKeyTest, HashesTheSixteenBitCodeUnitsOfClassThenMember)
{
    struct Case
    {
        const char* Class;
        const char* Member;
        std::uint64_t Expected;
    };
    // 5381, then h * 31 + unit; "é" is one unit (0xE9), U+1F600 two (0xD83D 0xDE00).
    const std::uint64_t e = 5381ull * 31 + 0xE9;
    const std::uint64_t emoji = (5381ull * 31 + 0xD83D) * 31 + 0xDE00;
    // The first row runs 5381 * 31 + 65 = 166876, then * 31 + 66 = 5173222, then * 31 + 99 =
    // 160369981. "A" with "Bc" gives the same key, since nothing is mixed in between class and
    // member; two empty names leave the seed.
    const Case cases[] = {
        {"AB", "c", 160369981ull}, {"A", "Bc", 160369981ull},       {"", "", 5381ull},
        {"\xC3\xA9", "", e},       {"", "\xF0\x9F\x98\x80", emoji},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plugin::ComputeMemberKey(c.Class, c.Member), c.Expected) << c.Class << "/" << c.Member;
    // Forty letters push the product far past 64 bits. Unsigned arithmetic wraps by definition, so
    // this loop is a valid reference for the overflowing case.
    std::uint64_t wrap = 5381;
    const std::string longName(40, 'z');
    for (char ch : longName)
        wrap = wrap * 31 + static_cast<unsigned char>(ch);
    EXPECT_EQ(Plugin::ComputeMemberKey(longName, ""), wrap) << "wraps modulo 2^64";
}

TEST_F(HostCallTest, TheScriptCallsGameFunctionsByNameWithEveryKindOfValue)
{
    // Add is reached from inside the script's Relay, and its sum travels back through the script
    // to this call, so both return paths have to work.
    EXPECT_EQ(Plugin::CallQSDKFunction("Relay", "Add", 2, 40).GetLong(), 42);

    Plugin::CallQSDKFunction("Relay", "Record3", 7, 2.5, "text");
    // Has to be an ASSERT: the next line takes back() of the recorded calls, which is undefined
    // when there are none.
    ASSERT_EQ(TestCallbacks::CountCalls("Record3"), 1u);
    const auto& args = TestCallbacks::GetCalls().back().Args;
    EXPECT_EQ(args[0].GetParamType(), ParamType::Long);
    EXPECT_EQ(args[0].GetLong(), 7);
    EXPECT_EQ(args[1].GetParamType(), ParamType::Double);
    EXPECT_DOUBLE_EQ(args[1].GetDouble(), 2.5);
    EXPECT_EQ(args[2].GetString(), "text");

    // The script builds the dictionary itself, so the node starts on the script side, goes through
    // Echo and comes back as the function's result.
    ClientTestSession::RunScript(R"(
import qsdk
@qsdk.function
def RelayNode():
    return qsdk.host.call("Echo", {"k": [1, 2]})
)");
    QSDK::JSONNode echoed = Plugin::CallQSDKFunction("RelayNode").GetJSONNode();
    ASSERT_NE(echoed, nullptr);
    EXPECT_EQ(echoed.Get("k").GetChildCount(), 2) << "a node goes to the game and back";

    Plugin::CallQSDKFunction("Relay", "Record0");
    EXPECT_EQ(TestCallbacks::CountCalls("Record0"), 1u);
}

TEST_F(HostCallTest, ResultsComeBackAsUndefinedOrAsNewlyRegisteredText)
{
    // The baseline is taken before both exchanges. Text crosses in both directions below, so an id
    // that some receiver failed to unregister would leave the count higher.
    const std::int64_t strings = QSDKTest_LiveStringCount();
    EXPECT_EQ(Plugin::CallQSDKFunction("DescribeRelay", "Record0").GetString(), "NoneType:None");
    EXPECT_EQ(Plugin::CallQSDKFunction("DescribeRelay", "Echo", "hi").GetString(), "str:'hi'");
    EXPECT_EQ(QSDKTest_LiveStringCount(), strings)
        << "every text id of the exchange was unregistered by its receiver";
}

TEST_F(HostCallTest, UnknownNamesAreLoggedEachTimeButLookedUpOnce)
{
    Engine::LogCapture log;
    // Taken before the first miss, so that two failing calls must add exactly one entry while
    // still logging two errors.
    const std::size_t cached = Plugin::Instance()->GetMethodIndexSize();
    Plugin::CallQSDKFunction("Relay", "NoSuchHandler");
    Plugin::CallQSDKFunction("Relay", "NoSuchHandler");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostFunction(): Invalid function."));
    EXPECT_EQ(Plugin::Instance()->GetMethodIndexSize(), cached + 1) << "the miss is cached";
}

TEST_F(HostCallTest, MalformedStagedListsAreRefused)
{
    Engine::LogCapture log;
    auto clear = Slot<void (*)()>(1);
    auto add = Slot<void (*)(ParamStore)>(2);
    auto callFunctionN = Slot<ParamStore (*)()>(10);
    auto callMethodN = Slot<ParamStore (*)()>(18);

    // The first staged value is an integer where the function's name is expected, so the list is
    // refused before any function is looked up.
    clear();
    add({ParamType::Long, 5});
    EXPECT_EQ(callFunctionN().type, ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostFunction(): Invalid parameters."));

    clear();
    EXPECT_EQ(callFunctionN().type, ParamType::Undefined) << "an empty list";

    // The name is fine here, but the object comes as a QSDKObject value; methods expect the
    // object's id as a Long in first place.
    clear();
    add({ParamType::QSDKObject, 3});
    add(Text("Bump"));
    EXPECT_EQ(callMethodN().type, ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid parameters."));

    // This list has the right shape, an integer id and then a text, so the call gets as far as
    // looking up the object and fails with a different message.
    clear();
    add({ParamType::Long, 987654});
    add(Text("Bump"));
    EXPECT_EQ(callMethodN().type, ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid object."))
        << "an id that was never passed names no object";
}

TEST_F(HostCallTest, MethodsOfPassedObjectsAreReachableUntilTheObjectIsDestroyed)
{
    Counter* counter = Engine::DataAsset::Create<Counter>();
    // Making the Param enters the object in the index by which the script's id is resolved. The
    // handle does not keep the object alive: it still exists after the destruction below but no
    // longer leads to a target.
    const Param handle(counter);
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", handle, "Bump", 5).GetLong(), 5);
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", handle, "Bump", 2).GetLong(), 7);

    Engine::LogCapture log;
    Plugin::CallQSDKFunction("RelayMethod", handle, "Reset");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid method."))
        << "only what the class exposes is reachable";

    // The plugin component is itself a possible target, and nothing in these tests registers its
    // Increment method.
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", Plugin::Instance(), "Increment", 41).GetLong(), 42);

    // Read before the object is destroyed, because the pointer may not be used afterwards.
    const std::int32_t id = counter->GetInstanceID().Value;
    Engine::DestroyImmediate(counter);
    // Drops the earlier "Invalid method." line, so what follows is judged on the messages of the
    // last call alone.
    log.Clear();
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", handle, "Bump", 1).GetParamType(),
              ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid object."));
    EXPECT_FALSE(Param::ObjectIndexContains(id)) << "the destroyed object's entry is removed";
}

TEST_F(HostCallTest, ASubclassAnswersTheMethodsOfItsRegisteredBases)
{
    // SetUp registers Counter only, so this test adds the subclass itself.
    LabelledCounter::Expose();
    // The pointer's type is Counter although the object is a SpecialCounter, a class with no
    // registration of its own.
    Counter* special = Engine::DataAsset::Create<SpecialCounter>();
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", Param(special), "Bump", 5).GetLong(), 5)
        << "a subclass that registers nothing answers its base's methods";
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", Param(special), "Bump", 2).GetLong(), 7);

    Counter* labelled = Engine::DataAsset::Create<LabelledCounter>();
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", Param(labelled), "Label").GetString(), "labelled");
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", Param(labelled), "Bump", 3).GetLong(), 3)
        << "a registered subclass answers its own methods and its base's";

    Engine::LogCapture log;
    Counter* plain = Engine::DataAsset::Create<Counter>();
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", Param(plain), "Label").GetParamType(),
              ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid method."))
        << "a base does not answer its subclass's methods";
}

// Every call slot of the table, by the signature the native side uses for it: the fixed-count slots
// get their arguments by value, the staged slots take them from the list built by slots 1 and 2.
// Each case must reach a target of exactly its argument count with the arguments in order, so a
// slot wired to the entry of another count or kind fails here.
TEST_F(HostCallTest, EveryCallSlotHandsItsArgumentsToTheTargetInOrder)
{
    // Three things can give away wrong wiring: the target's name contains its arity, the target
    // answers its arity, and the arguments it received are compared one by one.
    SlotProbe::Expose();
    SlotProbe* probe = Engine::DataAsset::Create<SlotProbe>();
    const Param handle(probe);
    struct Case
    {
        const char* Name;
        std::size_t Slot;
        bool Method;
        std::size_t Arguments;
    };
    // Fixed slots follow the count: a function with n arguments uses slot 3 + n and a method slot
    // 11 + n, for n from 0 to 6. The staged slots are tried with more arguments than any fixed
    // slot takes and also with none, where the list holds just the name, or the object and the
    // name.
    const Case cases[] = {
        {"function, 0 arguments", 3, false, 0},
        {"function, 1 argument", 4, false, 1},
        {"function, 2 arguments", 5, false, 2},
        {"function, 3 arguments", 6, false, 3},
        {"function, 4 arguments", 7, false, 4},
        {"function, 5 arguments", 8, false, 5},
        {"function, 6 arguments", 9, false, 6},
        {"function, staged 7 arguments", 10, false, 7},
        {"function, staged 0 arguments", 10, false, 0},
        {"method, 0 arguments", 11, true, 0},
        {"method, 1 argument", 12, true, 1},
        {"method, 2 arguments", 13, true, 2},
        {"method, 3 arguments", 14, true, 3},
        {"method, 4 arguments", 15, true, 4},
        {"method, 5 arguments", 16, true, 5},
        {"method, 6 arguments", 17, true, 6},
        {"method, staged 8 arguments", 18, true, 8},
        {"method, staged 0 arguments", 18, true, 0},
    };
    // Argument k is the integer 100 + k for even k and the text "a<k>" for odd k.
    auto argument = [](std::size_t k) -> ParamStore
    {
        // Alternating kinds make a swap of neighbours show up as a wrong type as well as a wrong
        // value: argument 3 is the text "a3", argument 4 the integer 104. Texts are registered
        // anew for each case because the call consumes them.
        return k % 2 == 0 ? ParamStore{ParamType::Long, static_cast<std::int64_t>(100 + k)}
                          : Text(("a" + std::to_string(k)).c_str());
    };
    auto expectArguments = [](const std::vector<Param>& got, std::size_t count, const char* name)
    {
        // Inside a lambda ASSERT leaves only the lambda, so a wrong count skips the element
        // checks, which would read past the end, and the remaining cases still run.
        ASSERT_EQ(got.size(), count) << name;
        for (std::size_t k = 0; k < count; ++k)
        {
            if (k % 2 == 0)
                EXPECT_EQ(got[k].GetLong(), static_cast<std::int64_t>(100 + k)) << name << ", argument " << k;
            else
                EXPECT_EQ(got[k].GetString(), "a" + std::to_string(k)) << name << ", argument " << k;
        }
    };

    for (const Case& c : cases)
    {
        // Has to precede the Text calls below, so that the ids they register are not part of the
        // baseline.
        const std::int64_t strings = QSDKTest_LiveStringCount();
        // For slot 13 with two arguments the target is "Take2" and the stores become the object's
        // id, "Take2", 100 and "a1": four values, which is the count CallSlot switches on.
        const std::string target = (c.Method ? "Take" : "Collect") + std::to_string(c.Arguments);
        std::vector<ParamStore> stores;
        if (c.Method)
            stores.push_back({ParamType::Long, probe->GetInstanceID().Value});
        stores.push_back(Text(target.c_str()));
        for (std::size_t k = 0; k < c.Arguments; ++k)
            stores.push_back(argument(k));

        // Both records are emptied so that a call that reaches no target cannot pass on what the
        // previous case left behind.
        probe->m_Taken.clear();
        TestCallbacks::Clear();
        const ParamStore answer = CallSlot(c.Slot, stores);
        EXPECT_EQ(answer.type, ParamType::Long) << c.Name;
        EXPECT_EQ(answer.value, static_cast<std::int64_t>(c.Arguments)) << c.Name;
        if (c.Method)
        {
            expectArguments(probe->m_Taken, c.Arguments, c.Name);
        }
        else
        {
            EXPECT_EQ(TestCallbacks::CountCalls(target), 1u) << c.Name;
            // Guards back() without ending the test: a miss was already reported above, and the
            // loop goes on to the next case.
            if (TestCallbacks::CountCalls(target) == 1)
                expectArguments(TestCallbacks::GetCalls().back().Args, c.Arguments, c.Name);
        }
        EXPECT_EQ(QSDKTest_LiveStringCount(), strings) << c.Name << ": every text was consumed once";
    }

    // The same counts through the script, which picks the slot by the count as the SDK does.
    for (std::size_t count = 0; count <= 8; ++count)
    {
        // The first element names the script function and the rest are its arguments; the relay
        // passes them on, so the target sees count arguments and not the names in front. Counts 7
        // and 8 exceed the six that the largest fixed slot carries.
        std::vector<Param> function{"Relay", "Collect" + std::to_string(count)};
        std::vector<Param> method{"RelayMethod", handle, "Take" + std::to_string(count)};
        for (std::size_t k = 0; k < count; ++k)
        {
            const Param value =
                k % 2 == 0 ? Param(static_cast<std::int64_t>(100 + k)) : Param("a" + std::to_string(k));
            function.push_back(value);
            method.push_back(value);
        }
        const std::string name = "scripted, " + std::to_string(count) + " arguments";
        TestCallbacks::Clear();
        EXPECT_EQ(Plugin::CallQSDKFunction(function).GetLong(), static_cast<std::int64_t>(count)) << name;
        EXPECT_EQ(TestCallbacks::GetCalls().size(), 1u) << name;
        if (TestCallbacks::GetCalls().size() == 1)
            expectArguments(TestCallbacks::GetCalls().back().Args, count, name.c_str());
        EXPECT_EQ(Plugin::CallQSDKFunction(method).GetLong(), static_cast<std::int64_t>(count)) << name;
        // No clearing is needed between rounds, since Take overwrites the whole list, even with an
        // empty one for count 0.
        expectArguments(probe->m_Taken, count, name.c_str());
    }
}

TEST_F(HostCallTest, ATargetThatThrowsAnswersUndefinedNowAndFailsAtTheNextTick)
{
    Engine::LogCapture log;
    // DescribeRelay shows that the script went on running and received None: the exception did not
    // cross the script's frames.
    EXPECT_EQ(Plugin::CallQSDKFunction("DescribeRelay", "Throw", "handler broke").GetString(),
              "NoneType:None");
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error,
                     "[QSDK] CallHostFunction(): Exception Occured: handler broke. Delaying throw until next "
                     "update to preserve call sequence."));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);

    // Together with the throw above, these two calls leave three exceptions waiting, since no
    // frame has been pumped in between.
    Counter* counter = Engine::DataAsset::Create<Counter>();
    Plugin::CallQSDKFunction("RelayMethod", Param(counter), "Fail", "method broke");
    Plugin::CallQSDKFunction("Relay", "Add", 1); // too few arguments: the same path
    EXPECT_EQ(Plugin::Instance()->PendingExceptionCount(), 3u);

    // The exceptions surface in the order they were thrown, one per frame. The log is cleared
    // before each frame, so the count of one applies to that frame alone.
    for (const char* expected : {"handler broke", "method broke", "expects 2 arguments"})
    {
        log.Clear();
        Session().PumpFrames(1);
        EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u) << expected;
        EXPECT_TRUE(log.Contains(Engine::LogType::Exception, expected)) << expected;
    }
}

TEST_F(HostCallTest, ACallFromAnotherThreadIsRefusedAfterItsValuesWereConsumed)
{
    Session().PumpFrames(1);
    Engine::LogCapture log;
    const std::int64_t strings = QSDKTest_LiveStringCount();
    // Both texts are registered on the main thread, so the slot call is the only step made from
    // the other one.
    const ParamStore name = Text("Record1");
    const ParamStore argument = Text("payload");
    auto callFunction1 = Slot<ParamStore (*)(ParamStore, ParamStore)>(4);
    // Starts as a Long so that Undefined afterwards can only have been written by the call.
    ParamStore answer{ParamType::Long, 1};
    std::thread other([&] { answer = callFunction1(name, argument); });
    // Joining before answer is read orders the other thread's write before the checks; without it
    // they would race.
    other.join();
    EXPECT_EQ(answer.type, ParamType::Undefined);
    EXPECT_EQ(TestCallbacks::CountCalls("Record1"), 0u);
    EXPECT_EQ(QSDKTest_LiveStringCount(), strings) << "the text ids were read and unregistered all the same";
    Session().PumpFrames(1); // lines of other threads arrive at the start of a frame
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "[QSDK] Trying to execute host function from thread other than main thread."));
}
} // namespace
