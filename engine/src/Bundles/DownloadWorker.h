#pragma once
// DownloadWorker: the one thread that fetches bundles (libcurl's multi interface for the network,
// plain reads for files and cache entries), checks them against their content hash, opens their
// archive and stores network fetches in the cache. Engine-internal.

#include "BundleArchive.h"
#include "Engine/Bundles/AssetBundleDownload.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::detail
{
struct DownloadJob
{
    // Set before submission; read-only afterwards.
    std::string URL;
    // A file of this device, or the cache entry to try before the network.
    std::string FilePath;
    bool Network = false;
    // For a network job: the cache entry to write, and whether FilePath is that entry.
    std::string CacheFile;
    bool TryCacheFirst = false;
    Hash128 Hash;
    AssetBundle::UnpackLimits Limits;

    // Guarded by the worker's mutex.
    // A transfer nothing waits for yet (a prefetch); WaitForNews may leave it out.
    bool Background = false;
    // From Submit until the worker is done with the job (finished, failed or cancelled).
    bool InFlight = false;
    std::uint64_t Received = 0;
    std::uint64_t Total = 0;
    bool Done = false;
    bool Cancelled = false;
    AssetBundleDownload::Result Result = AssetBundleDownload::Result::InProgress;
    std::string Error;
    long ResponseCode = 0;
    bool FromCache = false;
    std::shared_ptr<const BundleArchive> Archive;
};

class DownloadWorker
{
public:
    DownloadWorker();
    ~DownloadWorker();
    DownloadWorker(const DownloadWorker&) = delete;
    DownloadWorker& operator=(const DownloadWorker&) = delete;

    void Submit(std::shared_ptr<DownloadJob> job);
    // The job ends unfinished; the worker drops it at once.
    void Cancel(const std::shared_ptr<DownloadJob>& job);
    void SetBackground(const std::shared_ptr<DownloadJob>& job, bool background);
    // Jobs submitted and not done with, background ones only when asked for.
    int RunningCount(bool includeBackground);

    std::mutex& Mutex() { return m_Mutex; }
    std::uint64_t NewsCount();
    // Blocks until the news count passes `seen` or the time has passed; false at once when no job
    // (without includeBackground: no foreground job) is running and nothing is undelivered.
    bool WaitForNews(std::uint64_t seen, double maxRealSeconds, bool includeBackground);

private:
    struct Transfer;

    void Run();
    void StartTransfers(std::vector<std::shared_ptr<DownloadJob>>& incoming);
    // Reads a file job (or a cache entry); false when a network job must go on to the network.
    bool ReadFileJob(DownloadJob& job);
    void FinishTransfer(Transfer& transfer, int curlCode);
    void Complete(DownloadJob& job, AssetBundleDownload::Result result, std::string error,
                  std::shared_ptr<const BundleArchive> archive);
    void Notify();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::uint64_t m_News = 0;
    int m_Running = 0;
    int m_RunningBackground = 0;
    bool m_Stop = false;
    std::deque<std::shared_ptr<DownloadJob>> m_Incoming;
    void* m_Multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_Transfers;
    std::thread m_Thread;
};
} // namespace Engine::detail
