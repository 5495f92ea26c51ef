// Bundles fetched by URL and content hash from a test server and from files: the cache, every failure
// a server or a file can give, progress, timeouts and routines that wait on a download.

#include "EngineTestSupport.h"
#include "support/TestBundleServer.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Bundles/Caching.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

using namespace EngineTests;
using BundleTests::HashText;
using BundleTests::MakeBundle;
using Result = Engine::AssetBundleDownload::Result;

namespace
{
// A minimal asset whose single string lets a test read back what went in, after the trip through
// archive, transfer and loading.
class Payload : public Engine::DataAsset
{
public:
    std::string m_Text;
};

// Gives the hash a download is asked for. A test that wants a mismatch passes other content here
// than the server or file delivers.
Engine::Hash128 HashOf(const std::string& bytes)
{
    return Engine::Hash128::OfContent(bytes);
}

class DownloadTest : public EngineTest
{
protected:
    // The type and field names registered here must equal those in the JSON that Bundle writes, or
    // loading could not map the text to m_Text.
    void SetUp() override
    {
        EngineTest::SetUp();
        Engine::ComponentRegistry::RegisterAsset<Payload>("Payload").Field("m_Text", &Payload::m_Text);
    }

    // The text is pasted into the JSON without escaping, so callers must pass plain characters: a
    // quote or a backslash would break the asset. Different texts give different bytes, and so
    // different hashes and cache entries.
    static std::string Bundle(const std::string& text)
    {
        return MakeBundle(
            {{"Assets/Payload.asset", R"({"type": "Payload", "fields": {"m_Text": ")" + text + R"("}})"}});
    }

    // Frames until the operation is done, blocking on the worker between frames instead of spinning.
    bool Finish(const std::shared_ptr<Engine::AssetBundleDownload>& download, int maxFrames = 200)
    {
        // A download becomes done in a frame, not while the worker runs, so every round needs both
        // the wait and the Frame. The bound turns a download that never ends into a false return
        // that the caller's ASSERT reports.
        for (int i = 0; i < maxFrames && !download->IsDone(); ++i)
        {
            Engine::AssetBundleDownload::WaitForWorker(10.0);
            Frame();
        }
        return download->IsDone();
    }

    // The test framework builds a new fixture for each test, so request counts start from zero and
    // two tests can both use a path such as /hang.
    BundleTests::TestBundleServer m_Server;
};

TEST_F(DownloadTest, AFetchedBundleIsCheckedCachedAndThenServedWithoutTheNetwork)
{
    const std::string bytes = Bundle("hello");
    const std::string path = "/bundles/" + HashText(bytes);
    m_Server.Serve(path, bytes);
    const std::string url = m_Server.URL(path);
    // Checked before the first fetch, so that the cached state seen later can only come from this
    // download.
    EXPECT_FALSE(Engine::Caching::IsVersionCached(url, HashOf(bytes)));

    auto download = Engine::AssetBundleDownload::Get(url, HashOf(bytes));
    EXPECT_FALSE(download->IsDone()) << "a download never completes inside Get";
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(download->GetResult(), Result::Success) << download->GetError();
    EXPECT_EQ(download->GetResponseCode(), 200);
    EXPECT_FALSE(download->IsFromCache());
    EXPECT_EQ(download->GetDownloadProgress(), 1.0f);
    std::shared_ptr<Engine::AssetBundle> bundle = download->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetHash(), HashOf(bytes));
    EXPECT_EQ(bundle->LoadAsset<Payload>("Assets/Payload.asset")->m_Text, "hello");
    EXPECT_EQ(download->GetAssetBundle(), bundle) << "the content is taken once and kept";
    EXPECT_TRUE(Engine::Caching::IsVersionCached(url, HashOf(bytes)));
    EXPECT_TRUE(std::filesystem::is_regular_file(Engine::Caching::GetCachedFilePath(url, HashOf(bytes))));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // cache path begins with the persistent data path.
    EXPECT_EQ(Engine::Caching::GetCachePath().rfind(Engine::Application::GetPersistentDataPath(), 0), 0u);
    // Content that is still loaded cannot be loaded a second time, so the first bundle has to go
    // before the cached copy is taken below.
    bundle->Unload(true);

    // With the network reported as gone, the second download can succeed only from the cache; the
    // request count of 1 confirms it.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto again = Engine::AssetBundleDownload::Get(url, HashOf(bytes));
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(again->GetResult(), Result::Success) << again->GetError();
    EXPECT_TRUE(again->IsFromCache());
    EXPECT_EQ(m_Server.RequestCount(path), 1) << "a cached version needs no request";
    ASSERT_NE(again->GetAssetBundle(), nullptr);

    EXPECT_TRUE(Engine::Caching::ClearCache());
    EXPECT_FALSE(Engine::Caching::IsVersionCached(url, HashOf(bytes)));
}

TEST_F(DownloadTest, EveryFailureEndsTheDownloadWithItsResultAndCachesNothing)
{
    const std::string bytes = Bundle("real");
    // Losing its last 30 bytes makes the archive unloadable. Below it is requested by the hash of
    // these shortened bytes, so it passes the hash check and fails only when it is opened.
    const std::string corrupt = bytes.substr(0, bytes.size() - 30);
    m_Server.Fail("/missing", 404);
    m_Server.Fail("/broken", 500);
    // A well-formed bundle with other content than the requested hash stands for, so the hash
    // comparison alone must reject it.
    m_Server.Serve("/wrong", Bundle("forged"));
    // Only a third of the body arrives here and on the next path, but the connection ends
    // differently, and each ending has its own error text.
    m_Server.Drop("/cut", bytes, bytes.size() / 3);
    m_Server.Reset("/reset", bytes, bytes.size() / 3);
    m_Server.Serve("/truncated", corrupt);
    struct Case
    {
        // Printed with each failed expectation, since all the cases share the same lines of the
        // loop.
        const char* name;
        std::string url;
        Engine::Hash128 hash;
        Result result;
        // Only a part of the expected message, because the full text may hold details that vary,
        // such as the directory in front of a missing file.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not found", m_Server.URL("/missing"), HashOf(bytes), Result::ProtocolError,
         "HTTP/1.1 404 Not Found"},
        {"server error", m_Server.URL("/broken"), HashOf(bytes), Result::ProtocolError, "HTTP/1.1 500"},
        {"wrong bytes", m_Server.URL("/wrong"), HashOf(bytes), Result::DataProcessingError,
         "does not match its content hash"},
        {"body cut short", m_Server.URL("/cut"), HashOf(bytes), Result::ConnectionError,
         "The body was cut short: "},
        {"connection reset", m_Server.URL("/reset"), HashOf(bytes), Result::ConnectionError,
         "The connection was reset"},
        {"corrupt archive of the announced hash", m_Server.URL("/truncated"), HashOf(corrupt),
         Result::DataProcessingError, "cannot be loaded"},
        {"nobody listening", "http://127.0.0.1:1/none", HashOf(bytes), Result::ConnectionError,
         "Cannot connect to the server"},
        {"missing file", (m_Package.Path() / "AssetBundles" / "none").string(), HashOf(bytes),
         Result::ConnectionError, "/AssetBundles/none: No such file or directory"},
        {"relative path", "AssetBundles/none", HashOf(bytes), Result::ConnectionError, "Unsupported URL"},
    };
    // Each case runs to its end before the next starts, so a result belongs to one URL. The hash
    // in the cache check is the requested one, which is the key a wrongly stored body would have
    // been filed under.
    for (const Case& c : cases)
    {
        auto download = Engine::AssetBundleDownload::Get(c.url, c.hash);
        ASSERT_TRUE(Finish(download)) << c.name;
        EXPECT_EQ(download->GetResult(), c.result) << c.name << ": " << download->GetError();
        EXPECT_NE(download->GetError().find(c.error), std::string::npos)
            << c.name << ": " << download->GetError();
        EXPECT_EQ(download->GetAssetBundle(), nullptr) << c.name;
        EXPECT_FALSE(Engine::Caching::IsVersionCached(c.url, c.hash)) << c.name;
    }
    // Looks at the engine's own list after all the cases: a null from GetAssetBundle alone would
    // not show that a half-loaded bundle stayed registered.
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(DownloadTest, WithoutNetworkAnUncachedFetchFailsWithoutARequest)
{
    const std::string bytes = Bundle("offline");
    // The server could answer this path, so the failure below comes from the reachability setting
    // and not from a missing file.
    m_Server.Serve("/offline", bytes);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto download = Engine::AssetBundleDownload::Get(m_Server.URL("/offline"), HashOf(bytes));
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(download->GetResult(), Result::ConnectionError);
    EXPECT_EQ(m_Server.RequestCount("/offline"), 0);

    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The same URL and hash are asked for again with a new download; the earlier failure is not
    // remembered against them.
    auto carrier = Engine::AssetBundleDownload::Get(m_Server.URL("/offline"), HashOf(bytes));
    ASSERT_TRUE(Finish(carrier));
    EXPECT_EQ(carrier->GetResult(), Result::Success) << "a carrier network is a network";
}

TEST_F(DownloadTest, AServerThatHangsTimesOutOnTheEnginesClock)
{
    m_Server.Hang("/hang");
    // The hash is arbitrary, since no body ever arrives to be compared with it.
    auto download = Engine::AssetBundleDownload::Get(m_Server.URL("/hang"), HashOf("x"));
    EXPECT_EQ(download->GetTimeout(), 30.0f);
    // The limit is approached from both sides: at 29 seconds the download must still run, and at
    // 29 + 2 = 31 it is past its 30. The time is simulated, so the test does not sit through it.
    m_Runtime->AdvanceSeconds(29.0f);
    EXPECT_FALSE(download->IsDone());
    m_Runtime->AdvanceSeconds(2.0f);
    ASSERT_TRUE(download->IsDone());
    EXPECT_EQ(download->GetResult(), Result::ConnectionError);
    EXPECT_EQ(download->GetError(), "Request timeout");
}

// A run whose frames outrun the real clock counts a transfer's silence on the device's clock: game
// time passing does not end it, real time does.
TEST_F(DownloadTest, OnTheDeviceClockAHangingServerTimesOutInRealSecondsNotGameSeconds)
{
    m_Server.Hang("/hang");
    Engine::AssetBundleDownload::SetTimeoutOnDeviceClock(true);
    auto download = Engine::AssetBundleDownload::Get(m_Server.URL("/hang"), HashOf("x"));
    // Four times the 30 second timeout in game time, which would have ended the download in the
    // test above.
    m_Runtime->AdvanceSeconds(120.0f);
    EXPECT_FALSE(download->IsDone()) << "two minutes of game time in a moment of real time";
    download->Abort();

    // Set before Get, so that the next download starts with it. It is short because these are real
    // seconds that the test has to wait out.
    Engine::AssetBundleDownload::SetDefaultTimeout(0.05f);
    auto brief = Engine::AssetBundleDownload::Get(m_Server.URL("/hang"), HashOf("x"));
    // Finish would wait up to 10 seconds a round on a server that sends nothing. Waits of 0.01
    // seconds let frames run often enough to notice the 0.05 second timeout after about five
    // rounds.
    for (int i = 0; i < 100000 && !brief->IsDone(); ++i)
    {
        Engine::AssetBundleDownload::WaitForWorker(0.01);
        Frame();
    }
    ASSERT_TRUE(brief->IsDone());
    EXPECT_EQ(brief->GetError(), "Request timeout");
}

// A download marked as in the background runs as any other, but a wait that leaves the background
// out does not wait for it; once something waits for it, it is waited for again.
TEST_F(DownloadTest, ABackgroundDownloadIsLeftOutOfAWaitForForegroundTransfers)
{
    const std::string bytes = Bundle("later");
    m_Server.Hang("/prefetch");
    m_Server.Serve("/later", bytes);
    auto prefetch = Engine::AssetBundleDownload::Get(m_Server.URL("/prefetch"), HashOf(bytes));
    prefetch->SetBackground(true);
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(), 1);
    // Passing false leaves background downloads out of the count, as it does in the wait below.
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(false), 0);
    Frame();
    // The hanging server sends no news: a wait that counted the prefetch would last its whole minute.
    const auto waiting = std::chrono::steady_clock::now();
    EXPECT_FALSE(Engine::AssetBundleDownload::WaitForWorker(60.0, false));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - waiting).count(), 30.0)
        << "nothing to wait for but a background download: the wait returns at once";

    auto background = Engine::AssetBundleDownload::Get(m_Server.URL("/later"), HashOf(bytes));
    background->SetBackground(true);
    // Finish waits without the false argument, so background downloads count and it does block for
    // this one.
    ASSERT_TRUE(Finish(background)) << "a background download completes like any other";
    EXPECT_EQ(background->GetResult(), Result::Success) << background->GetError();
    // The one left is the prefetch, which still hangs.
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(), 1);

    prefetch->SetBackground(false);
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(false), 1) << "waited for again";
    // Abort ends the download for its owner at once, but the running count falls only after the
    // worker has let go of the transfer, hence the wait before the last check.
    prefetch->Abort();
    Engine::AssetBundleDownload::WaitForWorker(10.0); // until the worker has dropped it
    EXPECT_EQ(Engine::AssetBundleDownload::GetRunningCount(), 0);
}

TEST_F(DownloadTest, ProgressFollowsTheBytesAndAbortEndsAtOnce)
{
    const std::string bytes = Bundle(std::string(4000, 'x'));
    // Half is taken from the archive's real size, because 4000 equal letters may pack into far
    // fewer bytes.
    m_Server.Hold("/held", bytes, bytes.size() / 2);
    auto download = Engine::AssetBundleDownload::Get(m_Server.URL("/held"), HashOf(bytes));
    // Finish cannot be used while the server holds back the second half, so this loop stops as
    // soon as the first half has been counted.
    for (int i = 0; i < 200 && download->GetDownloadedBytes() < bytes.size() / 2; ++i)
    {
        Engine::AssetBundleDownload::WaitForWorker(10.0);
        Frame();
    }
    EXPECT_EQ(download->GetDownloadedBytes(), bytes.size() / 2);
    // The tolerance covers the rounding of an odd size: of 301 bytes the half is 150, which is a
    // progress of 0.498.
    EXPECT_NEAR(download->GetDownloadProgress(), 0.5f, 0.01f);
    EXPECT_NEAR(download->GetProgress(), 0.5f, 0.01f);
    EXPECT_FALSE(download->IsDone());
    m_Server.Release("/held");
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(download->GetResult(), Result::Success) << download->GetError();

    m_Server.Hang("/stuck");
    auto stuck = Engine::AssetBundleDownload::Get(m_Server.URL("/stuck"), HashOf(bytes));
    // No frame runs between Get and Abort, so the checks below show that an abort needs neither
    // the worker nor a frame to take effect.
    stuck->Abort();
    EXPECT_TRUE(stuck->IsDone());
    EXPECT_EQ(stuck->GetError(), "Request aborted");
}

TEST_F(DownloadTest, ADamagedCacheEntryIsFetchedAgain)
{
    const std::string bytes = Bundle("fresh");
    m_Server.Serve("/fresh", bytes);
    const std::string url = m_Server.URL("/fresh");
    // Fills the cache, so that there is an entry to damage.
    ASSERT_TRUE(Finish(Engine::AssetBundleDownload::Get(url, HashOf(bytes))));
    // The temporary stream closes at the end of this statement, so the six bytes are on disk
    // before the next Get looks at the entry.
    std::ofstream(Engine::Caching::GetCachedFilePath(url, HashOf(bytes)), std::ios::binary | std::ios::trunc)
        << "rotten";
    // Capturing starts before Get, so that the worker's warning cannot be missed.
    Engine::LogCapture log;
    auto download = Engine::AssetBundleDownload::Get(url, HashOf(bytes));
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(download->GetResult(), Result::Success) << download->GetError();
    EXPECT_FALSE(download->IsFromCache());
    // One request filled the cache and one replaced the damaged entry.
    EXPECT_EQ(m_Server.RequestCount("/fresh"), 2);
    Frame(); // lines of the worker are delivered in a frame
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "is damaged and is fetched again"));
}

// Files of the process may grow to this many bytes while it lives, as on a disk that is nearly full;
// a write past it fails instead of ending the process.
class FullDisk
{
public:
    // The limit holds for the whole process, so writes made on the download's worker thread meet
    // it too.
    explicit FullDisk(rlim_t bytes)
    {
        // By default this signal ends the process. With it ignored, a write past the limit returns
        // an error instead, so this must come before the limit is lowered.
        m_Signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_Before);
        rlimit limit = m_Before;
        // Only the soft limit of the copy is changed. The hard limit stays as it was, because a
        // process without privileges could not raise it again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        // Undone in reverse order: the limit is lifted while the signal is still ignored, so no
        // write can meet the default action in between.
        setrlimit(RLIMIT_FSIZE, &m_Before);
        std::signal(SIGXFSZ, m_Signal);
    }
    // A copy would restore the old limit a second time, while the original still counts on the
    // lowered one.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_Before{};
    // The handler that was in place before, as std::signal returned it, kept to be put back.
    void (*m_Signal)(int) = nullptr;
};

// A bundle the disk cannot hold is still served, from memory, and leaves nothing in the cache: no
// temporary file and no cut entry, whether the stream writes it at once (a large bundle) or only when
// it closes (a small one).
TEST_F(DownloadTest, ABundleTheDiskCannotHoldWholeIsServedAndNothingOfItIsCached)
{
    const std::string small = Bundle("small");
    std::string noise; // letters that do not deflate, so that the archive stays large
    // A fixed seed gives the same letters, and so the same hash, on each run. The unsigned product
    // wraps at 32 bits by definition: from seed 7 the first value is 3429651764, whose remainder
    // by 26 is 6, the letter g.
    for (std::uint32_t i = 0, seed = 7; i < 4000; ++i)
        noise += static_cast<char>('a' + (seed = seed * 1103515245u + 12345u) % 26);
    const std::string large = Bundle(noise);
    ASSERT_LT(small.size(), 1024u);
    // Random letters from 26 carry about 4.7 bits each, so 4000 of them need some 2350 bytes
    // however well they are packed. Fewer letters could drop below this bound and lose the large
    // case.
    ASSERT_GT(large.size(), 2048u);
    for (const std::string& bytes : {small, large})
    {
        const std::string path = "/full/" + HashText(bytes);
        m_Server.Serve(path, bytes);
        Engine::LogCapture log;
        std::shared_ptr<Engine::AssetBundleDownload> download;
        {
            // Finish runs inside this scope, so the attempt to store the bundle meets the limit.
            // The scope closes before the checks, which then run with the normal limit.
            FullDisk disk(64);
            download = Engine::AssetBundleDownload::Get(m_Server.URL(path), HashOf(bytes));
            ASSERT_TRUE(Finish(download));
        }
        EXPECT_EQ(download->GetResult(), Result::Success) << download->GetError();
        EXPECT_NE(download->GetAssetBundle(), nullptr);
        EXPECT_FALSE(Engine::Caching::IsVersionCached(m_Server.URL(path), HashOf(bytes)));
        // With an error code, a cache directory that does not exist gives an empty range instead
        // of an exception, and that also counts as nothing left behind.
        std::error_code error;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(Engine::Caching::GetCachePath(), error))
            EXPECT_TRUE(entry.is_directory()) << "left in the cache: " << entry.path();
        Frame(); // lines of the worker are delivered in a frame
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "could not be stored in the cache"));
        // Each round ends with no bundle loaded, so the second starts from the same state as the
        // first.
        Engine::AssetBundle::UnloadAllAssetBundles(true);
    }
}

TEST_F(DownloadTest, LocalFilesAreCheckedAgainstTheirHashToo)
{
    const std::string bytes = Bundle("local");
    const std::string hash = HashText(bytes);
    m_Package.Write("AssetBundles/" + hash, bytes);
    const std::string file = (m_Package.Path() / "AssetBundles" / hash).string();

    auto plain = Engine::AssetBundleDownload::Get(file, HashOf(bytes));
    // The same file in URL form; both spellings must lead to the same bytes.
    auto asURL = Engine::AssetBundleDownload::Get("file://" + file, HashOf(bytes));
    // An intact file asked for by a foreign hash: being local does not spare it the comparison.
    auto forged = Engine::AssetBundleDownload::Get(file, HashOf("other"));
    for (const auto& download : {plain, asURL, forged})
        ASSERT_TRUE(Finish(download));
    EXPECT_EQ(plain->GetResult(), Result::Success) << plain->GetError();
    EXPECT_EQ(asURL->GetResult(), Result::Success) << asURL->GetError();
    EXPECT_EQ(forged->GetResult(), Result::DataProcessingError);
    EXPECT_FALSE(Engine::Caching::IsVersionCached(file, HashOf(bytes))) << "files are read where they lie";
    // The order matters: taking this bundle loads the content, which is what makes the next take
    // fail. Both downloads still report Success, because that refusal comes only when the bundle
    // is taken.
    ASSERT_NE(plain->GetAssetBundle(), nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(asURL->GetAssetBundle(), nullptr) << "the same content cannot be loaded twice";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "already loaded"));
}

TEST_F(DownloadTest, ABundleMatchingItsHashIsStillRefusedPastTheUnpackLimits)
{
    // Three members each within the member limit, over the bundle's limit together; the limits in
    // force when the download was asked for hold, whatever is set after.
    const std::string bytes = MakeBundle({{"Assets/A.bin", std::string(40000, '\0')},
                                          {"Assets/B.bin", std::string(40000, '\0')},
                                          {"Assets/C.bin", std::string(40000, '\0')}});
    m_Server.Serve("/bomb", bytes);
    const std::string file = (m_Package.Path() / "bomb").string();
    m_Package.Write("bomb", bytes);
    // The first number is the limit for one member, the second for the whole bundle. Each member's
    // 40000 bytes fit in 50000, and the sum runs 40000, 80000, 120000, so the third one passes
    // 100000.
    Engine::AssetBundle::SetUnpackLimits({50000, 100000});
    auto fetched = Engine::AssetBundleDownload::Get(m_Server.URL("/bomb"), HashOf(bytes));
    auto local = Engine::AssetBundleDownload::Get(file, HashOf(bytes));
    // Raised after both Get calls but before any frame. If the limits were read only when the
    // archive is opened, 120000 bytes would fit and both downloads would succeed.
    Engine::AssetBundle::SetUnpackLimits({1000000, 1000000});
    for (const auto& download : {fetched, local})
    {
        ASSERT_TRUE(Finish(download));
        EXPECT_EQ(download->GetResult(), Result::DataProcessingError);
        // Compared in full, since the message must name the limit that was in force at Get and the
        // member that crossed it, the same for the server and the file.
        EXPECT_EQ(
            download->GetError(),
            "The asset bundle cannot be loaded: the archive unpacks past its limits: its members unpack to "
            "more than the 100000 bytes a bundle may hold (Assets/C.bin passes it)");
        EXPECT_EQ(download->GetAssetBundle(), nullptr);
    }
    EXPECT_FALSE(Engine::Caching::IsVersionCached(m_Server.URL("/bomb"), HashOf(bytes)))
        << "nothing is cached";
}

TEST_F(DownloadTest, ARoutineWaitsOnADownload)
{
    const std::string bytes = Bundle("routine");
    m_Server.Serve("/routine", bytes);
    Recorder* owner = MakeRecorder("Owner");
    std::string seen;
    auto download = Engine::AssetBundleDownload::Get(m_Server.URL("/routine"), HashOf(bytes));
    // The lambda captures nothing and takes its values as parameters: those are kept in the
    // coroutine's own frame, while captures would vanish with the temporary lambda at the end of
    // this statement. The string is passed by reference and must outlive the routine.
    owner->StartCoroutine(
        [](std::shared_ptr<Engine::AssetBundleDownload> d, std::string& out) -> Engine::Coroutine
        {
            co_await d;
            out = Engine::ToString(d->GetResult());
        }(download, seen));
    // Finish returns straight after the frame that completes the download and runs no further one,
    // so the check below fails if the routine resumes even one frame late.
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(seen, "Success") << "the routine resumes in the frame that delivers the result";
}
} // namespace
