// The start-up and boot functions of client/qsdk_strata.py, server time and error telemetry, as the game
// calls them.
#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

class BootScriptsTest : public SdkFixture {};

// The refused paths each break one condition: a step out of the archive, an absolute path, a
// member that does not exist, a backslash separator, a name that is not a Python file, and an
// empty path. A refusal is a return of 0 plus one error, never an undefined result.
TEST_F(BootScriptsTest, ExecuteRunsOnlyModulesOfTheArchive)
{
    EXPECT_EQ(Call("execute", {Str("client/qsdk_strata.py")}).value, 1);
    EXPECT_EQ(Call("Initialize_Strata", {Str("https://strata.example"), Long(1), Long(0), Str("")}).value, 1);
    ExpectNoErrors();
    for (const char* path : {"../outside.py", "/etc/hostname.py", "client/missing.py", "client\\qsdk_strata.py",
                             "README.md", ""}) {
        // Cleared for each path so that the count of exactly 1 below belongs to this path alone.
        m_Host.errors.clear();
        EXPECT_EQ(Call("execute", {Str(path)}).value, 0) << path;
        ASSERT_EQ(m_Host.errors.size(), 1u) << path;
        EXPECT_NE(m_Host.errors[0].message.find("execute refused"), std::string::npos) << m_Host.errors[0].message;
    }
}

// The call into the host is deferred: AcceptPrivacy only arranges it, the first Pump() makes it,
// and the second Pump() shows that it is made once and not at every update.
TEST_F(BootScriptsTest, AcceptPrivacyCallsTheGameBackAtTheNextUpdate)
{
    CreateTeam();
    int accepted = 0;
    m_Host.functions["HandlePrivacyAccepted"] = [&](const std::vector<Value>& args) {
        EXPECT_TRUE(args.empty());
        ++accepted;
        return Undefined();
    };
    Receive(Call("BootFlow_LoadCode"));
    Receive(Call("AcceptPrivacy", {Long(1)}));
    EXPECT_EQ(accepted, 0) << "not from inside the call";
    Pump();
    EXPECT_EQ(accepted, 1);
    Pump();
    EXPECT_EQ(accepted, 1);
}

// The frozen clock has a fraction on purpose. At 1700000000.75 the script gives the whole second
// 1700000000, and after a shift of 3600 it gives 1700003600, while the native call keeps the
// fraction and gives 1700003600.75.
TEST_F(BootScriptsTest, CurrentTimeFollowsTheServerClock)
{
    QSDKTest_FreezeServerTime(1700000000.75);
    EXPECT_EQ(Call("get_current_time").value, 1700000000);
    QSDKTest_ShiftServerTime(3600);
    EXPECT_EQ(Call("get_current_time").value, 1700003600);
    EXPECT_DOUBLE_EQ(_QSDK_StrataTimeManagerGetServerTime(), 1700003600.75);
    QSDKTest_UnfreezeServerTime();
    const int64_t now = Call("get_current_time").value;
    // The script value is cut to whole seconds and the clock runs again between the two reads, so
    // equality cannot be asked; two seconds cover both.
    EXPECT_NEAR(static_cast<double>(now), QSDKTest_GetServerTime(), 2.0);
}

TEST_F(BootScriptsTest, TheBootCommandsChangeTheTeamAndStrataWarningsAreQueued)
{
    const std::string team = CreateTeam();
    // Time stands still at 1000 so that LastBootComplete can be compared exactly further down.
    QSDKTest_FreezeServerTime(1000);
    // StrataDeleteInstallation comes first, so the commands after it run with no installation, and
    // the team document must still take their changes. Only LoadStrataTimeClientSide is given an
    // argument; the other names are called with none.
    for (const char* name : {"StrataDeleteInstallation", "RetrieveViews", "LoadStrataTimeClientSide",
                             "SaveStrataTimeClientSide", "BootFlow_LoadCode", "CommandOnApplicationBooted",
                             "CommandLeaveExpiredEvent", "CommandLeaveExpiredChallenge",
                             "CommandRewardPendingOptimisticReward", "CommandSetOfflineEarnings", "CommandPostBoot"})
        Receive(Call(name, std::string(name) == "LoadStrataTimeClientSide" ? std::vector{Long(1)}
                                                                            : std::vector<QSDK_ParamStore>{}));
    EXPECT_EQ(Call("IsPendingOptimisticRewards").value, 0);
    Receive(Call("CommandNewGame", {Double(-5.0)}));
    // The text carries a double space, line breaks and a repeated part, and the queue must hold it
    // unchanged. It is the last command sent, which is why the check below can look at
    // commands.back().
    Receive(Call("CommandStrataWarning", {Str("Log_Error"), Str("bad  Station:12!E\n\n Station:12!E")}));
    ExpectNoErrors();

    const Json doc = Team();
    EXPECT_EQ(doc["IsNewGame"], false);
    EXPECT_EQ(doc["TimeZoneOffset"], -5.0);
    EXPECT_EQ(doc["SessionCount"], 1);
    EXPECT_EQ(doc["LastBootComplete"], 1000);
    EXPECT_EQ(_QSDK_LoadInstallationId(), 0) << "StrataDeleteInstallation forgot the installation";
    EXPECT_EQ(_QSDK_StrataTimeManagerIsValid(), 1);

    const Json commands = Records("commands");
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back()["name"], "CommandStrataWarning");
    EXPECT_EQ(commands.back()["args"], Json::array({"Log_Error", "bad  Station:12!E\n\n Station:12!E"}));

    // The ciphered id is 20 characters long, the same on every call for one team, and not the
    // plain id.
    const Value ciphered = Receive(Call("GetCipheredTeamID"));
    EXPECT_EQ(ciphered.text.size(), 20u);
    EXPECT_EQ(Receive(Call("GetCipheredTeamID")).text, ciphered.text);
    EXPECT_NE(ciphered.text, team);
}

// Runs on the built package in place of the archive the fixture starts with. The SDK is shut down
// and the host reset first, so the errors looked at come from this start only. Errors of feature
// modules are let through, hence no ExpectNoErrors() here.
TEST_F(BootScriptsTest, TheBuiltPackageLoadsTheLibraryAndBootFunctions)
{
    QSDKTest_Shutdown();
    m_Host.Reset();
    Start(BuiltPackageArchive());
    for (const ErrorReport& error : m_Host.errors) {
        // Feature modules are their owners' to test; the library and the client module must load.
        EXPECT_EQ(error.message.find("\"qsdk/"), std::string::npos) << error.message;
        EXPECT_EQ(error.message.find("\"client/"), std::string::npos) << error.message;
    }
    EXPECT_EQ(Call("execute", {Str("client/qsdk_strata.py")}).value, 1);
    EXPECT_EQ(Call("get_current_time").type, QSDK_PARAM_LONG);
    EXPECT_GE(Call("RetrieveTuning").value, 2);
}

// Registering a provider does not fetch its view: the script sees None, shown as -1, until
// RetrieveViews runs, then one entry. Clearing the cache takes the view from both sides, as the
// native node turns invalid and the script is back at -1.
TEST_F(BootScriptsTest, ViewsAreFetchedByRetrieveViewsAndDroppedWithTheCache)
{
    Run(R"(
@qsdk.view_provider("leaderboard")
def _leaderboard():
    return {"entries": [{"name": "a", "score": 3}]}

@qsdk.function
def LeaderboardSize():
    view = qsdk.view("leaderboard")
    return -1 if view is None else len(view["entries"])
)");
    EXPECT_EQ(Call("LeaderboardSize").value, -1);
    EXPECT_EQ(Call("RetrieveViews").value, 1);
    EXPECT_EQ(Call("LeaderboardSize").value, 1);
    const int64_t view = _QSDK_GetJSONDocRootId("View", "leaderboard");
    EXPECT_EQ(ReadNode(view), Json::parse(R"({"entries": [{"name": "a", "score": 3}]})"));
    _QSDK_ClearCachedViews();
    EXPECT_FALSE(_QSDK_GetJSONNode_IsValid(view));
    EXPECT_EQ(Call("LeaderboardSize").value, -1);
    // The id is given back last because the validity check above still needs it, even though its
    // view is gone.
    _QSDK_RemoveJSONNodeId(view);
    ExpectNoErrors();
}

TEST_F(BootScriptsTest, JsonTextRoundTripsThroughTheScript)
{
    const Value parsed = Receive(Call("ParseJSON", {Str(R"({"b": [1, 2.5], "a": "x"})")}));
    EXPECT_EQ(parsed.node, Json::parse(R"({"b": [1, 2.5], "a": "x"})"));
    // The raw result is kept here because its node id is the argument of WriteJSON; the test then
    // removes the id itself. The text comes back without the space it was parsed with.
    const QSDK_ParamStore node = Call("ParseJSON", {Str(R"({"k": true})")});
    EXPECT_EQ(Receive(Call("WriteJSON", {Node(node.value)})).text, R"({"k":true})");
    _QSDK_RemoveJSONNodeId(node.value);
    EXPECT_EQ(Call("ParseJSON", {Str("{broken")}).type, QSDK_PARAM_UNDEFINED);
}

}
}
