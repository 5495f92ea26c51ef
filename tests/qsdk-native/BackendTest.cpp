// The local backend: installation, teams and bulk-queue posts complete in a later update; failures,
// the network, pauses, old-version commands and tuning out of sync; state across restarts and kills.
#include <algorithm>
#include <fstream>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

// Outcome of one kind of SDK callback, with a count of how often it ran. success starts at -1, so
// a callback that never came differs from a reported failure (0) and a success (1).
struct Completion
{
    int calls = 0;
    int success = -1;
    std::string text;
    std::string teamId;
};

// The SDK's callbacks are plain functions with no context argument, so their results land in
// globals, one for each callback below.
Completion g_Installation, g_Team, g_Blocking, g_Post;

// The braces read the old count before the assignment replaces the record, so calls adds up while
// the other fields show just the latest call. This callback gets an id where the others get an
// error, and text holds that id.
void OnInstallation(int32_t success, const char* id)
{
    g_Installation = {g_Installation.calls + 1, success, id, ""};
}
void OnTeam(int32_t success, const char* error, const char* team)
{
    g_Team = {g_Team.calls + 1, success, error, team};
}
void OnBlocking(int32_t success, const char* error)
{
    g_Blocking = {g_Blocking.calls + 1, success, error, ""};
}
void OnPost(int32_t success, const char* error)
{
    g_Post = {g_Post.calls + 1, success, error, ""};
}

// Fixture for requests whose results arrive through the callbacks above: a test makes a request,
// pumps updates, then reads the matching global.
class BackendTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        // The globals outlive a test, so they are cleared before the base fixture starts;
        // otherwise a count from an earlier test would carry over.
        g_Installation = g_Team = g_Blocking = g_Post = Completion{};
        SdkFixture::SetUp();
    }

    // Asks for a post and returns at once; the result is in g_Post only after a later Pump.
    void Post(const char* reason = "MainStart", const char* session = "Cold")
    {
        _QSDK_StrataBulkCommandQueue_PostCommands(reason, session, &OnPost);
    }
    // Commands still waiting for a post. Posted ones remain in the records with their flag set, so
    // the length of the list would count too many.
    size_t Queued()
    {
        size_t count = 0;
        for (const Json& command : Records("commands"))
            count += command["posted"] == false ? 1 : 0;
        return count;
    }
};

TEST_F(BackendTest, CompletionsArriveInALaterUpdateNeverInsideTheRequest)
{
    EXPECT_EQ(_QSDK_LoadInstallationId(), 0);
    _QSDK_CreateInstallation(&OnInstallation);
    _QSDK_CreateTeam(&OnTeam, &OnBlocking);
    // Both requests are outstanding here, and a sum of 0 shows that neither called back from
    // inside the request.
    EXPECT_EQ(g_Installation.calls + g_Team.calls, 0);
    Pump();
    EXPECT_EQ(g_Installation.calls, 1);
    EXPECT_EQ(g_Installation.success, 1);
    EXPECT_FALSE(g_Installation.text.empty());
    // The same call gave 0 before the request, so the completed installation is what it now finds.
    EXPECT_EQ(_QSDK_LoadInstallationId(), 1);
    EXPECT_EQ(g_Team.calls, 1);
    EXPECT_EQ(g_Team.success, 1);
    EXPECT_EQ(g_Team.text, "");
    EXPECT_FALSE(g_Team.teamId.empty());
    EXPECT_EQ(g_Blocking.calls, 0) << "by default only the team-created callback is called";

    // The new id is made the active team and its documents are retrieved before Team() reads them.
    _QSDK_SetTeamId(g_Team.teamId.c_str());
    Receive(Call("RetrieveTeamDocs", {Str(g_Team.teamId)}));
    EXPECT_EQ(Team()["IsNewGame"], true) << "the new-team hooks filled the document";

    _QSDK_StrataBulkCommandQueue_Initialize();
    Post();
    EXPECT_EQ(g_Post.calls, 0);
    Pump();
    EXPECT_EQ(g_Post.calls, 1);
    EXPECT_EQ(g_Post.success, 1);
    EXPECT_EQ(g_Post.text, "");
    // Further updates with no new request must leave the count at 1.
    Pump(3);
    EXPECT_EQ(g_Post.calls, 1) << "each completion is called once";
}

TEST_F(BackendTest, TeamCreationCanCallBothCallbacks)
{
    QSDKTest_SetTeamCallbackMode(1);
    _QSDK_CreateTeam(&OnTeam, &OnBlocking);
    Pump();
    EXPECT_EQ(g_Team.calls, 1);
    EXPECT_EQ(g_Blocking.calls, 1);
    EXPECT_EQ(g_Blocking.success, 1);
}

TEST_F(BackendTest, ASeededRestartNeverHandsOutAStoredTeamIdAgain)
{
    _QSDK_CreateTeam(&OnTeam, nullptr);
    Pump();
    // Copied, because the next OnTeam overwrites g_Team. If the second callback never came, g_Team
    // would still hold this id and the last check would fail.
    const std::string first = g_Team.teamId;
    Restart();
    _QSDK_CreateTeam(&OnTeam, nullptr);
    Pump();
    EXPECT_EQ(g_Team.success, 1);
    EXPECT_FALSE(g_Team.teamId.empty());
    EXPECT_NE(g_Team.teamId, first);
}

TEST_F(BackendTest, AFailedRequestReportsItsApiErrorAndTheNextOneSucceeds)
{
    // One request to break: its name for messages, a lambda without captures so that it converts
    // to a function pointer, and the global its callback fills.
    struct FailCase
    {
        const char* name;
        void (*request)();
        Completion* completion;
    };
    const FailCase cases[] = {
        {"installation", [] { _QSDK_CreateInstallation(&OnInstallation); }, &g_Installation},
        {"team", [] { _QSDK_CreateTeam(&OnTeam, &OnBlocking); }, &g_Team},
        {"post", [] { _QSDK_StrataBulkCommandQueue_PostCommands("Reason", "Session", &OnPost); }, &g_Post},
    };
    CreateTeam();
    for (const FailCase& c : cases)
    {
        // Three requests by two kinds of fault make six rounds, each a failed request followed by
        // a good one.
        for (const bool networkDown : {false, true})
        {
            *c.completion = Completion{};
            // The network stays down until it is switched on again, while the injected failure is
            // used up by one request. That is why only the first needs undoing before the retry.
            if (networkDown)
                QSDKTest_SetNetworkDown(1);
            else
                QSDKTest_FailNextRequest("ServerDown");
            c.request();
            Pump();
            EXPECT_EQ(c.completion->success, 0) << c.name;
            // The installation callback carries no error text, so its failure shows in success
            // alone.
            if (c.completion != &g_Installation)
            {
                EXPECT_EQ(c.completion->text, networkDown ? "NetworkUnavailable" : "ServerDown") << c.name;
            }
            QSDKTest_SetNetworkDown(0);
            // The same request is made again with nothing restarted in between, so a fault must
            // not leave the backend stuck.
            c.request();
            Pump();
            EXPECT_EQ(c.completion->success, 1) << c.name << " after the fault";
        }
    }
}

TEST_F(BackendTest, PostsWaitWhilePausedAndSendTheQueuedCommands)
{
    CreateTeam();
    Receive(Call("CommandOnApplicationBooted"));
    Receive(Call("CommandPostBoot"));
    EXPECT_EQ(Queued(), 2u);

    _QSDK_StrataBulkCommandQueue_Pause(1);
    // A post made during a pause is held, not refused: no callback comes, not even one with an
    // error.
    Post("ApplicationBecameActive", "Warm");
    Pump(2);
    EXPECT_EQ(g_Post.calls, 0);
    // One pause is lifted and the other set before the next update, so no update runs with both
    // off and each pause is shown to hold the post by itself.
    _QSDK_StrataBulkCommandQueue_Pause(0);
    _QSDK_StrataBulkCommandQueue_SetNetworkPaused(1);
    Pump();
    EXPECT_EQ(g_Post.calls, 0);
    _QSDK_StrataBulkCommandQueue_SetNetworkPaused(0);
    Pump();
    // The post requested before the three held updates completes now, without being asked for
    // again.
    EXPECT_EQ(g_Post.calls, 1);
    EXPECT_EQ(Queued(), 0u);

    const Json posts = Records("posts");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["reason"], "ApplicationBecameActive");
    EXPECT_EQ(posts[0]["session"], "Warm");
    // The post carries both commands queued above, the boot and the post-boot one.
    EXPECT_EQ(posts[0]["commands"], 2);
    EXPECT_EQ(Records("commands").size(), 2u) << "posted commands stay in the records";

    _QSDK_StrataBulkCommandQueue_PostCommandsNoCallback("FirstPost", "");
    Pump();
    // This is the second post, hence index 1. It is recorded although no callback was given, and
    // g_Post keeps its count of 1.
    EXPECT_EQ(Records("posts")[1]["callback"], false);
    EXPECT_EQ(g_Post.calls, 1);
}

TEST_F(BackendTest, CommandsOfAnOlderAppVersionAreReportedUntilPosted)
{
    Restart(0x02000002);
    CreateTeam();
    Receive(Call("CommandOnApplicationBooted"));
    // A queued command of the running version does not count as old; the same command does after
    // the restart with the next version number.
    EXPECT_EQ(_QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands(), 0);
    Restart(0x02000003);
    EXPECT_EQ(_QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands(), 1);
    _QSDK_StrataBulkCommandQueue_Initialize();
    Post();
    Pump();
    EXPECT_EQ(g_Post.success, 1);
    EXPECT_EQ(_QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands(), 0);
}

TEST_F(BackendTest, ChangedServerTuningPutsTheQueueOutOfSyncUntilReset)
{
    const std::filesystem::path tuning = m_Dir / "tuning";
    std::filesystem::create_directories(tuning);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the SDK can read it.
    std::ofstream(tuning / "game.json") << R"({"Version": 1})";
    QSDKTest_SetTuningFolder(tuning.string().c_str());
    Restart();
    CreateTeam();
    Receive(Call("CommandOnApplicationBooted"));
    // The file changes under the running SDK, which goes on with the tuning it has already read;
    // the posts below find the difference.
    std::ofstream(tuning / "game.json") << R"({"Version": 2})";

    // The second attempt shows that the state lasts: a refused post does not clear it.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Post();
        Pump();
        EXPECT_EQ(g_Post.success, 0);
        EXPECT_EQ(g_Post.text, "TuningOutOfSync");
    }
    EXPECT_EQ(Queued(), 1u) << "nothing is lost while out of sync";

    // Recovery takes the reset, the cleared signature and a new retrieval, in that order, before
    // the next post. Reading Version as 2 proves that the new file was taken in.
    _QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync();
    _QSDK_ClearTuningSignature();
    Receive(Call("RetrieveTuning"));
    const int64_t game = _QSDK_GetJSONTuningRootId("game");
    const int64_t version = _QSDK_GetJSONNodeIdWithKey(game, "Version");
    EXPECT_EQ(_QSDK_GetJSONNode_GetInt(version), 2);
    // Node ids are handles that the caller gives back, the child's as well as the root's.
    _QSDK_RemoveJSONNodeId(version);
    _QSDK_RemoveJSONNodeId(game);
    Post();
    Pump();
    EXPECT_EQ(g_Post.success, 1);
    EXPECT_EQ(Queued(), 0u);
    // The folder lies in this test's own directory, so the setting is dropped before the test
    // ends.
    QSDKTest_SetTuningFolder(nullptr);
}

TEST_F(BackendTest, TheTeamAndItsQueueSurviveARestart)
{
    const std::string team = CreateTeam();
    Receive(Call("CommandOnApplicationBooted"));
    Receive(Call("CommandOnApplicationBooted"));
    Restart();
    EXPECT_EQ(_QSDK_LoadInstallationId(), 1);
    EXPECT_EQ(TeamId(), team) << "with no active team the keychain's newest id answers";
    // Knowing the team's id does not load its documents; they come with RetrieveTeamDocs below.
    EXPECT_FALSE(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str()));
    _QSDK_SetTeamId(team.c_str());
    Receive(Call("RetrieveTuning"));
    Receive(Call("RetrieveTeamDocs", {Str(team)}));
    // Each of the two boot commands added 1 to SessionCount, and both are still unposted.
    EXPECT_EQ(Team()["SessionCount"], 2);
    EXPECT_EQ(Queued(), 2u);

    _QSDK_SetTeamId("");
    EXPECT_EQ(TeamId(), team);
    _QSDK_DeleteTeam();
    EXPECT_EQ(TeamId(), "");
    // The restart checks that the deletion reached the file, so the team does not come back from
    // it.
    Restart();
    EXPECT_EQ(TeamId(), "");
}

// A long session with no post by the game: the queue posts itself at an interval of frame time, the
// acknowledged commands leave the stored queue, and the database file stops growing.
TEST_F(BackendTest, TheQueuePostsItselfAtAnIntervalSoTheFileStopsGrowing)
{
    std::vector<int64_t> outcomes;
    // Stands in for the game's script function. A call with other than one argument is noted as
    // -1, which the comparison below would catch.
    m_Host.functions["OnPostBulkCommandIntervalComplete"] = [&](const std::vector<Value>& args) {
        outcomes.push_back(args.size() == 1 ? args[0].raw : -1);
        return Undefined();
    };
    CreateTeam();
    const std::filesystem::path db = m_Dir / "qsdk.db";
    // Ten commands a second of play, one frame a second.
    constexpr int Seconds = 300;
    size_t mostQueued = 0;
    uintmax_t sizeAtHalf = 0;
    for (int second = 1; second <= Seconds; ++second)
    {
        for (int i = 0; i < 10; ++i)
            Receive(Call("CommandOnApplicationBooted"));
        // Moves the clock on by one frame of a second, after that second's ten commands are
        // queued.
        _QSDK_HostUpdate(second, 1.0);
        if (second % 15 == 0)
            mostQueued = std::max(mostQueued, Queued());
        // Taken at second 150, once several interval posts have run, as the base for the growth
        // check.
        if (second == Seconds / 2)
            sizeAtHalf = std::filesystem::file_size(db);
    }
    // Ten commands a second for 30 seconds give 300, the most that may wait between two posts.
    const size_t interval = static_cast<size_t>(10 * 30);
    EXPECT_LE(mostQueued, interval) << "commands are acknowledged every 30 s of frames";
    // 300 seconds hold ten intervals, so ten outcomes of 1 are expected: none missing, none extra,
    // none failed.
    EXPECT_EQ(outcomes, std::vector<int64_t>(Seconds / 30, 1)) << "the game hears of each interval post";
    EXPECT_LE(std::filesystem::file_size(db), sizeAtHalf + 8192) << "the file stopped growing";
    // 10 * 300 makes 3000, though the commands behind most of that count have left the queue: the
    // document does not depend on them.
    EXPECT_EQ(Team()["SessionCount"], 10 * Seconds) << "the team keeps what the rules need";

    // Paused, the queue makes no post of its own.
    const size_t posts = Records("posts").size();
    // The 90 paused frames span three intervals, so a post that ignored the pause would show up.
    _QSDK_StrataBulkCommandQueue_Pause(1);
    for (int second = 0; second < 90; ++second)
        _QSDK_HostUpdate(Seconds + second, 1.0);
    EXPECT_EQ(Records("posts").size(), posts);
    ExpectNoErrors();
}

// A file written before the journal (a queue of commands, documents written whole) opens with its
// team and its queue, and seqs go on above the highest ever used.
TEST_F(BackendTest, AFileOfTheEarlierLayoutKeepsItsTeamAndQueue)
{
    // The SDK is shut down first so that it lets go of the file. The -wal and -shm files go too,
    // since SQLite could otherwise take them as belonging to the new database.
    QSDKTest_Shutdown();
    for (const char* name : {"qsdk.db", "qsdk.db-wal", "qsdk.db-shm"})
        std::filesystem::remove(m_Dir / name);
    // Builds the old file by hand. The stored version 33554435 is 0x02000003. The sequence is
    // raised to 9 although the highest row is 7, as if 8 and 9 had been used and removed. That
    // update comes last because SQLite adds the table's sqlite_sequence row only with the first
    // insert.
    ExecuteSql("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
               "CREATE TABLE keychain(seq INTEGER PRIMARY KEY AUTOINCREMENT, team_id TEXT NOT NULL UNIQUE);"
               "CREATE TABLE teams(team_id TEXT PRIMARY KEY, created REAL NOT NULL,"
               " command_total INTEGER NOT NULL DEFAULT 0);"
               "CREATE TABLE documents(team_id TEXT NOT NULL, type TEXT NOT NULL, doc_id TEXT NOT NULL,"
               " body TEXT NOT NULL, PRIMARY KEY(team_id, type, doc_id));"
               "CREATE TABLE commands(seq INTEGER PRIMARY KEY AUTOINCREMENT, team_id TEXT NOT NULL,"
               " name TEXT NOT NULL, args TEXT NOT NULL, app_version INTEGER NOT NULL, created REAL NOT NULL);"
               "INSERT INTO meta VALUES('installation_id', 'inst-old');"
               "INSERT INTO keychain(team_id) VALUES('team-old');"
               "INSERT INTO teams VALUES('team-old', 1.0, 9);"
               "INSERT INTO documents VALUES('team-old', 'Team', 'team-old', '{\"SessionCount\": 4}');"
               "INSERT INTO commands VALUES(5, 'team-old', 'CommandOnApplicationBooted', '[]', 33554435, 2.0);"
               "INSERT INTO commands VALUES(7, 'team-old', 'CommandPostBoot', '[]', 33554435, 3.0);"
               "UPDATE sqlite_sequence SET seq = 9 WHERE name = 'commands';");
    Start();
    ExpectNoErrors();
    EXPECT_EQ(TeamId(), "team-old");
    _QSDK_SetTeamId("team-old");
    Receive(Call("RetrieveTeamDocs", {Str("team-old")}));
    EXPECT_EQ(Team()["SessionCount"], 4);
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(Team()["SessionCount"], 5);
    Json seqs = Json::array();
    for (const Json& command : Records("commands"))
        seqs.push_back(command["seq"]);
    // The old commands keep 5 and 7, and the new one gets 10. Counting on from the highest row
    // left would have given 8, a number already used.
    EXPECT_EQ(seqs, Json::parse("[5, 7, 10]"));

    Restart();
    _QSDK_SetTeamId("team-old");
    Receive(Call("RetrieveTeamDocs", {Str("team-old")}));
    EXPECT_EQ(Team()["SessionCount"], 5);
    // Two commands from the old file and the one added since, all still unposted after the
    // restart.
    EXPECT_EQ(Queued(), 3u);
    _QSDK_StrataBulkCommandQueue_Initialize();
    Post();
    Pump();
    EXPECT_EQ(g_Post.success, 1);
    EXPECT_EQ(Queued(), 0u);
    ExpectNoErrors();
}

// A statement still open when the journal mode is switched makes SQLite refuse the switch, and the
// SDK then falls back to memory: every open, the first on a fresh folder and the later ones on the
// same file, must be silent and leave the file in write-ahead mode.
TEST_F(BackendTest, EveryStartOpensTheDatabaseFileWithoutAReport)
{
    // SQLite keeps this side file while a database is open in write-ahead mode, so its presence
    // shows which mode is in use.
    const std::filesystem::path wal = m_Dir / "qsdk.db-wal";
    ExpectNoErrors();
    const std::string team = CreateTeam();
    EXPECT_TRUE(std::filesystem::exists(wal)) << "the database is in write-ahead mode";

    Start(); // again while running, as a second plugin start-up would
    EXPECT_TRUE(std::filesystem::exists(wal));
    Restart();
    EXPECT_TRUE(std::filesystem::exists(wal));
    EXPECT_EQ(TeamId(), team) << "the team was stored in the file, not in memory";
    ExpectNoErrors();
}

TEST_F(BackendTest, AKillBetweenTwoCommandsKeepsTheFirstAndNothingOfTheSecond)
{
    const std::string team = CreateTeam();
    Receive(Call("CommandOnApplicationBooted"));
    // The block runs in a child process, so the kill does not end the test. Exit code 42 proves
    // that the child died in the commit; a command that simply returned would fail the check.
    EXPECT_EXIT(
        {
            QSDKTest_KillDuringNextCommit(42);
            Call("CommandOnApplicationBooted");
        },
        ::testing::ExitedWithCode(42), "");
    // This process never ran the second command, so its memory proves nothing. Restarting makes it
    // read the file that the child left.
    Restart();
    _QSDK_SetTeamId(team.c_str());
    Receive(Call("RetrieveTeamDocs", {Str(team)}));
    EXPECT_EQ(Team()["SessionCount"], 1);
    EXPECT_EQ(Queued(), 1u);
    // The database is sound after the kill: the next command is stored.
    Receive(Call("CommandOnApplicationBooted"));
    EXPECT_EQ(Team()["SessionCount"], 2);
    EXPECT_EQ(Queued(), 2u);
    ExpectNoErrors();
}

// A command that writes its document whole (as set_document does) is one transaction too.
TEST_F(BackendTest, AKillWhileADocumentIsWrittenWholeKeepsTheOneBefore)
{
    const std::string team = CreateTeam();
    // Pad holds 200 strings of 100 characters, about 20,000 in all, so the write is far larger
    // than one default SQLite page of 4096 bytes and a partial write would matter.
    const char* script = "@qsdk.command\ndef CommandRewrite(n):\n"
                         "    qsdk.set_document('Team', {'Rewritten': n, 'Pad': ['x' * 100] * 200})\n";
    Run(script);
    Receive(Call("CommandRewrite", {Long(1)}));
    EXPECT_EXIT(
        {
            QSDKTest_KillDuringNextCommit(42);
            Call("CommandRewrite", {Long(2)});
        },
        ::testing::ExitedWithCode(42), "");
    Restart();
    // The command is defined by the test's own script, so it is run again after the restart,
    // before the command is called.
    Run(script);
    _QSDK_SetTeamId(team.c_str());
    Receive(Call("RetrieveTeamDocs", {Str(team)}));
    EXPECT_EQ(Team()["Rewritten"], 1);
    Receive(Call("CommandRewrite", {Long(3)}));
    EXPECT_EQ(Team()["Rewritten"], 3);
    // The calls with 1 and 3 are queued; the killed call with 2 left neither its document nor its
    // command.
    EXPECT_EQ(Queued(), 2u);
    ExpectNoErrors();
}

} // namespace
} // namespace QSDKTestSupport
