// "Command..." script functions: the team's documents and the queued command change together or not at
// all.
#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

// Runs script functions marked as commands and checks both results of each: the active team's
// documents, read through Team(), and the queue, read through Records("commands"). A command that
// succeeds changes both, and one that fails changes neither. Nested commands count as part of the
// outer one, and a command may opt out of the queue.
class CommandsTest : public SdkFixture {
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        m_Team = CreateTeam();
        // CommandAddGold raises only after it has changed the team, so a failure leaves something
        // to undo. CommandOpenEvents touches a second document and calls another command, which
        // makes it the case for a joint commit.
        Run(R"(
@qsdk.command
def CommandAddGold(amount, fail_after=False):
    team = qsdk.team()
    team["Gold"] = team.get("Gold", 0) + amount
    if fail_after:
        raise RuntimeError("refused after the change")
    return {"Gold": team["Gold"]}

@qsdk.command
def CommandOpenEvents():
    qsdk.set_document("Events", {"Joined": ["spring"]})
    CommandAddGold(1)

@qsdk.command(queue=False)
def CommandNoteLocally():
    qsdk.team()["Note"] = "local"
)");
    }

    // Lists the queued names as a JSON array, so a test can compare both the number and the order
    // of entries with one literal.
    Json Commands()
    {
        Json names = Json::array();
        for (const Json& command : Records("commands"))
            names.push_back(command["name"]);
        return names;
    }

    std::string m_Team;
};

TEST_F(CommandsTest, ACommandChangesTheTeamAndIsQueuedWithItsArgumentsAndVersion)
{
    const Value answer = Receive(Call("CommandAddGold", {Long(5)}));
    EXPECT_EQ(answer.node, Json::parse(R"({"Gold": 5})"));
    EXPECT_EQ(Team()["Gold"], 5);
    const Json commands = Records("commands");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]["name"], "CommandAddGold");
    // Only the arguments actually passed are queued; the default of fail_after is not filled in.
    EXPECT_EQ(commands[0]["args"], Json::parse("[5]"));
    EXPECT_EQ(commands[0]["appVersion"], AppVersion);
    EXPECT_EQ(commands[0]["team"], m_Team);
    EXPECT_EQ(commands[0]["posted"], false);
    ExpectNoErrors();
}

TEST_F(CommandsTest, AFailingCommandLeavesTheTeamAsItWasAndQueuesNothing)
{
    Receive(Call("CommandAddGold", {Long(5)}));
    // The 1 is truthy for fail_after, so the script had already raised Gold to 105 when the
    // exception came.
    const QSDK_ParamStore answer = Call("CommandAddGold", {Long(100), Long(1)});
    EXPECT_EQ(answer.type, QSDK_PARAM_UNDEFINED);
    ASSERT_EQ(m_Host.errors.size(), 1u);
    EXPECT_EQ(m_Host.errors[0].flags & QSDK_ERROR_BULK_COMMAND, static_cast<uint32_t>(QSDK_ERROR_BULK_COMMAND));
    EXPECT_EQ(Team()["Gold"], 5);
    EXPECT_EQ(Commands(), Json::parse(R"(["CommandAddGold"])"));
    // The script's own view was rolled back too: the next command starts from 5.
    EXPECT_EQ(Receive(Call("CommandAddGold", {Long(1)})).node["Gold"], 6);

    // A change that JSON cannot hold is refused the same way.
    Run("@qsdk.command\ndef CommandBreakTeam():\n    qsdk.team()['Gold'] = float('nan')\n");
    m_Host.errors.clear();
    EXPECT_EQ(Call("CommandBreakTeam").type, QSDK_PARAM_UNDEFINED);
    EXPECT_EQ(m_Host.errors.size(), 1u);
    EXPECT_EQ(Team()["Gold"], 6);
    // The two entries are the additions of 5 and 1; neither refused command left one.
    EXPECT_EQ(Commands().size(), 2u);
}

TEST_F(CommandsTest, NestedCommandsAndOtherDocumentsCommitOnceWithTheOuterCommand)
{
    Receive(Call("CommandOpenEvents"));
    // The inner CommandAddGold has no entry of its own, yet its change is kept, as the Gold of 1
    // below shows.
    EXPECT_EQ(Commands(), Json::parse(R"(["CommandOpenEvents"])"));
    EXPECT_EQ(Team()["Gold"], 1);
    const int64_t events = _QSDK_GetJSONDocRootId("Events", m_Team.c_str());
    EXPECT_EQ(ReadNode(events), Json::parse(R"({"Joined": ["spring"]})"));
    _QSDK_RemoveJSONNodeId(events);

    Receive(Call("CommandNoteLocally"));
    EXPECT_EQ(Team()["Note"], "local");
    EXPECT_EQ(Commands(), Json::parse(R"(["CommandOpenEvents"])")) << "queue=False stores without queueing";
    ExpectNoErrors();
}

TEST_F(CommandsTest, ACommandWithoutAnActiveTeamIsNotQueued)
{
    _QSDK_SetTeamId("");
    _QSDK_DeleteTeam();
    // Confirms the precondition: with a team still active, an empty queue would say nothing about
    // the case without one.
    EXPECT_EQ(TeamId(), "");
    Receive(Call("CommandStrataWarning", {Str("Log_Error"), Str("text")}));
    EXPECT_TRUE(Records("commands").empty());
}

}
}
