#include "support/ClientTestSession.h"

#include "qsdk/Plugin.h"
#include "qsdk/QSDKException.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using MarqueeTest::ClientTestSession;
using QSDK::Param;
using QSDK::ParamType;
using QSDK::Plugin;

// Script functions and a script object that describe what they received.
constexpr const char* ScriptUnderTest = R"(
import qsdk

def _describe(values):
    return ",".join("%s:%r" % (type(v).__name__, v) for v in values)

@qsdk.function
def Describe(*args):
    return _describe(args)

@qsdk.function
def Greeting():
    return "hello from the script"

class Ledger(qsdk.ScriptObject):
    def describe(self, *args):
        return _describe(args)

_ledger = Ledger()

@qsdk.function
def get_ledger():
    return _ledger
)";

class ScriptCallTest : public MarqueeTest::ClientTest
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
        ClientTestSession::RunScript(ScriptUnderTest);
    }
};

TEST_F(ScriptCallTest, FunctionsGetTheirArgumentsInOrderForEveryCount)
{
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe").GetString(), "");
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", 1).GetString(), "int:1");
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", 1, 2).GetString(), "int:1,int:2");
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", 1, 2, 3).GetString(), "int:1,int:2,int:3");
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", 1, 2, 3, 4).GetString(), "int:1,int:2,int:3,int:4");
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", 1, 2, 3, 4, 5).GetString(),
              "int:1,int:2,int:3,int:4,int:5");
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", 1, 2, 3, 4, 5, 6).GetString(),
              "int:1,int:2,int:3,int:4,int:5,int:6");
    EXPECT_EQ(Plugin::CallQSDKFunction({"Describe"}).GetString(), "") << "an array with only the name";
    const std::vector<Param> many{"Describe", 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Plugin::CallQSDKFunction(many).GetString(), "int:1,int:2,int:3,int:4,int:5,int:6,int:7,int:8");
}

TEST_F(ScriptCallTest, EveryKindOfArgumentArrivesAsTheScriptExpects)
{
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", true, 2.5, "text", QSDK::JSONNode()).GetString(),
              "int:1,float:2.5,str:'text',NoneType:None")
        << "a null node travels as -1";
    const std::int64_t strings = QSDKTest_LiveStringCount();
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", "", static_cast<const char*>(nullptr)).GetString(),
              "str:'',str:''")
        << "empty and null texts travel as id 0";
    EXPECT_EQ(QSDKTest_LiveStringCount(), strings);

    QSDK::JSONNode node = QSDK::Plugin::CallQSDKFunction("ParseJSON", R"({"k": 1})").GetJSONNode();
    EXPECT_EQ(Plugin::CallQSDKFunction("Describe", node).GetString(), "dict:{'k': 1}");
    EXPECT_NE(node.GetId(), -1) << "passing a node hands over no ownership";
    EXPECT_TRUE(node.IsValid());
}

TEST_F(ScriptCallTest, AReturnedTextIsAlreadyUnregisteredWhenTheCallReturns)
{
    const std::int64_t strings = QSDKTest_LiveStringCount();
    const Param answer = Plugin::CallQSDKFunction("Greeting");
    EXPECT_EQ(answer.GetParamType(), ParamType::String);
    EXPECT_EQ(answer.GetString(), "hello from the script");
    EXPECT_EQ(QSDKTest_LiveStringCount(), strings);
}

TEST_F(ScriptCallTest, MethodsOfScriptObjectsGetTheirArgumentsForEveryCount)
{
    const QSDK::QSDKObject ledger = Plugin::CallQSDKFunction("get_ledger").GetQSDKObject();
    ASSERT_TRUE(ledger);
    EXPECT_EQ(Plugin::CallQSDKFunction("get_ledger").GetQSDKObject(), ledger) << "same object, same handle";
    EXPECT_EQ(Plugin::CallQSDKMethod(ledger, "describe").GetString(), "");
    EXPECT_EQ(Plugin::CallQSDKMethod(ledger, "describe", "a").GetString(), "str:'a'");
    EXPECT_EQ(Plugin::CallQSDKMethod(ledger, "describe", "a", 2).GetString(), "str:'a',int:2");
    EXPECT_EQ(Plugin::CallQSDKMethod(ledger, "describe", "a", 2, 3.5).GetString(), "str:'a',int:2,float:3.5");
    EXPECT_EQ(Plugin::CallQSDKMethod(ledger, "describe", 1, 2, 3, 4).GetString(), "int:1,int:2,int:3,int:4");
    EXPECT_EQ(Plugin::CallQSDKMethod(ledger, "describe", 1, 2, 3, 4, 5, 6).GetString(),
              "int:1,int:2,int:3,int:4,int:5,int:6");
    EXPECT_EQ(Plugin::CallQSDKMethod({ledger, "describe"}).GetString(), "") << "the object and the name only";
    EXPECT_EQ(Plugin::CallQSDKMethod({ledger, "describe", 9}).GetString(), "int:9");
}

TEST_F(ScriptCallTest, ArrayFormsWithoutANameThrowAndSendNothing)
{
    const std::vector<Param> none;
    try
    {
        Plugin::CallQSDKFunction(none);
        ADD_FAILURE() << "no exception";
    }
    catch (const QSDK::QSDKException& e)
    {
        EXPECT_STREQ(e.what(), "Cannot call QSDK function without a function name");
    }
    try
    {
        Plugin::CallQSDKMethod({QSDK::QSDKObject(1)});
        ADD_FAILURE() << "no exception";
    }
    catch (const QSDK::QSDKException& e)
    {
        EXPECT_STREQ(e.what(), "Cannot call QSDK method without an object and method name");
    }
}

TEST_F(ScriptCallTest, UnknownFunctionsAndObjectsAnswerUndefinedThroughTheErrorReport)
{
    EXPECT_EQ(Plugin::CallQSDKFunction("NoSuchScriptFunction").GetParamType(), ParamType::Undefined);
    EXPECT_EQ(Plugin::CallQSDKFunction("NoSuchScriptFunction").GetLong(), 0);
    EXPECT_EQ(Plugin::CallQSDKMethod(QSDK::QSDKObject(0), "describe").GetParamType(), ParamType::Undefined)
        << "handle 0 is sent as it is; the outcome is the SDK's";
    EXPECT_GE(ClientTestSession::CountInRecords("errors", "NoSuchScriptFunction"), 2);
}
} // namespace
