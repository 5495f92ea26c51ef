// The engine log, its subscription and the main thread; event raising safety.

#include "EngineTestSupport.h"

#include "Engine/Debug.h"
#include "Engine/Event.h"
#include "Engine/MainThread.h"

#include <gmock/gmock.h>

#include <thread>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
class LogTest : public EngineTest
{
};

struct Line
{
    std::string Text;
    std::string Stack;
    Engine::LogType Type;
    bool OnMainThread;
};
} // namespace

TEST_F(LogTest, EveryLineReachesListenersWithTypeAndCallerStack)
{
    std::vector<Line> lines;
    Engine::Debug::AddLogListener(
        [&](const std::string& text, const std::string& stack, Engine::LogType type) {
            lines.push_back({text, stack, type, Engine::IsMainThread()});
        });
    Engine::Debug::Log("info");
    Engine::Debug::LogWarning("careful");
    Engine::Debug::LogError("bad");
    Engine::Debug::LogException(std::runtime_error("boom"));
    Engine::Debug::Assert(true, "never");
    Engine::Debug::Assert(false, "broken");
    ASSERT_EQ(lines.size(), 5u);
    const std::pair<const char*, Engine::LogType> expected[] = {
        {"info", Engine::LogType::Log},      {"careful", Engine::LogType::Warning},
        {"bad", Engine::LogType::Error},     {"std::runtime_error: boom", Engine::LogType::Exception},
        {"broken", Engine::LogType::Assert},
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(lines[i].Text, expected[i].first);
        EXPECT_EQ(lines[i].Type, expected[i].second);
        EXPECT_THAT(lines[i].Stack, ::testing::HasSubstr("LogTests.cpp:"))
            << "the stack names the caller's file";
    }
    EXPECT_STREQ(Engine::ToString(Engine::LogType::Exception), "Exception");
}

TEST_F(LogTest, LinesFromOtherThreadsArriveOnTheMainThreadNextFrame)
{
    std::vector<Line> lines;
    Engine::Debug::AddLogListener(
        [&](const std::string& text, const std::string& stack, Engine::LogType type) {
            lines.push_back({text, stack, type, Engine::IsMainThread()});
        });
    bool workerIsMain = true;
    std::thread worker(
        [&]
        {
            workerIsMain = Engine::IsMainThread();
            Engine::Debug::LogError("from a worker");
        });
    worker.join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(Engine::IsMainThread());
    EXPECT_TRUE(lines.empty()) << "not delivered on the worker";
    Frame();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "from a worker");
    EXPECT_TRUE(lines[0].OnMainThread);
}

TEST_F(LogTest, ListenersAddedDuringARuntimeEndWithIt)
{
    int calls = 0;
    Engine::Debug::AddLogListener([&](const std::string&, const std::string&, Engine::LogType) { ++calls; });
    m_Runtime.reset();
    Engine::LogCapture outer; // made while no runtime lives: outlives the next one
    MakeRuntime();
    Engine::Debug::Log("after");
    EXPECT_EQ(calls, 0) << "the listener went with its runtime";
    EXPECT_TRUE(outer.Contains(Engine::LogType::Log, "after"));
    m_Runtime.reset();
    Engine::Debug::Log("later");
    EXPECT_TRUE(outer.Contains(Engine::LogType::Log, "later"));
}

TEST(EventTest, ListenersMayChangeTheListDuringARaise)
{
    Engine::Event<int> event;
    std::vector<std::string> calls;
    Engine::Event<int>::ListenerID second = 0;
    const Engine::Event<int>::ListenerID first = event.Subscribe(
        [&](int v)
        {
            calls.push_back("first " + std::to_string(v));
            event.Unsubscribe(second); // removes a later listener
            event.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
        });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Subscribe([&](int) { throw std::runtime_error("listener failed"); });
    event.Subscribe([&](int v) { calls.push_back("last " + std::to_string(v)); });

    Engine::LogCapture log;
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "last 1")) << "removed ones are skipped, added ones wait";
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "listener failed"));
    calls.clear();
    event.Unsubscribe(first);
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("last 2", "added 2"));
}
