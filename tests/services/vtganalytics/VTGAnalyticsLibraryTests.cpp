// The analytics library "vtganalytics" on its own: its queue in the data folder and its posts to a
// loopback collector of the test, with the post clock advanced by hand.

#include "vtganalytics/Corvid.h"
#include "vtganalytics/TestControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A collector on 127.0.0.1 that answers each POST with the next scripted status (200 once the script
// runs out), or never answers while hanging. It keeps the body of every request it answered.
class LoopbackCollector
{
public:
    // Port 0 lets the system pick a free port, and getsockname reads the choice back for
    // Address(). The thread starts last because Serve() needs the listening socket.
    LoopbackCollector()
    {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        const int yes = 1;
        ::setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_Socket, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    // The order matters: m_Stop is set first, then shutdown wakes an accept that is blocked in
    // Serve(), whose negative result ends the loop. The join comes before the members go away,
    // since the thread uses them until it returns.
    ~LoopbackCollector()
    {
        m_Stop = true;
        ::shutdown(m_Socket, SHUT_RDWR);
        ::close(m_Socket);
        m_Thread.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    // Replaces whatever is left of an earlier script rather than adding to it.
    void Answer(std::vector<int> statuses)
    {
        std::lock_guard lock(m_Lock);
        m_Script.assign(statuses.begin(), statuses.end());
    }
    void Hang(bool hang) { m_Hang = hang; }
    // The bodies of the event posts, parsed, in the order they came.
    std::vector<nlohmann::json> EventPosts()
    {
        std::lock_guard lock(m_Lock);
        std::vector<nlohmann::json> posts;
        for (const auto& [path, body] : m_Requests)
            if (path == "/v1/events")
                posts.push_back(nlohmann::json::parse(body));
        return posts;
    }

private:
    void Serve()
    {
        while (!m_Stop)
        {
            // Connections are handled one after another on this thread, so m_Requests holds the
            // bodies in the order they were handled.
            const int connection = ::accept(m_Socket, nullptr, nullptr);
            if (connection < 0)
                return;
            Handle(connection);
            ::close(connection);
        }
    }
    // Reads one whole request, then picks a status and answers. If the peer closes or the read
    // fails before the request is complete, it returns without an answer, without using up a
    // scripted status and without keeping anything.
    void Handle(int connection)
    {
        std::string request;
        char chunk[4096];
        std::size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos)
        {
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0)
                return;
            request.append(chunk, static_cast<std::size_t>(got));
            // Searches all the bytes read so far, not just the new chunk, so a blank line split
            // between two reads is still found.
            headerEnd = request.find("\r\n\r\n");
        }
        // Stays 0 when the header is absent, which makes the body empty. A match beyond headerEnd
        // belongs to the body and is ignored. The 16 below is the length of "Content-Length: ",
        // and stoul stops at the line end after the digits.
        std::size_t contentLength = 0;
        const std::size_t lengthAt = request.find("Content-Length: ");
        if (lengthAt != std::string::npos && lengthAt < headerEnd)
            contentLength = std::stoul(request.substr(lengthAt + 16));
        // The first reads may already hold part of the body. With headerEnd at 120 and a length of
        // 50, reading goes on until 174 bytes are there, the 4 being the blank line's "\r\n\r\n".
        while (request.size() < headerEnd + 4 + contentLength)
        {
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0)
                return;
            request.append(chunk, static_cast<std::size_t>(got));
        }
        // Checked once per request, after it has been read in full. Hang(false) therefore affects
        // later requests, while one already held here ends when its client closes. A held request
        // uses no scripted status and is not kept.
        if (m_Hang)
        {
            // Keeps the connection open without a word until the client gives up.
            while (::recv(connection, chunk, sizeof chunk, 0) > 0)
            {
            }
            return;
        }
        // For "POST /v1/events HTTP/1.1" the first space is at 4, so the path starts at 5 and runs
        // 10 characters to the space at 15.
        const std::size_t pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        int status = 200;
        {
            // Each request that gets this far takes one status from the script, whatever its path.
            std::lock_guard lock(m_Lock);
            if (!m_Script.empty())
            {
                status = m_Script.front();
                m_Script.pop_front();
            }
            // Just the 2xx answers leave a record: 503 / 100 is 5, so a refused body never shows
            // up in EventPosts(). The record is made before the answer is sent, so a client that
            // has its answer can rely on the body being there.
            if (status / 100 == 2)
                m_Requests.emplace_back(path, request.substr(headerEnd + 4, contentLength));
        }
        // The length of 2 is that of the "{}" body, and "Connection: close" matches Serve(), which
        // closes after one request. MSG_NOSIGNAL keeps a client that has already gone from ending
        // the test process with SIGPIPE.
        const std::string answer =
            "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    int m_Socket = -1;
    int m_Port = 0;
    // Both flags are set by the test's thread and read by the serving thread without m_Lock, hence
    // atomic.
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Hang{false};
    std::thread m_Thread;
    // Guards m_Script and m_Requests, which the test's thread and the serving thread share.
    std::mutex m_Lock;
    std::deque<int> m_Script;
    // Path and body of each request answered with a 2xx status.
    std::vector<std::pair<std::string, std::string>> m_Requests;
};

class VTGAnalyticsLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders. Leftovers are removed so that each test starts with an empty queue.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("vtganalytics-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
        VTGAnalyticsTest_SetDataFolder(m_Folder.c_str());
    }
    // The library is shut down before its folder is deleted. A collector local to the test body is
    // already destroyed by now.
    void TearDown() override
    {
        VTGAnalyticsTest_Shutdown();
        VTGAnalyticsTest_SetDataFolder(nullptr);
        std::filesystem::remove_all(m_Folder);
    }

    // A start as the game makes it, with the post clock in the test's hands.
    void Start(const char* collector, std::uint32_t batchSize, double postPeriod = 10.0)
    {
        VTGAnalyticsTest_SetManualClock(1);
        VTGAnalyticsTest_SetCollector(collector);
        corvid_init("marquee-test", "test-key", "analytics.localhost", 0x20003, 0x10100, postPeriod, 30.0,
                    batchSize, 0, 0, 0);
    }
    // Static, so that threads can call it without the fixture. Instances count from "bar0" again
    // on each call, so two calls produce events with equal instances.
    static void Record(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const std::uint64_t handle =
                corvid_newEvent("StationUpgraded", ("bar" + std::to_string(i)).c_str(), 1);
            corvid_addEventIntParameter(handle, "level", i);
            corvid_recordEvent(handle);
        }
    }
    static nlohmann::json Queue() { return nlohmann::json::parse(VTGAnalyticsTest_GetRecords())["queue"]; }
    // The instances of the events of each post, in order.
    static std::vector<std::vector<std::string>> Batches(const std::vector<nlohmann::json>& posts)
    {
        std::vector<std::vector<std::string>> batches;
        for (const nlohmann::json& post : posts)
        {
            // Added before the events are read, so a post without events would still show up as an
            // empty batch.
            batches.emplace_back();
            for (const nlohmann::json& event : post["events"])
                batches.back().push_back(event["instance"].get<std::string>());
        }
        return batches;
    }

    std::filesystem::path m_Folder;
};

TEST_F(VTGAnalyticsLibraryTest, EventsArePostedInBatchesOfTheBatchSizeOncePerPeriod)
{
    LoopbackCollector collector;
    Start(collector.Address().c_str(), 3);
    Record(7);
    // 9.5 and the later 0.5 add up to exactly the period of 10. Seven events at a batch size of 3
    // then make posts of 3, 3 and 1. The checks read the collector straight after the call, so
    // they rely on the posts being finished when AdvanceClock returns.
    VTGAnalyticsTest_AdvanceClock(9.5);
    EXPECT_TRUE(collector.EventPosts().empty()) << "nothing is posted before the period is over";
    EXPECT_EQ(Queue()["stored"], 7);

    VTGAnalyticsTest_AdvanceClock(0.5);
    EXPECT_EQ(Batches(collector.EventPosts()),
              (std::vector<std::vector<std::string>>{
                  {"bar0", "bar1", "bar2"}, {"bar3", "bar4", "bar5"}, {"bar6"}}));
    EXPECT_EQ(Queue()["sent"], 7);
    EXPECT_EQ(VTGAnalyticsTest_PostedCount(), 7);

    // Recorded after the post: they wait for the next period.
    Record(2);
    VTGAnalyticsTest_AdvanceClock(5.0);
    EXPECT_EQ(collector.EventPosts().size(), 3u);
    VTGAnalyticsTest_AdvanceClock(5.0);
    // An assert, because the next line indexes the fourth post.
    ASSERT_EQ(collector.EventPosts().size(), 4u);
    EXPECT_EQ(collector.EventPosts()[3]["events"].size(), 2u);
}

TEST_F(VTGAnalyticsLibraryTest, ARefusedPostKeepsItsEventsAndTheNextPeriodSendsThem)
{
    LoopbackCollector collector;
    // One refusal; with the script then empty, the retry gets 200.
    collector.Answer({503});
    Start(collector.Address().c_str(), 10);
    Record(4);
    VTGAnalyticsTest_AdvanceClock(10.0);
    EXPECT_TRUE(collector.EventPosts().empty());
    EXPECT_EQ(Queue()["sent"], 0);
    EXPECT_EQ(Queue()["stored"], 4);
    // The library's own list of posts also shows the failed attempt, which the collector does not
    // keep.
    const nlohmann::json posts = nlohmann::json::parse(VTGAnalyticsTest_GetRecords())["posts"];
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts[0]["status"], 503);
    EXPECT_FALSE(posts[0]["ok"]);

    VTGAnalyticsTest_AdvanceClock(10.0);
    ASSERT_EQ(collector.EventPosts().size(), 1u);
    EXPECT_EQ(Batches(collector.EventPosts())[0], (std::vector<std::string>{"bar0", "bar1", "bar2", "bar3"}));
    EXPECT_EQ(Queue()["sent"], 4);
}

TEST_F(VTGAnalyticsLibraryTest, ACollectorThatNeverAnswersLeavesTheEventsQueued)
{
    LoopbackCollector collector;
    collector.Hang(true);
    // Keeps the wait short: the held connection ends when the client gives up.
    VTGAnalyticsTest_SetPostTimeout(0.2);
    Start(collector.Address().c_str(), 10);
    Record(2);
    VTGAnalyticsTest_AdvanceClock(10.0);
    EXPECT_EQ(Queue()["sent"], 0);
    EXPECT_EQ(Queue()["stored"], 2);
    // Recording goes on while the collector is silent.
    Record(1);
    collector.Hang(false);
    VTGAnalyticsTest_AdvanceClock(10.0);
    // The two events held back by the timeout plus the one recorded since.
    EXPECT_EQ(Queue()["sent"], 3);
}

TEST_F(VTGAnalyticsLibraryTest, QueuedEventsSurviveARestartAndArePostedAfterIt)
{
    // A plain run: no collector address, so the events are only stored.
    Start(nullptr, 10);
    Record(3);
    // Six periods' worth of time, and the three events are still stored.
    VTGAnalyticsTest_AdvanceClock(60.0);
    EXPECT_EQ(Queue()["stored"], 3);
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "analytics" / "corvid.db"));
    VTGAnalyticsTest_Shutdown();

    LoopbackCollector collector;
    Start(collector.Address().c_str(), 10);
    // Nothing has been recorded since the restart, so these three can come only from the folder,
    // which both starts share.
    EXPECT_EQ(Queue()["stored"], 3) << "the queue is read back from the data folder";
    VTGAnalyticsTest_AdvanceClock(10.0);
    ASSERT_EQ(collector.EventPosts().size(), 1u);
    EXPECT_EQ(Batches(collector.EventPosts())[0], (std::vector<std::string>{"bar0", "bar1", "bar2"}));
}

TEST_F(VTGAnalyticsLibraryTest, AnEventIsRecordedOnceAndASecondRecordIsAWarning)
{
    Start(nullptr, 10);
    const std::uint64_t handle = corvid_newEvent("DeviceInfo", "None", 1);
    corvid_recordEvent(handle);
    EXPECT_FALSE(corvid_warningOccurred());
    corvid_recordEvent(handle);
    EXPECT_EQ(VTGAnalyticsTest_RecordedCount(), 1);
    ASSERT_TRUE(corvid_warningOccurred());
    std::uint8_t buffer[512] = {};
    corvid_getLastWarning(buffer, sizeof buffer);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(buffer)).find("already recorded"), std::string::npos);
    // The getLastWarning call above is what cleared it.
    EXPECT_FALSE(corvid_warningOccurred()) << "a read warning is no longer pending";
}

TEST_F(VTGAnalyticsLibraryTest, RecordingFromManyThreadsKeepsEveryEventOnce)
{
    Start(nullptr, 10);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] { Record(50); });
    for (std::thread& thread : threads)
        thread.join();
    VTGAnalyticsTest_Flush();
    // Four threads of 50 events each. Every thread uses the same instances, "bar0" to "bar49", so
    // the total also shows that events with equal instances are not merged.
    EXPECT_EQ(VTGAnalyticsTest_RecordedCount(), 200);
    EXPECT_EQ(Queue()["stored"], 200);
}
} // namespace
