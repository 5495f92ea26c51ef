#include "support/ClientTestSession.h"

#include "qsdk/Plugin.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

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
