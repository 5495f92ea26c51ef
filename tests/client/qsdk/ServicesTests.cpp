#include "support/ClientTestSession.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::ClientTestSession;
using QSDK::Plugin;

struct PostOutcome
{
    std::string Callback;
    bool Success;
    std::string ApiError;
};

std::vector<PostOutcome> s_posts;

void OnFirstPost(std::int32_t isSuccess, const char* apiError)
{
    s_posts.push_back({"first", isSuccess != 0, apiError});
}

void OnSecondPost(std::int32_t isSuccess, const char* apiError)
{
    s_posts.push_back({"second", isSuccess != 0, apiError});
}

class ServicesTest : public MarqueeTest::ClientTest
{
protected:
    void SetUp() override
    {
        s_posts.clear();
        MarqueeTest::ClientTest::SetUp();
    }
};

TEST_F(ServicesTest, TheSessionsTeamIsActiveAndStoredOnTheDevice)
{
    EXPECT_FALSE(Session().GetTeamId().empty());
    EXPECT_EQ(Plugin::GetTeamId(), Session().GetTeamId());
    EXPECT_TRUE(Plugin::LoadInstallationId());
    EXPECT_FALSE(Plugin::GetVersion().empty());
}

class ServicesWithoutTeamTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }
};

TEST_F(ServicesWithoutTeamTest, NoTeamReadsAsTheEmptyText)
{
    EXPECT_EQ(Plugin::GetTeamId(), "") << "a zero length gives the empty text";
    EXPECT_FALSE(Plugin::LoadInstallationId());
}

TEST_F(ServicesWithoutTeamTest, TheSessionLoadsTeamsInTheBootOrder)
{
    // A new team's hooks see tuning and views; every team load runs the team-loaded hooks.
    ClientTestSession::RunScript(R"(
_loads = []

@qsdk.view_provider("SessionOrderView")
def _session_order_view():
    return {"Seen": True}

@qsdk.new_team
def _session_order_new_team(team, _docs):
    team["SawTuning"] = qsdk.tuning("currencies") is not None
    team["SawView"] = qsdk.view("SessionOrderView") is not None

@qsdk.on_team_loaded
def _session_order_loaded():
    _loads.append(qsdk.team_id())

@qsdk.function
def SessionOrderLoads():
    return len(_loads)
)");
    ASSERT_NO_THROW(Session().CreateInstallationAndTeam());
    const std::string teamId = Session().GetTeamId();
    const QSDK::JSONNode team = QSDK::JSONNode::GetJSONDocRoot("Team", teamId);
    EXPECT_TRUE(team.Get("SawTuning").GetBool()) << "tuning is retrieved before the team is made";
    EXPECT_TRUE(team.Get("SawView").GetBool()) << "views are retrieved before the team is made";
    EXPECT_EQ(Plugin::CallQSDKFunction("SessionOrderLoads").GetLong(), 1);

    // A returning player: the team is found on the device and loaded again.
    Plugin::SetTeamId("");
    Plugin::ClearCachedDocs();
    Plugin::ClearCachedViews();
    ASSERT_NO_THROW(Session().LoadExistingTeam());
    EXPECT_EQ(Session().GetTeamId(), teamId);
    EXPECT_EQ(Plugin::GetTeamId(), teamId);
    EXPECT_TRUE(QSDK::JSONNode::IsJSONDocRootLoaded("Team", teamId));
    EXPECT_EQ(Plugin::CallQSDKFunction("SessionOrderLoads").GetLong(), 3)
        << "a returning player's load runs the team's code twice: while loading and once loaded";
}

TEST_F(ServicesWithoutTeamTest, LoadingAnExistingTeamWithoutOneFails)
{
    EXPECT_THROW(Session().LoadExistingTeam(), std::runtime_error);
}

TEST_F(ServicesTest, PostsWithAndWithoutCallbackUseTheirOwnEntryPoints)
{
    Plugin::StrataBulkCommandQueue_PostCommands("DebugPostNow", "");
    EXPECT_EQ(Plugin::BlockingRequestCompleteCallbackTypeDelegate(), nullptr)
        << "no callback leaves the slot alone";

    Plugin::StrataBulkCommandQueue_PostCommands("EventEnd", "EventEndSession", &OnFirstPost);
    Plugin::StrataBulkCommandQueue_PostCommands("LeaderboardUpdate", "LeaderboardUpdateSession",
                                                &OnSecondPost);
    EXPECT_EQ(Plugin::BlockingRequestCompleteCallbackTypeDelegate(), &OnSecondPost)
        << "the newer hand-over replaces";
    EXPECT_TRUE(s_posts.empty()) << "completions never arrive inside the request call";

    ASSERT_TRUE(Session().PumpUntil([] { return s_posts.size() == 2; }));
    EXPECT_EQ(s_posts[0].Callback, "first") << "each completion reaches the function it was handed with";
    EXPECT_EQ(s_posts[1].Callback, "second");
    EXPECT_TRUE(s_posts[0].Success);

    EXPECT_EQ(ClientTestSession::CountInRecords("posts", "\"reason\":\"DebugPostNow\""), 1);
    EXPECT_EQ(ClientTestSession::CountInRecords("posts", "\"session\":\"EventEndSession\""), 1);
}

TEST_F(ServicesTest, AFailedPostReportsItsApiError)
{
    QSDKTest_FailNextRequest("ServerDown");
    Plugin::StrataBulkCommandQueue_PostCommands("ApplicationBecameActive", "Warm", &OnFirstPost);
    ASSERT_TRUE(Session().PumpUntil([] { return !s_posts.empty(); }));
    EXPECT_FALSE(s_posts[0].Success);
    EXPECT_EQ(s_posts[0].ApiError, "ServerDown");
}

TEST_F(ServicesTest, MetricsAndQueueStateReachTheSdk)
{
    Plugin::StatsIncrement("http_success", 1.0f);
    Plugin::StatsHistogram("http_response_code", 200.0f, 1.0f);
    EXPECT_EQ(ClientTestSession::CountInRecords("metrics", "\"key\":\"http_success\""), 1);
    EXPECT_EQ(ClientTestSession::CountInRecords("metrics", "\"key\":\"http_response_code\""), 1);

    Plugin::StrataBulkCommandQueue_Pause(false);
    Plugin::StrataBulkCommandQueue_SetNetworkPaused(false);
    EXPECT_FALSE(Plugin::StrataBulkCommandQueue_ContainsOldVersionCommands());
    Plugin::StrataTimeManagerSave();
    EXPECT_GT(Plugin::StrataTimeManagerGetServerTime(), 1.0e9);
}
} // namespace
