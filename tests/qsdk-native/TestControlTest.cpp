// The test control: snippets that replace script functions, and the records of metrics, toasts and
// engine moments.
#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

class TestControlTest : public SdkFixture {};

// The same Call is made before and after the snippet, so the change from 0 to 1 can only come from
// the definition Run put in place.
TEST_F(TestControlTest, ASnippetReplacesAScriptFunctionQuietly)
{
    EXPECT_EQ(Call("IsPendingOptimisticRewards").value, 0);
    Run("@qsdk.function\ndef IsPendingOptimisticRewards():\n    return True\n");
    EXPECT_EQ(Call("IsPendingOptimisticRewards").value, 1);
    ExpectNoErrors();

    // This comes after ExpectNoErrors on purpose. A snippet that does not parse returns 0, leaves
    // Python's message in the last error and adds one entry to the host's errors.
    EXPECT_EQ(QSDKTest_RunScript("def broken(:"), 0);
    EXPECT_NE(std::string(QSDKTest_LastError()).find("SyntaxError"), std::string::npos) << QSDKTest_LastError();
    ASSERT_EQ(m_Host.errors.size(), 1u);
    EXPECT_NE(m_Host.errors[0].message.find("Test snippet failed"), std::string::npos);
}

TEST_F(TestControlTest, MetricsToastsAndMomentsAreRecorded)
{
    _QSDK_StatsIncrement("http_success", 1.0f);
    _QSDK_StatsHistogram("http_elapsed_time_ms", 12.5f, 1.0f);
    _QSDK_StatsTiming("boot", 30, 1.0f);
    _QSDK_PresentToast("Error: boom, review device log for more info.");
    Pump(3);
    _QSDK_HostFocus(1);
    _QSDK_HostPause(0);
    _QSDK_HostQuit();
    _QSDK_HostDestroy();

    // The kinds keep separate lists, so the three stats calls are numbered 0 to 2 here, whatever
    // toasts and moments came between or after them.
    const Json metrics = Records("metrics");
    ASSERT_EQ(metrics.size(), 3u);
    EXPECT_EQ(metrics[0], Json::parse(R"({"op": "increment", "key": "http_success", "value": 1.0, "frequency": 1.0})"));
    EXPECT_EQ(metrics[1]["value"], 12.5);
    EXPECT_EQ(metrics[2]["op"], "timing");
    EXPECT_EQ(Records("toasts"), Json::array({"Error: boom, review device log for more info."}));
    // Init and HostAwake were recorded before the test body began, and the updates of Pump(3)
    // leave a single HostUpdate entry.
    EXPECT_EQ(Records("moments"), Json::parse(R"(["Init", "HostAwake", "HostUpdate", "HostFocus:1", "HostPause:0",
                                                  "HostQuit", "HostDestroy"])"));
    // An unknown kind reads as JSON null, not as an empty array.
    EXPECT_EQ(Records("unknown"), Json());
    QSDKTest_ClearRecords();
    EXPECT_TRUE(Records("metrics").empty());
}

TEST_F(TestControlTest, ScriptLogLinesReachTheLogSlot)
{
    Run("qsdk.log('hello'); qsdk.log_warning('careful'); qsdk.log_error('broken')");
    // Earlier lines may already be in the slot, so only the last three are compared. Each pair
    // holds the level first: 0 for log, 1 for warning, 2 for error.
    std::vector<std::pair<int32_t, std::string>> lines(m_Host.logs.end() - 3, m_Host.logs.end());
    EXPECT_EQ(lines, (std::vector<std::pair<int32_t, std::string>>{{0, "hello"}, {1, "careful"}, {2, "broken"}}));
}


TEST_F(TestControlTest, EntryPointsWithoutAClientCallerAnswerSensibly)
{
    EXPECT_EQ(_QSDK_GetTeamIdStringBufferSize(), 0);
    uint8_t untouched = 0xAB;
    _QSDK_GetTeamIdString(&untouched, 0);
    EXPECT_EQ(untouched, 0xAB) << "a zero size writes nothing";

    const int64_t size = _QSDK_GetVersionStringBufferSize();
    ASSERT_GT(size, 0);
    // The buffer starts as NUL bytes only, so finding none afterwards shows that the call filled
    // it to the end and that the size counts no terminator.
    std::string version(static_cast<size_t>(size), '\0');
    _QSDK_GetVersionString(reinterpret_cast<uint8_t*>(version.data()), size);
    EXPECT_EQ(version.find('\0'), std::string::npos);

    // These two checks must precede TryInit, which turns both answers round.
    EXPECT_EQ(_QSDK_StrataTimeManagerIsValid(), 0);
    EXPECT_EQ(_QSDK_StrataTimeManagerNeedServerSync(), 1);
    _QSDK_StrataTimeManagerTryInit();
    EXPECT_EQ(_QSDK_StrataTimeManagerIsValid(), 1);
    EXPECT_EQ(_QSDK_StrataTimeManagerNeedServerSync(), 0);
    QSDKTest_ShiftServerTime(120.0);
    // The tolerance of one second leaves room for the clock running on between the calls.
    EXPECT_NEAR(_QSDK_StrataTimeManagerGetServerTimeOffset(), 120.0, 1.0);

    _QSDK_StatsSetConfig(1.0f, 2.0f, 3.0f);
    _QSDK_StatsDecrement("k", 1.0f);
    _QSDK_StatsCount("k", 4, 1.0f);
    _QSDK_StatsGauge("k", 0.5f, 1.0f);
    // The list follows the order of the calls: config with its three numbers as one array,
    // decrement, count, gauge. Index 2 is therefore the count of 4.
    const Json metrics = Records("metrics");
    ASSERT_EQ(metrics.size(), 4u);
    EXPECT_EQ(metrics[0]["value"], Json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(metrics[2]["value"], 4);
    EXPECT_EQ(_QSDK_GetJSONNode_ItemIn(-1, "x"), 0);
}

TEST_F(TestControlTest, TheInterpreterIsDebiansStandardLibraryOnlyAndIsolated)
{
    // The checks run as a snippet because this state is visible only inside the interpreter. The
    // site module is what adds package folders to the path, so its absence from sys.modules shows
    // that step was skipped.
    Run(R"(
import sys
assert sys.prefix == "/usr", sys.prefix
assert sys.flags.isolated == 1 and sys.flags.no_user_site == 1
assert not any("site-packages" in p or "dist-packages" in p or ".pyenv" in p for p in sys.path), sys.path
assert "site" not in sys.modules
assert sys.path[0].endswith("code.vta"), sys.path
)");
}

}
}
