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
    Param Bump(Param by)
    {
        m_Value += by.GetLong();
        return Param(m_Value);
    }
    void Fail(Param message) { throw std::runtime_error(message.GetString()); }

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

class HostCallTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }

    void SetUp() override
    {
        MarqueeTest::ClientTest::SetUp();
        ClientTestSession::RunScript(RelayScript);
        Counter::Expose();
    }

    template <class Fn> static Fn Slot(std::size_t index)
    {
        auto** slots = static_cast<void**>(Plugin::Instance()->GetFunctionPointerBuffer());
        return reinterpret_cast<Fn>(slots[index]);
    }

    static ParamStore Text(const char* text)
    {
        return {ParamType::String, QSDK::Native::Instance()->QSDK_RegisterString(text)};
    }
};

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
    const Case cases[] = {
        {"AB", "c", 160369981ull}, {"A", "Bc", 160369981ull},       {"", "", 5381ull},
        {"\xC3\xA9", "", e},       {"", "\xF0\x9F\x98\x80", emoji},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plugin::ComputeMemberKey(c.Class, c.Member), c.Expected) << c.Class << "/" << c.Member;
    std::uint64_t wrap = 5381;
    const std::string longName(40, 'z');
    for (char ch : longName)
        wrap = wrap * 31 + static_cast<unsigned char>(ch);
    EXPECT_EQ(Plugin::ComputeMemberKey(longName, ""), wrap) << "wraps modulo 2^64";
}

TEST_F(HostCallTest, TheScriptCallsGameFunctionsByNameWithEveryKindOfValue)
{
    EXPECT_EQ(Plugin::CallQSDKFunction("Relay", "Add", 2, 40).GetLong(), 42);

    Plugin::CallQSDKFunction("Relay", "Record3", 7, 2.5, "text");
    ASSERT_EQ(TestCallbacks::CountCalls("Record3"), 1u);
    const auto& args = TestCallbacks::GetCalls().back().Args;
    EXPECT_EQ(args[0].GetParamType(), ParamType::Long);
    EXPECT_EQ(args[0].GetLong(), 7);
    EXPECT_EQ(args[1].GetParamType(), ParamType::Double);
    EXPECT_DOUBLE_EQ(args[1].GetDouble(), 2.5);
    EXPECT_EQ(args[2].GetString(), "text");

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
    const std::int64_t strings = QSDKTest_LiveStringCount();
    EXPECT_EQ(Plugin::CallQSDKFunction("DescribeRelay", "Record0").GetString(), "NoneType:None");
    EXPECT_EQ(Plugin::CallQSDKFunction("DescribeRelay", "Echo", "hi").GetString(), "str:'hi'");
    EXPECT_EQ(QSDKTest_LiveStringCount(), strings)
        << "every text id of the exchange was unregistered by its receiver";
}

TEST_F(HostCallTest, UnknownNamesAreLoggedEachTimeButLookedUpOnce)
{
    Engine::LogCapture log;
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

    clear();
    add({ParamType::Long, 5});
    EXPECT_EQ(callFunctionN().type, ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostFunction(): Invalid parameters."));

    clear();
    EXPECT_EQ(callFunctionN().type, ParamType::Undefined) << "an empty list";

    clear();
    add({ParamType::QSDKObject, 3});
    add(Text("Bump"));
    EXPECT_EQ(callMethodN().type, ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid parameters."));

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
    const Param handle(counter);
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", handle, "Bump", 5).GetLong(), 5);
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", handle, "Bump", 2).GetLong(), 7);

    Engine::LogCapture log;
    Plugin::CallQSDKFunction("RelayMethod", handle, "Reset");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid method."))
        << "only what the class exposes is reachable";

    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", Plugin::Instance(), "Increment", 41).GetLong(), 42);

    const std::int32_t id = counter->GetInstanceID().Value;
    Engine::DestroyImmediate(counter);
    log.Clear();
    EXPECT_EQ(Plugin::CallQSDKFunction("RelayMethod", handle, "Bump", 1).GetParamType(),
              ParamType::Undefined);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] CallHostMethod(): Invalid object."));
    EXPECT_FALSE(Param::ObjectIndexContains(id)) << "the destroyed object's entry is removed";
}

TEST_F(HostCallTest, ATargetThatThrowsAnswersUndefinedNowAndFailsAtTheNextTick)
{
    Engine::LogCapture log;
    EXPECT_EQ(Plugin::CallQSDKFunction("DescribeRelay", "Throw", "handler broke").GetString(),
              "NoneType:None");
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error,
                     "[QSDK] CallHostFunction(): Exception Occured: handler broke. Delaying throw until next "
                     "update to preserve call sequence."));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);

    Counter* counter = Engine::DataAsset::Create<Counter>();
    Plugin::CallQSDKFunction("RelayMethod", Param(counter), "Fail", "method broke");
    Plugin::CallQSDKFunction("Relay", "Add", 1); // too few arguments: the same path
    EXPECT_EQ(Plugin::Instance()->PendingExceptionCount(), 3u);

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
    const ParamStore name = Text("Record1");
    const ParamStore argument = Text("payload");
    auto callFunction1 = Slot<ParamStore (*)(ParamStore, ParamStore)>(4);
    ParamStore answer{ParamType::Long, 1};
    std::thread other([&] { answer = callFunction1(name, argument); });
    other.join();
    EXPECT_EQ(answer.type, ParamType::Undefined);
    EXPECT_EQ(TestCallbacks::CountCalls("Record1"), 0u);
    EXPECT_EQ(QSDKTest_LiveStringCount(), strings) << "the text ids were read and unregistered all the same";
    Session().PumpFrames(1); // lines of other threads arrive at the start of a frame
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "[QSDK] Trying to execute host function from thread other than main thread."));
}
} // namespace
