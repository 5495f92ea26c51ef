// Images downloaded into textures from the test server: served, refused, not an image, stalled, cut.

#include "EngineTestSupport.h"
#include "support/TestBundleServer.h"

#include "Engine/Texture.h"
#include "Engine/Web/WebImageRequest.h"
#include "Engine/Web/WebRequests.h"

#include <memory>

using namespace EngineTests;
using Engine::Web::WebImageRequest;
using Result = WebImageRequest::Result;

namespace
{
// Downloads images from a local test server and checks the result, error text and texture that
// each request ends with. A request is started by Get, carried out on a worker and completed only
// in a later frame, so Finish alternates between waiting for the worker and running a frame. The
// result, error and texture are read once Finish has returned true. The last test instead replaces
// the runtime while its request is still open.
class WebImageRequestTest : public EngineTest
{
protected:
    // Frames until the request is done, blocking on the worker between frames.
    bool Finish(const std::shared_ptr<WebImageRequest>& request, int maxFrames = 200)
    {
        // The frame limit turns a request that never completes into a false return, which callers
        // assert on, rather than an endless loop. A request already done runs no frame.
        for (int i = 0; i < maxFrames && !request->IsDone(); ++i)
        {
            Engine::Web::WebRequests::WaitForWorker(10.0);
            Frame();
        }
        return request->IsDone();
    }

    BundleTests::TestBundleServer m_Server;
};

TEST_F(WebImageRequestTest, AServedPngBecomesATextureOfItsSizeOnALaterFrame)
{
    m_Server.Serve("/icon.png", BundleTests::MakePng(64, 32));
    auto request = WebImageRequest::Get(m_Server.URL("/icon.png"));
    // Even a transfer that ends at once is reported in a later frame, never inside Get.
    Engine::Web::WebRequests::WaitForWorker(10.0);
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(Finish(request));
    ASSERT_EQ(request->GetResult(), Result::Success) << request->GetError();
    EXPECT_EQ(request->GetError(), "");
    EXPECT_EQ(request->GetResponseCode(), 200);
    ASSERT_NE(request->GetTexture(), nullptr);
    EXPECT_EQ(request->GetTexture()->GetWidth(), 64);
    EXPECT_EQ(request->GetTexture()->GetHeight(), 32);
    // One Get must cost the server one fetch, however many frames passed before the request was
    // reported.
    EXPECT_EQ(m_Server.RequestCount("/icon.png"), 1);
}

// One way for a download to fail. ErrorText is a part of the message that must appear; an empty
// one sets no wording, since every string contains the empty string, and then only the check for a
// non-empty error counts.
struct FailureCase
{
    const char* Name;
    const char* Path;
    Result Expected;
    const char* ErrorText;
};

TEST_F(WebImageRequestTest, EveryFailureIsReportedWithItsTextAndNoTexture)
{
    Engine::Web::WebRequests::SetTimeout(0.5);
    m_Server.Fail("/missing.png", 404);
    m_Server.Fail("/broken.png", 500);
    // This link answers successfully, so the failure must come from decoding the body, which is
    // why it is expected as a data error and not a protocol error.
    m_Server.Serve("/page.png", "<html>not an image</html>");
    m_Server.Hang("/stalled.png");
    m_Server.Drop("/cut.png", BundleTests::MakePng(8, 8) + std::string(4000, 'x'), 30);
    const FailureCase cases[] = {
        {"404", "/missing.png", Result::ProtocolError, "404"},
        {"500", "/broken.png", Result::ProtocolError, "500"},
        {"not a PNG", "/page.png", Result::DataProcessingError, "Not a PNG image"},
        {"stalled", "/stalled.png", Result::ConnectionError, "timed out"},
        {"cut", "/cut.png", Result::ConnectionError, ""},
    };
    for (const FailureCase& c : cases)
    {
        auto request = WebImageRequest::Get(m_Server.URL(c.Path));
        ASSERT_TRUE(Finish(request)) << c.Name;
        EXPECT_EQ(request->GetResult(), c.Expected) << c.Name << ": " << request->GetError();
        EXPECT_NE(request->GetError(), "") << c.Name;
        EXPECT_NE(request->GetError().find(c.ErrorText), std::string::npos)
            << c.Name << ": " << request->GetError();
        EXPECT_EQ(request->GetTexture(), nullptr) << c.Name;
    }
}

TEST_F(WebImageRequestTest, ARoutedOriginIsFetchedFromItsTargetAndAnOversizedBodyIsAnError)
{
    m_Server.Serve("/cdn/icon.png", BundleTests::MakePng(16, 16));
    m_Server.Serve("/cdn/big.png", BundleTests::MakePng(16, 16) + std::string(5000, 'x'));
    // The routed origin is replaced by the server's address with /cdn, so a request for /icon.png
    // there reaches the server as /cdn/icon.png.
    Engine::Web::WebRequests::RouteOrigin("https://cdn.example.org", m_Server.URL("/cdn"));
    // The 5000 added bytes alone pass this limit. The plain 16 x 16 image has to fit within it, or
    // the routed request would fail too.
    Engine::Web::WebRequests::SetMaxBodyBytes(1000);

    auto routed = WebImageRequest::Get("https://cdn.example.org/icon.png");
    auto big = WebImageRequest::Get("https://cdn.example.org/big.png");
    ASSERT_TRUE(Finish(routed));
    ASSERT_TRUE(Finish(big));
    EXPECT_EQ(routed->GetResult(), Result::Success) << routed->GetError();
    EXPECT_EQ(big->GetResult(), Result::ConnectionError);
    EXPECT_NE(big->GetError().find("larger than 1000"), std::string::npos) << big->GetError();
}

TEST_F(WebImageRequestTest, ARuntimeEndingWhileATransferStallsCancelsItWithoutWaiting)
{
    m_Server.Hang("/stalled.png");
    auto request = WebImageRequest::Get(m_Server.URL("/stalled.png"));
    // A few frames get the transfer under way, so that there is something to cancel.
    Frame(3);
    EXPECT_EQ(Engine::Web::WebRequests::RunningCount(), 1);
    // The default timeout is 30 s; the runtime's end must not wait for it.
    const auto start = std::chrono::steady_clock::now();
    MakeRuntime();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The cancelled request is never marked done. The test's shared pointer keeps it readable
    // after its runtime has gone.
    EXPECT_FALSE(request->IsDone());
}
} // namespace
