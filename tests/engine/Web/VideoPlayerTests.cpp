// The video player stand-in: a link that answers prepares, one that fails raises the error event;
// both on a later frame.

#include "EngineTestSupport.h"
#include "support/TestBundleServer.h"

#include "Engine/GameObject.h"
#include "Engine/Texture.h"
#include "Engine/Web/VideoPlayer.h"
#include "Engine/Web/WebRequests.h"

#include <string>
#include <vector>

using namespace EngineTests;
using Engine::Web::VideoPlayer;

namespace
{
// Drives a player through preparing, failing, stopping and destruction against a local test
// server, and judges it by the events it raises. The fixture subscribes to both events and writes
// each into one list as plain text, so a test can check the kind, number and wording of outcomes
// together. Transfers run on a worker while events arrive in frames, so a test first waits for the
// worker and then runs a frame. The list must be empty before each wait for a new outcome.
class VideoPlayerTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_Player = Engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
        m_Player->PrepareCompleted().Subscribe([this](VideoPlayer&) { m_Events.push_back("prepared"); });
        m_Player->ErrorReceived().Subscribe([this](VideoPlayer&, const std::string& message)
                                            { m_Events.push_back("error: " + message); });
    }

    // Runs until the first event of either kind, at most maxFrames frames. It returns nothing on
    // giving up: the list is then still empty, and the caller's assertion on it fails.
    void FinishPreparing(int maxFrames = 200)
    {
        for (int i = 0; i < maxFrames && m_Events.empty(); ++i)
        {
            // Waiting before the frame lets that frame report a transfer that has just ended,
            // instead of spinning through the frame limit while the worker is still busy.
            Engine::Web::WebRequests::WaitForWorker(10.0);
            Frame();
        }
    }

    BundleTests::TestBundleServer m_Server;
    VideoPlayer* m_Player = nullptr;
    std::vector<std::string> m_Events;
};

TEST_F(VideoPlayerTest, AServedLinkPreparesOnALaterFrameAndPlaysIntoItsTarget)
{
    m_Server.Serve("/promo.mp4", std::string(2000, 'v'));
    m_Player->SetURL(m_Server.URL("/promo.mp4"));
    m_Player->Prepare();
    Engine::Web::WebRequests::WaitForWorker(10.0);
    EXPECT_TRUE(m_Events.empty()) << "events arrive in a frame, not inside Prepare";
    FinishPreparing();
    ASSERT_EQ(m_Events, std::vector<std::string>{"prepared"});
    EXPECT_TRUE(m_Player->IsPrepared());

    Engine::Texture2D* target = Engine::Texture2D::Create(16, 16, "Target");
    m_Player->SetTargetTexture(target);
    m_Player->Play();
    EXPECT_TRUE(m_Player->IsPlaying());
    EXPECT_EQ(m_Player->GetTargetTexture(), target);
    m_Player->Stop();
    EXPECT_FALSE(m_Player->IsPlaying());
}

TEST_F(VideoPlayerTest, AFailingOrStalledLinkRaisesTheErrorWithItsText)
{
    // Half a second keeps the stalled link quick to fail.
    Engine::Web::WebRequests::SetTimeout(0.5);
    m_Server.Fail("/gone.mp4", 404);
    m_Server.Hang("/stalled.mp4");
    const std::pair<const char*, const char*> cases[] = {{"/gone.mp4", "404"}, {"/stalled.mp4", "timed out"}};
    for (const auto& [path, text] : cases)
    {
        // Without this the second case would find the first one's error still listed, and
        // FinishPreparing would return without running a frame.
        m_Events.clear();
        m_Player->SetURL(m_Server.URL(path));
        m_Player->Prepare();
        FinishPreparing();
        ASSERT_EQ(m_Events.size(), 1u) << path;
        // rfind with position 0 can match only at the start, so this is a prefix test: a
        // "prepared" event fails here.
        EXPECT_EQ(m_Events[0].rfind("error: ", 0), 0u) << path << ": " << m_Events[0];
        EXPECT_NE(m_Events[0].find(text), std::string::npos) << path << ": " << m_Events[0];
        EXPECT_FALSE(m_Player->IsPrepared()) << path;
    }
}

TEST_F(VideoPlayerTest, AStopOrADestroyedPlayerDropsThePreparationUnderWay)
{
    m_Server.Serve("/promo.mp4", "video");
    m_Player->SetURL(m_Server.URL("/promo.mp4"));
    m_Player->Prepare();
    // Stop comes before any frame has run, so even a transfer that completes on the worker must
    // raise neither event in the frames that follow.
    m_Player->Stop();
    Engine::Web::WebRequests::WaitForWorker(10.0);
    Frame(3);
    EXPECT_TRUE(m_Events.empty());
    EXPECT_FALSE(m_Player->IsPrepared());

    // A destroyed player's stalled preparation is cancelled, not left to its timeout.
    m_Server.Hang("/stalled.mp4");
    m_Player->SetURL(m_Server.URL("/stalled.mp4"));
    m_Player->Prepare();
    Frame();
    EXPECT_EQ(Engine::Web::WebRequests::RunningCount(), 1);
    Engine::Destroy(m_Player->GetGameObject());
    Frame(2);
    // The worker gets time to let go of the cancelled transfer before the count is read.
    Engine::Web::WebRequests::WaitForWorker(5.0);
    EXPECT_EQ(Engine::Web::WebRequests::RunningCount(), 0);
    EXPECT_TRUE(m_Events.empty());
}
} // namespace
