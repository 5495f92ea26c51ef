#pragma once
// WebRequests: the settings every web request of the runtime shares (reset by a new Runtime), and a
// wait for tests.
//
//   Engine::Web::WebRequests::SetTimeout(0.5);   // real seconds for the whole transfer (30 by default)
//   Engine::Web::WebRequests::RouteOrigin("https://cdn.example.org", server.URL(""));
//   // "https://cdn.example.org/a.png" is then fetched from the local server's "/a.png"
//   Engine::Web::WebRequests::WaitForWorker(10.0); // until a transfer ends (or 10 s pass)
//
// Requests speak http and https only and follow no redirects; a body above MaxBodyBytes ends the
// transfer with an error.

#include <cstddef>
#include <string>

namespace Engine::Web
{
class WebRequests
{
public:
    static void SetTimeout(double realSeconds);
    static double GetTimeout();
    static void SetMaxBodyBytes(std::size_t bytes);
    static std::size_t GetMaxBodyBytes();
    // Requests whose link starts with `origin` go to `target` followed by the rest of the link.
    static void RouteOrigin(std::string origin, std::string target);
    // Transfers not yet ended.
    static int RunningCount();
    // Blocks until some transfer ends or the time passes; false at once when none is running.
    static bool WaitForWorker(double maxRealSeconds);
};
} // namespace Engine::Web
