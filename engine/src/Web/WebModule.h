#pragma once
// WebModule: the per-runtime state of web requests: their settings, their origin routes and the
// worker threads of the transfers under way. Its destructor cancels every transfer and joins its
// thread. Engine-internal.

#include "Engine/RuntimeModule.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Engine::Web::detail
{
struct FetchJob
{
    // Set before the transfer starts; read-only afterwards.
    std::string URL;
    bool KeepBody = true;
    std::size_t MaxBody = 0;
    long TimeoutMs = 0;

    std::atomic<bool> Cancelled{false};
    std::atomic<bool> Done{false};
    // Written by the worker before Done is set.
    bool NetworkError = false;
    long Status = 0;
    std::string StatusLine;
    std::string Body;
    std::string Error;
};

class WebModule final : public RuntimeModule
{
public:
    ~WebModule() override;
    static WebModule& Get();
    static WebModule* Find();

    // Starts the GET on a worker thread (the link routed first).
    std::shared_ptr<FetchJob> Start(const std::string& url, bool keepBody);
    void Cancel(const std::shared_ptr<FetchJob>& job);

    double Timeout = 30.0;
    std::size_t MaxBody = 16u * 1024u * 1024u;
    std::vector<std::pair<std::string, std::string>> Routes;

    int RunningCount();
    bool WaitForWorker(double maxRealSeconds);

protected:
    void OnEndOfFrame() override;

private:
    struct Worker
    {
        std::shared_ptr<FetchJob> Job;
        std::thread Thread;
    };
    void Run(FetchJob& job);

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Running = 0;
    std::vector<Worker> m_Workers;
};
} // namespace Engine::Web::detail
