/*
 * Runs a loopback HTTP server whose answers are looked up by path, and builds the zip, PNG and
 * hash data that tests feed it. One thread accepts connections and starts a worker for each; the
 * worker reads one request, copies the matching route and plays out its mode. Routes, request
 * counts, the socket list and the stop flag are shared under one mutex, and a condition variable
 * wakes workers that wait for a release or for shutdown. Routes may be set or changed while the
 * server runs, as the worker looks them up only after the request has arrived.
 */
#include "TestBundleServer.h"

#include "Engine/Bundles/Hash128.h"

#include <zip.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace BundleTests
{
namespace
{
// A send may take only part of the data, so this loops until all is gone. MSG_NOSIGNAL turns a
// write to a closed peer into an error return instead of a SIGPIPE that would end the test
// process; the error just ends the sending.
void SendAll(int socket, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

// The length is what the client is told to expect, which may be more than the worker goes on to
// send. A status such as 503 gets the reason "Error".
std::string Header(int status, std::size_t length)
{
    const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}
} // namespace

TestBundleServer::TestBundleServer()
{
    m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_Listen < 0)
        throw std::runtime_error("test server: no socket");
    int yes = 1;
    ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers in parallel test runs don't collide;
    // getsockname below reads back the port it chose.
    address.sin_port = 0;
    if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_Listen, 64) != 0)
        throw std::runtime_error("test server: cannot listen");
    socklen_t length = sizeof(address);
    ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    // Started last, once the socket listens and the port is known.
    m_Acceptor = std::thread([this] { Accept(); });
}

TestBundleServer::~TestBundleServer()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        // Only shut down here, not closed: this wakes a worker blocked in recv, and the worker
        // still owns the descriptor and closes it itself.
        for (int socket : m_Connections)
            ::shutdown(socket, SHUT_RDWR);
    }
    m_Changed.notify_all();
    ::shutdown(m_Listen, SHUT_RDWR);
    ::close(m_Listen);
    // The acceptor must be joined before the workers are collected, since until then it could
    // still add one.
    m_Acceptor.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_Mutex);
        // The threads are moved out so that they are joined without the lock, which each worker
        // needs in order to finish.
        workers.swap(m_Workers);
    }
    for (std::thread& worker : workers)
        worker.join();
}

std::string TestBundleServer::URL(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

// Replaces the whole route, so a path held and released earlier starts unreleased again. Request
// counts are kept.
void TestBundleServer::Set(const std::string& path, Route route)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Routes[path] = std::move(route);
    }
    m_Changed.notify_all();
}

void TestBundleServer::Serve(const std::string& path, std::string body)
{
    Set(path, {Mode::Serve, std::move(body), 200, 0, false});
}

void TestBundleServer::Fail(const std::string& path, int status)
{
    Set(path, {Mode::Fail, "", status, 0, false});
}

void TestBundleServer::Hang(const std::string& path)
{
    Set(path, {Mode::Hang, "", 200, 0, false});
}

void TestBundleServer::Drop(const std::string& path, std::string body, std::size_t sentBytes)
{
    Set(path, {Mode::Drop, std::move(body), 200, sentBytes, false});
}

void TestBundleServer::Reset(const std::string& path, std::string body, std::size_t sentBytes)
{
    Set(path, {Mode::Reset, std::move(body), 200, sentBytes, false});
}

void TestBundleServer::Hold(const std::string& path, std::string body, std::size_t sentBytes)
{
    Set(path, {Mode::Hold, std::move(body), 200, sentBytes, false});
}

// May come before the request does: the worker checks the flag before it sleeps, so an early
// release is not lost.
void TestBundleServer::Release(const std::string& path)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Routes[path].Released = true;
    }
    m_Changed.notify_all();
}

int TestBundleServer::RequestCount(const std::string& path)
{
    std::lock_guard lock(m_Mutex);
    // A path never asked for reads as 0. Requests are counted before they are answered, so a
    // hanging one is included.
    return m_Requests[path];
}

void TestBundleServer::Accept()
{
    for (;;)
    {
        const int socket = ::accept(m_Listen, nullptr, nullptr);
        // Taken after accept returns, so waiting for a client never blocks the others. A
        // connection is either listed before the destructor's sweep or sees m_Stopping here and is
        // closed.
        std::lock_guard lock(m_Mutex);
        if (socket < 0 || m_Stopping)
        {
            if (socket >= 0)
                ::close(socket);
            return;
        }
        m_Connections.push_back(socket);
        m_Workers.emplace_back([this, socket] { Answer(socket); });
    }
}

void TestBundleServer::Answer(int socket)
{
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos)
    {
        const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string path;
    // For "GET /b/x HTTP/1.1" the second space is at index 8, so 8 - 4 = 4 characters give "/b/x".
    // Other methods leave the path empty.
    if (request.rfind("GET ", 0) == 0)
        path = request.substr(4, request.find(' ', 4) - 4);

    std::unique_lock lock(m_Mutex);
    ++m_Requests[path];
    const auto found = m_Routes.find(path);
    // A copy, so the body can be sent without the lock even if a test replaces the route
    // meanwhile.
    const Route route = found != m_Routes.end() ? found->second : Route{Mode::Fail, "", 404, 0, false};
    if (route.How == Mode::Serve || route.How == Mode::Fail)
    {
        lock.unlock();
        const std::string head = Header(route.Status, route.Body.size());
        SendAll(socket, head.data(), head.size());
        SendAll(socket, route.Body.data(), route.Body.size());
    }
    else if (route.How == Mode::Hang)
    {
        m_Changed.wait(lock, [this] { return m_Stopping; });
        lock.unlock();
    }
    else
    {
        lock.unlock();
        const std::string head = Header(200, route.Body.size());
        SendAll(socket, head.data(), head.size());
        // With a 500-byte body and SentBytes 100, the header announces 500 and 100 follow. The
        // minimum keeps a larger SentBytes inside the body.
        const std::size_t first = std::min(route.SentBytes, route.Body.size());
        SendAll(socket, route.Body.data(), first);
        if (route.How == Mode::Reset)
        {
            // A zero linger makes the close a reset rather than an orderly end.
            const linger abort{1, 0};
            ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
            std::lock_guard done(m_Mutex);
            std::erase(m_Connections, socket);
            ::close(socket);
            // Leaves before the shutdown below, which would first send an orderly end of stream.
            return;
        }
        if (route.How == Mode::Hold)
        {
            lock.lock();
            // Reads the live route, not the copy, because Release sets the flag there.
            m_Changed.wait(lock, [&] { return m_Stopping || m_Routes[path].Released; });
            const bool send = !m_Stopping;
            lock.unlock();
            if (send)
                SendAll(socket, route.Body.data() + first, route.Body.size() - first);
        }
    }
    ::shutdown(socket, SHUT_WR);
    // Lets the client read to the end before the socket goes.
    while (::recv(socket, buffer, sizeof(buffer), 0) > 0)
    {
    }
    // Erased and closed under one lock, so the destructor never shuts down a descriptor number
    // that has since been reused.
    std::lock_guard done(m_Mutex);
    std::erase(m_Connections, socket);
    ::close(socket);
}

std::string MakeBundle(const std::vector<std::pair<std::string, std::string>>& members)
{
    if (members.empty())
        return std::string("PK\x05\x06", 4) + std::string(18, '\0'); // libzip writes nothing for no members
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("cannot make a zip");
    // zip_close gives up the archive's reference to the buffer. This extra one keeps the finished
    // bytes readable, and zip_source_free below drops it.
    zip_source_keep(buffer);
    for (const auto& [path, bytes] : members)
    {
        // The final 0 leaves the bytes owned by the caller. They are read only in zip_close, so
        // members must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // With ZIP_FL_OVERWRITE a repeated path replaces the earlier entry instead of failing.
        const zip_int64_t index =
            zip_file_add(archive, path.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("cannot add " + path);
        // A fixed time keeps the time of the run out of the archive, and so out of its content
        // hash.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 0, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write the zip");
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string out(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

std::string MakePng(int width, int height)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Big-endian, as PNG wants: a width of 300 becomes 00 00 01 2C.
    for (int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((value >> shift) & 0xFF);
    // The explicit length keeps the zero bytes, at which a plain literal would be cut. The 13
    // bytes announced above are 8 of size and these 5.
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');
    return png;
}

std::string HashText(const std::string& bytes)
{
    return Engine::Hash128::OfContent(bytes).ToString();
}
} // namespace BundleTests
