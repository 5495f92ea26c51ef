/*
 * Checks where a log message ends up: in the engine log with its context in brackets, or in an
 * installed handler instead. The fixture captures the engine log, and each test reads the captured
 * lines after writing through the logging calls. One test writes from a second thread while
 * handlers are added and removed, and needs a frame before its lines can be read. The last test
 * covers the per-object logger component, whose text is made from the object's name.
 */
#include "vantor/Logger.h"
#include "vantor/Logging.h"
#include "vantor/MessageContext.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Members are built in this order and destroyed in reverse, so the capture starts after the
// runtime exists and ends before it goes.
class LoggingTest : public ::testing::Test
{
protected:
    Engine::Runtime m_Runtime;
    Engine::LogCapture m_Log;
};

struct LevelCase
{
    const char* Name;
    ELogLevel Level;
    Engine::LogType Expected;
};

TEST_F(LoggingTest, EachLevelWritesTheBracketedContextAndTheMessage)
{
    const LevelCase cases[] = {
        {"verbose", ELogLevel::VerboseInfo, Engine::LogType::Log},
        {"info", ELogLevel::Info, Engine::LogType::Log},
        {"warning", ELogLevel::Warning, Engine::LogType::Warning},
        {"error", ELogLevel::Error, Engine::LogType::Error},
    };
    for (const LevelCase& c : cases)
    {
        // Clearing here makes the count of exactly one line belong to this level alone.
        m_Log.Clear();
        Vantor::Logging::LogMessage(Vantor::MessageContext::QualitySettings(),
                                    std::string("no rule set ") + c.Name, c.Level);
        ASSERT_EQ(m_Log.GetLines().size(), 1u) << c.Name;
        EXPECT_EQ(m_Log.GetLines()[0].Text, std::string("[QualitySettings] no rule set ") + c.Name) << c.Name;
        EXPECT_EQ(m_Log.GetLines()[0].Type, c.Expected) << c.Name;
    }
}

TEST_F(LoggingTest, TheFormsWithoutAContextWriteInTheGameContext)
{
    Vantor::Logging::LogMessage("plain", ELogLevel::Info);
    Vantor::Logging::LogMessageWarning("careful");
    Vantor::Logging::LogDebugError("broken");
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Log, "[Game] plain"));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Warning, "[Game] careful"));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "[Game] broken"));
}

TEST_F(LoggingTest, AnInstalledHandlerReplacesTheEngineLogUntilRemoved)
{
    struct Seen
    {
        std::string Context;
        std::string Message;
        ELogLevel Level;
    };
    std::vector<Seen> seen;
    const auto id = Vantor::Logging::AddLogMessageHandler(
        [&](const Vantor::MessageContext::LogMessageContext& context, std::string_view message,
            ELogLevel level) {
            // The context and the message are copied into strings, because the message arrives as
            // a view that need not stay valid after the call.
            seen.push_back({context.ToString(), std::string(message), level});
        });

    Vantor::Logging::LogMessageError(Vantor::MessageContext::Common(), "handled");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Context, "Common");
    EXPECT_EQ(seen[0].Message, "handled");
    EXPECT_EQ(seen[0].Level, ELogLevel::Error);
    EXPECT_TRUE(m_Log.GetLines().empty()) << "the handler is called and nothing else";

    Vantor::Logging::RemoveLogMessageHandler(id);
    Vantor::Logging::LogMessageError(Vantor::MessageContext::Common(), "back");
    // The count is still 1, so the removed handler did not see the second message.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "[Common] back"));
}

TEST_F(LoggingTest, LinesFromOtherThreadsArriveWhileHandlersChange)
{
    // The worker writes while handlers come and go; once they are all gone, its last line must reach
    // the engine log. Lines written while a replacement handler was installed went to that handler.
    std::atomic<bool> handlersDone{false};
    std::thread writer(
        [&]
        {
            // The loop runs for at least 200 lines and then until the flag is set, so the worker
            // writes during the whole time handlers change. The line after the loop is therefore
            // written when no handler is left to take it.
            for (int i = 0; i < 200 || !handlersDone.load(); ++i)
                Vantor::Logging::LogMessage(Vantor::MessageContext::Simplygon(), "from a worker",
                                            ELogLevel::Info);
            Vantor::Logging::LogMessage(Vantor::MessageContext::Simplygon(), "last from a worker",
                                        ELogLevel::Info);
        });
    for (int i = 0; i < 200; ++i)
    {
        const auto id = Vantor::Logging::AddLogMessageHandler([](auto&, std::string_view, ELogLevel) {});
        Vantor::Logging::RemoveLogMessageHandler(id);
    }
    handlersDone = true;
    // The join comes before the tick, so the last line has been written by the time the frame
    // delivers what other threads logged.
    writer.join();
    m_Runtime.Tick(1.0f / 60.0f); // lines of other threads are delivered at the start of a frame
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Log, "[Simplygon] last from a worker"));
}

TEST_F(LoggingTest, APersonLogHoldsOnlyItsNameBecauseNothingIsRecorded)
{
    Engine::GameObject* person = Engine::GameObject::Create("Customer 12");
    auto* logger = person->AddComponent<Logger>();
    EXPECT_EQ(logger->GetLog(), "Customer 12\n");
    // Neither form of Log adds anything: the text stays the name and a line break, with or without
    // a channel.
    logger->Log("walked");
    logger->Log(Logger::Channels::Locomotion, "turned");
    EXPECT_EQ(logger->GetLog(), "Customer 12\n");
    logger->PrintLogError();
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "Customer 12\n"));

    Logger::RegisterType();
    // Instantiate adds "(Clone)" to the name, and the copy's log shows that name. The text thus
    // comes from the object the component sits on and is not carried over from the original.
    Engine::GameObject* copy = Engine::Instantiate(person);
    ASSERT_NE(copy->GetComponent<Logger>(), nullptr) << "a registered component is cloned with its object";
    EXPECT_EQ(copy->GetComponent<Logger>()->GetLog(), "Customer 12(Clone)\n");
}
} // namespace
