#pragma once
// Test support for asset bundles: a small HTTP server on 127.0.0.1 (an ephemeral port) that serves
// bundles and can misbehave on purpose, and a maker of bundle archives.
//
//   BundleTests::TestBundleServer server;
//   server.Serve("/b/" + hash, bytes);               // 200 with the bytes
//   server.Fail("/b/missing", 404);                  // an HTTP error status
//   server.Hang("/b/slowpoke");                      // reads the request, never answers
//   server.Drop("/b/cut", bytes, 100);               // announces all, sends 100 bytes, hangs up
//   server.Reset("/b/reset", bytes, 100);            // the same, then resets the connection
//   server.Hold("/b/half", bytes, bytes.size() / 2); // sends half, then waits for Release
//   server.Release("/b/half");
//   server.RequestCount("/b/" + hash);               // GETs seen for the path
//   std::string zip = BundleTests::MakeBundle({{"Assets/A.asset", R"({"type": ...})"}});
//
// Each connection is served on a thread of its own, so a hanging route never blocks another. The
// destructor hangs up every connection and joins every thread.

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace BundleTests
{
class TestBundleServer
{
public:
    TestBundleServer();
    ~TestBundleServer();
    TestBundleServer(const TestBundleServer&) = delete;
    TestBundleServer& operator=(const TestBundleServer&) = delete;

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string URL(const std::string& path) const;

    void Serve(const std::string& path, std::string body);
    void Fail(const std::string& path, int status);
    void Hang(const std::string& path);
    void Drop(const std::string& path, std::string body, std::size_t sentBytes);
    void Reset(const std::string& path, std::string body, std::size_t sentBytes);
    void Hold(const std::string& path, std::string body, std::size_t sentBytes);
    void Release(const std::string& path);
    int RequestCount(const std::string& path);

private:
    enum class Mode
    {
        Serve,
        Fail,
        Hang,
        Drop,
        Reset,
        Hold,
    };
    struct Route
    {
        Mode How = Mode::Serve;
        std::string Body;
        int Status = 200;
        std::size_t SentBytes = 0;
        bool Released = false;
    };

    void Accept();
    void Answer(int socket);
    void Set(const std::string& path, Route route);

    int m_Listen = -1;
    int m_Port = 0;
    bool m_Stopping = false;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::map<std::string, Route> m_Routes;
    std::map<std::string, int> m_Requests;
    std::vector<int> m_Connections;
    std::vector<std::thread> m_Workers;
    std::thread m_Acceptor;
};

// A zip archive of these members (path, bytes), deflated, in the given order.
std::string MakeBundle(const std::vector<std::pair<std::string, std::string>>& members);
// A minimal PNG header of this size (enough for the engine to read a texture from).
std::string MakePng(int width, int height);
// The content hash text of these bytes.
std::string HashText(const std::string& bytes);
} // namespace BundleTests
