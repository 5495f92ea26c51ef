// Calls from the script into the game through the callback table.
#include <cstring>

#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

// Each script function here makes a call back into the game, so a single Call runs from the test
// into the script and from there into FakeHost's handlers.
class HostCallsTest : public SdkFixture {
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        Run(R"(
_ARGS = [1, 2.5, "three", {"four": 4}, True, None, [7]]

@qsdk.function
def CallHost(count):
    return {"answer": qsdk.host.call("Echo", *_ARGS[:count])}

@qsdk.function
def CallHostMethod(instance_id):
    return qsdk.host.call_method(instance_id, "OnCallComplete", 1, {"TeamID": "t"}, "")

@qsdk.function
def ReadHostNode():
    return qsdk.host.call("GiveNode")
)");
    }
};

TEST_F(HostCallsTest, ArgumentsReachTheGameThroughTheSlotForTheirCount)
{
    m_Host.functions["Echo"] = [](const std::vector<Value>& args) { return Str("got " + std::to_string(args.size())); };
    // True arrives as a long, None as undefined, and the dict and the list both as nodes.
    const int64_t expectedTypes[] = {QSDK_PARAM_LONG,   QSDK_PARAM_DOUBLE,    QSDK_PARAM_STRING, QSDK_PARAM_JSONNODE,
                                     QSDK_PARAM_LONG,   QSDK_PARAM_UNDEFINED, QSDK_PARAM_JSONNODE};
    for (int count = 0; count <= 7; ++count) {
        m_Host.calls.clear();
        const Value answer = Receive(Call("CallHost", {Long(count)}));
        EXPECT_EQ(answer.node["answer"], "got " + std::to_string(count));
        // Counts 0 to 6 have a slot each, so two arguments land in slot 5; seven arguments are
        // staged and land in slot 10.
        EXPECT_EQ(m_Host.lastFunctionSlot, count <= 6 ? 3 + count : 10) << count;
        ASSERT_EQ(m_Host.calls.size(), 1u);
        const auto& [name, args] = m_Host.calls[0];
        EXPECT_EQ(name, "Echo");
        ASSERT_EQ(args.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(args[i].type, expectedTypes[i]) << "argument " << i;
        if (count >= 4) {
            EXPECT_EQ(args[2].text, "three");
            EXPECT_EQ(args[3].node, Json::parse(R"({"four": 4})"));
        }
    }
    ExpectNoErrors();
    // Zero on both counts shows that each text and node id made by the eight calls was given back
    // by one side or the other.
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 0);
}

TEST_F(HostCallsTest, MethodsOfEngineObjectsAreCalledByInstanceId)
{
    m_Host.methods[{77, "OnCallComplete"}] = [](const std::vector<Value>&) { return Long(5); };
    EXPECT_EQ(Call("CallHostMethod", {Long(77)}).value, 5);
    ASSERT_EQ(m_Host.calls.size(), 1u);
    EXPECT_EQ(m_Host.calls[0].first, "method:OnCallComplete");
    ASSERT_EQ(m_Host.calls[0].second.size(), 3u);
    EXPECT_EQ(m_Host.calls[0].second[1].node, Json::parse(R"({"TeamID": "t"})"));
    EXPECT_EQ(m_Host.calls[0].second[2].type, QSDK_PARAM_STRING);
    EXPECT_EQ(m_Host.calls[0].second[2].raw, 0) << "an empty text travels as id 0";
    EXPECT_EQ(Call("CallHostMethod", {Long(78)}).type, QSDK_PARAM_UNDEFINED) << "the game answers nothing";
}

TEST_F(HostCallsTest, ANodeTheGameAnswersIsCopiedAndStaysTheGames)
{
    // Taken before the tuning is loaded; the id names the root by its key and reads it once
    // RetrieveTuning has run.
    const int64_t game = _QSDK_GetJSONTuningRootId("game");
    Receive(Call("RetrieveTuning"));
    m_Host.functions["GiveNode"] = [game](const std::vector<Value>&) { return Node(game); };
    const Value answer = Receive(Call("ReadHostNode"));
    EXPECT_EQ(answer.node["starting_map"], "Map_001");
    EXPECT_TRUE(_QSDK_GetJSONNode_IsObject(game)) << "the game's id was not given back by the SDK";
    _QSDK_RemoveJSONNodeId(game);
    EXPECT_EQ(QSDKTest_LiveNodeCount(), 0);
}


// A table entry is a bare function pointer and cannot capture, so the count lives in a global that
// the test sets to 0 first.
int g_OtherTableErrors = 0;
void CountError(uint32_t, int64_t message, int64_t native, int64_t script)
{
    // A report hands over three text ids, and the receiver gives them back, as OnError in FakeHost
    // does.
    for (const int64_t id : {message, native, script})
        _QSDK_UnregisterString(id);
    ++g_OtherTableErrors;
}

TEST_F(HostCallsTest, ReinitReplacesTheCallbackTable)
{
    void* other[QSDK_CALLBACK_SLOT_COUNT];
    // A full copy with slot 0 replaced, so after _QSDK_Reinit() nothing but the error callback
    // differs.
    std::memcpy(other, m_Host.Table(), sizeof(other));
    other[0] = reinterpret_cast<void*>(&CountError);
    g_OtherTableErrors = 0;
    _QSDK_Reinit(other);
    Call("NoSuchFunction");
    EXPECT_EQ(g_OtherTableErrors, 1);
    EXPECT_TRUE(m_Host.errors.empty());
    _QSDK_Reinit(m_Host.Table());
    // With the first table back, the report goes to m_Host and the other counter stays at 1.
    Call("NoSuchFunction");
    EXPECT_EQ(g_OtherTableErrors, 1);
    EXPECT_EQ(m_Host.errors.size(), 1u);
}

}
}
