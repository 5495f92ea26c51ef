#include "support/ClientTestSession.h"

#include "qsdk/Plugin.h"
#include "qsdk/QSDKStrataRequest.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace
{
using MarqueeTest::ClientTestSession;
using QSDK::Param;

// Backend requests as the SDK's scripts answer them: later, from the SDK's per-frame work.
constexpr const char* RequestScript = R"(
import qsdk

@qsdk.function
def CountArguments(request_id, *args):
    qsdk.call_later(qsdk.host.call_method, request_id, "OnCallComplete", 1, {"count": len(args), "args": list(args)}, "")

@qsdk.function
def RecoverTeamByPrivateCode(request_id, code):
    qsdk.call_later(qsdk.host.call_method, request_id, "OnCallComplete", 0, None, "InvalidCode")

@qsdk.function
def AnswerTwice(request_id):
    def both():
        qsdk.host.call_method(request_id, "OnCallComplete", 1, {"n": 1}, "")
        qsdk.host.call_method(request_id, "OnCallComplete", 1, {"n": 2}, "")
    qsdk.call_later(both)

_kept = []

@qsdk.function
def KeepForLater(request_id):
    _kept.append(request_id)

@qsdk.function
def AnswerKept(success):
    for request_id in _kept:
        qsdk.host.call_method(request_id, "OnCallComplete", success, "not a node", "late")
)";

struct Answer
{
    int Calls = 0;
    bool Success = false;
    QSDK::JSONNode Response;
    std::string Error;
};

class StrataRequestTest : public MarqueeTest::ClientTest
{
protected:
    void SetUp() override
    {
        MarqueeTest::ClientTest::SetUp();
        ClientTestSession::RunScript(RequestScript);
    }

    void TearDown() override
    {
        m_Answer.Response = nullptr;
        MarqueeTest::ClientTest::TearDown();
    }

    QSDKStrataRequest::Callback Record()
    {
        return [this](bool success, QSDK::JSONNode response, const std::string& error)
        {
            ++m_Answer.Calls;
            m_Answer.Success = success;
            m_Answer.Response = response;
            m_Answer.Error = error;
        };
    }

    Answer m_Answer;
};

TEST_F(StrataRequestTest, TheScriptGetsTheRequestFirstAndAnswersLater)
{
    QSDKStrataRequest::Call("CountArguments", Record());
    EXPECT_EQ(m_Answer.Calls, 0) << "the answer comes in a later frame";
    ASSERT_TRUE(Session().PumpUntil([&] { return m_Answer.Calls > 0; }));
    EXPECT_TRUE(m_Answer.Success);
    EXPECT_EQ(m_Answer.Response.Get("count").GetLong(), 0)
        << "no arguments of its own: the name and the request only";

    QSDKStrataRequest::Call("CountArguments", Record(), {Param("google-id"), Param("fb-id"), Param("gc-id")});
    ASSERT_TRUE(Session().PumpUntil([&] { return m_Answer.Calls > 1; }));
    EXPECT_EQ(m_Answer.Response.Get("count").GetLong(), 3);
    EXPECT_EQ(m_Answer.Response.Get({"args", 2}).GetString(), "gc-id");
}

TEST_F(StrataRequestTest, AFailedRequestIsLoggedAndStillReachesTheCallback)
{
    Engine::LogCapture log;
    QSDKStrataRequest::Call("RecoverTeamByPrivateCode", Record(), {Param("ABC-123")});
    ASSERT_TRUE(Session().PumpUntil([&] { return m_Answer.Calls > 0; }));
    EXPECT_FALSE(m_Answer.Success);
    EXPECT_EQ(m_Answer.Response, nullptr);
    EXPECT_EQ(m_Answer.Error, "InvalidCode");
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "QSDKStrataRequest Error:RecoverTeamByPrivateCode InvalidCode"));

    log.Clear();
    QSDKStrataRequest::Call("RecoverTeamByPrivateCode", nullptr, {Param("ABC-123")});
    Session().PumpFrames(3);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << "without a callback only the error line remains";
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(StrataRequestTest, ARequestCompletesOnceAndIsThenReleased)
{
    Engine::LogCapture log;
    QSDKStrataRequest::Call("AnswerTwice", Record());
    ASSERT_TRUE(Session().PumpUntil([&] { return m_Answer.Calls > 0; }));
    Session().PumpFrames(2);
    EXPECT_EQ(m_Answer.Calls, 1) << "a second completion does not call the callback again";
    EXPECT_EQ(m_Answer.Response.Get("n").GetLong(), 1);

    QSDKStrataRequest::Call("KeepForLater", Record());
    const std::size_t withPending = Param::ObjectIndexCount();
    QSDK::Plugin::CallQSDKFunction("AnswerKept", 0);
    EXPECT_EQ(m_Answer.Calls, 2);
    EXPECT_EQ(m_Answer.Response, nullptr) << "a text is not a node";
    EXPECT_EQ(m_Answer.Error, "late");
    Session().PumpFrames(2);
    EXPECT_EQ(Param::ObjectIndexCount(), withPending - 1) << "the answered request leaves the object index";

    log.Clear();
    QSDK::Plugin::CallQSDKFunction("AnswerKept", 1);
    EXPECT_EQ(m_Answer.Calls, 2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "CallHostMethod(): Invalid object."))
        << "a late answer for a released request reaches nothing";
}

TEST_F(StrataRequestTest, AnExceptionOfTheCallbackIsLoggedAndGoesNoFurther)
{
    Engine::LogCapture log;
    QSDKStrataRequest::Call("CountArguments", [](bool, QSDK::JSONNode, const std::string&)
                            { throw std::runtime_error("callback broke"); });
    Session().PumpFrames(3);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "callback broke"));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u) << "logged once, not queued for a rethrow";
    EXPECT_EQ(QSDK::Plugin::Instance()->PendingExceptionCount(), 0u);
}
} // namespace
