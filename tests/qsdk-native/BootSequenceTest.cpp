// The SDK calls of the game's boot, in its order: a fresh device, the same device started again, and a
// reboot that clears the SDK's caches.
#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

// A success of -1 means that no callback has come yet, which 0 would not tell apart from a
// reported failure.
struct Outcome {
    int calls = 0;
    int success = -1;
    std::string text;
};
// The SDK takes plain function pointers, which cannot capture the fixture, so the outcomes are
// globals. They outlive a test, and SetUp() therefore resets them.
Outcome g_Install, g_Team, g_Post;

// Each callback replaces the whole outcome but carries the count on, so calls is a total while
// success and text are those of the latest call.
void OnInstall(int32_t success, const char* id) { g_Install = {g_Install.calls + 1, success, id}; }
void OnTeam(int32_t success, const char*, const char* team) { g_Team = {g_Team.calls + 1, success, team}; }
void OnPost(int32_t success, const char* error) { g_Post = {g_Post.calls + 1, success, error}; }

class BootSequenceTest : public SdkFixture {
protected:
    void SetUp() override
    {
        g_Install = g_Team = g_Post = Outcome{};
        SdkFixture::SetUp();
        // Registered once per test, and FinishBoot() relies on it after Restart() as well.
        m_Host.functions["HandlePrivacyAccepted"] = [this](const std::vector<Value>&) {
            ++m_PrivacyAccepted;
            return Undefined();
        };
    }

    // Needed after every start of the SDK, so the first test calls it again after Restart().
    void StartScripts()
    {
        EXPECT_EQ(Call("execute", {Str("client/qsdk_strata.py")}).value, 1);
        Receive(Call("Initialize_Strata", {Str("https://strata.example"), Long(1), Long(0), Str("")}));
    }

    // Steps G and H of the boot: team loaded, privacy, session start.
    void FinishBoot(const std::string& team, bool consented)
    {
        Receive(Call("LoadStrataTimeClientSide", {Long(0)}));
        // The team document must be loaded before this helper is called. ASSERT_ macros return
        // from the function they stand in, so the helper has to stay void, and a failure ends the
        // helper rather than the test.
        ASSERT_EQ(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str()), 1);
        Receive(Call("BootFlow_LoadCode"));
        _QSDK_StrataBulkCommandQueue_Initialize();
        // Compared as a difference because a test runs this helper twice: the total goes from 0 to
        // 1, then from 1 to 2. The game is called back whether or not consent was given.
        const int before = m_PrivacyAccepted;
        Receive(Call("AcceptPrivacy", {Long(consented ? 1 : 0)}));
        Pump();
        ASSERT_EQ(m_PrivacyAccepted, before + 1);
        EXPECT_FALSE(Receive(Call("GetCipheredTeamID")).text.empty());
        Receive(Call("CommandOnApplicationBooted"));
        _QSDK_StrataBulkCommandQueue_SetNetworkPaused(0);
        EXPECT_EQ(_QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands(), 0);
    }

    int m_PrivacyAccepted = 0;
};

TEST_F(BootSequenceTest, AFreshDeviceThenTheSameDeviceAgain)
{
    StartScripts();
    ASSERT_EQ(_QSDK_LoadInstallationId(), 0);
    _QSDK_CreateInstallation(&OnInstall);
    Pump();
    ASSERT_EQ(g_Install.success, 1);

    EXPECT_EQ(TeamId(), "");
    Receive(Call("RetrieveTuning"));
    Receive(Call("RetrieveViews"));
    _QSDK_CreateTeam(&OnTeam, nullptr);
    Pump();
    ASSERT_EQ(g_Team.success, 1);
    const std::string team = g_Team.text;
    // The restarted SDK must find this team again through TeamId(), which was empty before the
    // team was made.
    _QSDK_AddKeychainTeamId(team.c_str());
    _QSDK_SetTeamId(team.c_str());
    _QSDK_StrataTimeManagerSave();
    Receive(Call("SaveStrataTimeClientSide"));
    Receive(Call("RetrieveTeamDocs", {Str(team)}));
    FinishBoot(team, true);
    EXPECT_EQ(Team()["IsNewGame"], true);
    Receive(Call("CommandNewGame", {Double(1.0)}));
    Receive(Call("CommandPostBoot"));
    _QSDK_StrataBulkCommandQueue_PostCommandsNoCallback("FirstPost", "");
    Pump();
    ExpectNoErrors();

    Restart();
    StartScripts();
    ASSERT_EQ(_QSDK_LoadInstallationId(), 1);
    ASSERT_EQ(TeamId(), team);
    _QSDK_SetTeamId(team.c_str());
    Receive(Call("LoadStrataTimeClientSide", {Long(1)}));
    Receive(Call("RetrieveTuning"));
    Receive(Call("RetrieveViews"));
    Receive(Call("RetrieveTeamDocs", {Str(team)}));
    Receive(Call("BootFlow_LoadCode"));
    ASSERT_EQ(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str()), 1);
    _QSDK_StrataBulkCommandQueue_Initialize();
    _QSDK_StrataBulkCommandQueue_Pause(0);
    _QSDK_StrataBulkCommandQueue_PostCommands("MainStart", "Cold", &OnPost);
    // Posting must not call back from inside the call; the outcome arrives with the next Pump().
    EXPECT_EQ(g_Post.calls, 0);
    Pump();
    ASSERT_EQ(g_Post.success, 1);
    EXPECT_EQ(g_Post.text, "");
    Receive(Call("SaveStrataTimeClientSide"));
    FinishBoot(team, false);
    const Json doc = Team();
    EXPECT_EQ(doc["IsNewGame"], false);
    // FinishBoot() ran once before the restart and once after it, so a count of 2 shows that the
    // first session was stored and read back. IsNewGame, true at the end of the first boot steps,
    // likewise stays false after the restart.
    EXPECT_EQ(doc["SessionCount"], 2);
    ExpectNoErrors();

    const Json posts = Records("posts");
    // FirstPost, made before the restart, is not in this list.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["reason"], "MainStart");
    EXPECT_EQ(posts[0]["session"], "Cold");
}

// The SDK keeps running here: only its caches and current team are cleared, without Restart().
TEST_F(BootSequenceTest, ARebootClearsTheCachesAndLoadsTheSameTeamAgain)
{
    StartScripts();
    const std::string team = CreateTeam();
    FinishBoot(team, true);

    _QSDK_SetTeamId("");
    _QSDK_ClearTuningSignature();
    _QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync();
    _QSDK_ClearCachedDocs();
    _QSDK_ClearCachedViews();
    EXPECT_EQ(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str()), 0);
    // With no team set and no documents cached, the call must still give a string; its content is
    // left open.
    EXPECT_EQ(Call("GetCipheredTeamID").type, QSDK_PARAM_STRING);

    const std::string again = TeamId();
    ASSERT_EQ(again, team) << "the keychain still knows the team";
    _QSDK_SetTeamId(again.c_str());
    Receive(Call("RetrieveTuning"));
    // Brings back the document that clearing the cache unloaded, which FinishBoot() asserts is
    // there.
    Receive(Call("RetrieveTeamDocs", {Str(again)}));
    _QSDK_StrataBulkCommandQueue_PostCommands("LoadTeam_NoTeamdoc", "Reboot", &OnPost);
    Pump();
    EXPECT_EQ(g_Post.success, 1);
    FinishBoot(again, false);
    // The session count follows the boot steps, not the start of the SDK: two runs of FinishBoot()
    // in one start give 2, and the first survives the cleared cache.
    EXPECT_EQ(Team()["SessionCount"], 2);
    ExpectNoErrors();
}

}
}
