#pragma once
// AssetBundleDownload: fetches an asset bundle by URL and content hash, off the main thread, through
// the engine's bundle cache in the writable data folder.
//
//   auto download = Engine::AssetBundleDownload::Get(url, hash);   // starts at once
//   co_await download;                                              // in a routine
//   if (download->GetResult() == Engine::AssetBundleDownload::Result::Success)
//       std::shared_ptr<Engine::AssetBundle> bundle = download->GetAssetBundle();
//
// URLs: "http://" and "https://" go to the network (libcurl); "file://<path>" and absolute paths are
// files of this device (the package's bundles). For a network URL the cache answers a (URL, hash) it
// holds without any network; a fetched bundle is stored there once it checks out.
//
// Checks: the bytes must hash to the given content hash (Hash128::OfContent) and be a readable
// archive, else the result is DataProcessingError and nothing is cached or loaded. A zero hash skips
// the check and the cache. The CRC argument is accepted for callers that pass one; 0 means none.
//
// Network: without reachability (Application::SetInternetReachability) a network URL that is not
// cached fails with ConnectionError. A transfer that receives nothing for the timeout (30 s of the
// engine's real time by default, settable) fails with ConnectionError "Request timeout". A run whose
// frames do not follow the real clock (fixed frames played as fast as they go) measures that silence
// on the device's clock instead (SetTimeoutOnDeviceClock), so a transfer still gets its real seconds.
//
// Threads: transfers run on one worker thread; progress and completion reach the operation on the main
// thread, in the module pass of a frame (after Update), so routines waiting on it resume in that frame.
// Code that drives frames by hand (tests, tools) may block with WaitForWorker until the worker has
// news instead of spinning. A background download (SetBackground: a prefetch nothing waits for yet)
// can be left out of that wait, so that frames never wait on it.

#include "Engine/AsyncOperation.h"
#include "Engine/Bundles/Hash128.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class AssetBundle;

namespace detail
{
struct DownloadJob;
class BundleModule;
} // namespace detail

class AssetBundleDownload final : public AsyncOperation
{
public:
    enum class Result
    {
        InProgress,
        Success,
        // No connection, a dropped connection, a timeout, or an unreadable local file.
        ConnectionError,
        // The server answered with an HTTP error status.
        ProtocolError,
        // The bytes arrived but are not the bundle asked for (hash mismatch, corrupt archive).
        DataProcessingError,
    };

    static std::shared_ptr<AssetBundleDownload> Get(std::string url, Hash128 hash, std::uint32_t crc = 0);

    ~AssetBundleDownload() override;

    const std::string& GetURL() const { return m_URL; }
    Hash128 GetHash() const { return m_Hash; }
    Result GetResult() const { return m_Result; }
    // Empty on success; else what went wrong ("HTTP/1.1 404 Not Found", "Request timeout", ...).
    const std::string& GetError() const { return m_Error; }
    // The HTTP status of a network fetch (0 for files and cache hits).
    long GetResponseCode() const { return m_ResponseCode; }
    // Received bytes over the announced size, 0 while the size is unknown; 1 once done.
    float GetDownloadProgress() const { return m_DownloadProgress; }
    std::uint64_t GetDownloadedBytes() const { return m_DownloadedBytes; }
    // Whether the bundle came from the engine cache.
    bool IsFromCache() const { return m_FromCache; }

    // The bundle, loaded on the first call after success; null otherwise (or when a bundle with the
    // same content is already loaded, with an error line).
    std::shared_ptr<AssetBundle> GetAssetBundle();

    // Stops the transfer: it completes now with ConnectionError "Request aborted".
    void Abort();
    // Marks the download as one nothing waits for yet (true), or as one something waits for (false,
    // the default). Only WaitForWorker and GetRunningCount mind it; the transfer runs the same.
    void SetBackground(bool background);
    bool IsBackground() const { return m_Background; }
    // Seconds of real time without news before the transfer fails; 0 for none.
    void SetTimeout(float seconds) { m_Timeout = seconds; }
    float GetTimeout() const { return m_Timeout; }
    // The timeout of downloads started from now on, for this runtime (30 s at its start).
    static void SetDefaultTimeout(float seconds);
    static float GetDefaultTimeout();

    // Whether the timeout of downloads started from now on counts the device's monotonic clock
    // rather than the engine's real time, for this runtime (off at its start).
    static void SetTimeoutOnDeviceClock(bool deviceClock);
    static bool IsTimeoutOnDeviceClock();

    // Blocks until the worker has progress or a completion that no frame has delivered yet, or until
    // the time has passed; true when there is news. Without includeBackground it returns at once
    // (false, unless news is waiting) while only background downloads are in flight.
    static bool WaitForWorker(double maxRealSeconds = 10.0, bool includeBackground = true);
    // Downloads in flight on the worker (the background ones only with includeBackground).
    static int GetRunningCount(bool includeBackground = true);

private:
    friend class detail::BundleModule;

    AssetBundleDownload() = default;
    void Finish(Result result, std::string error);

    std::string m_URL;
    Hash128 m_Hash;
    Result m_Result = Result::InProgress;
    std::string m_Error;
    long m_ResponseCode = 0;
    float m_DownloadProgress = 0.0f;
    std::uint64_t m_DownloadedBytes = 0;
    bool m_FromCache = false;
    float m_Timeout = 30.0f;
    bool m_TimeoutOnDeviceClock = false;
    double m_LastNewsTime = 0.0;
    bool m_Background = false;
    std::shared_ptr<detail::DownloadJob> m_Job;
    std::shared_ptr<AssetBundle> m_Bundle;
    bool m_BundleTaken = false;
};

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
const char* ToString(AssetBundleDownload::Result result);
} // namespace Engine
