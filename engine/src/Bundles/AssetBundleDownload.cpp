/*
 * Turns a URL into a job for the module's worker and follows it to one final result. Get builds
 * the job and adds a poll callback to the runtime's operation list; the callback hands the
 * download to BundleModule::Poll, which copies the job's state under the worker's mutex. Failures
 * known up front finish the download before a job is submitted. After success, GetAssetBundle
 * moves the archive out of the job and builds the bundle once.
 */
#include "Engine/Bundles/AssetBundleDownload.h"

#include "BundleModule.h"
#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/Bundles/Caching.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "RuntimeState.h"

#include <filesystem>

namespace Engine
{
namespace
{
bool IsNetworkURL(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The device path of a file URL ("file://<path>" or an absolute path), or empty.
std::string FilePathOf(const std::string& url)
{
    if (url.rfind("file://", 0) == 0)
        return url.substr(7);
    if (!url.empty() && url.front() == '/')
        return url;
    // A relative path such as "a.zip" ends here, and Get reports it as an unsupported URL.
    return {};
}
} // namespace

const char* ToString(AssetBundleDownload::Result result)
{
    switch (result)
    {
    case AssetBundleDownload::Result::InProgress:
        return "InProgress";
    case AssetBundleDownload::Result::Success:
        return "Success";
    case AssetBundleDownload::Result::ConnectionError:
        return "ConnectionError";
    case AssetBundleDownload::Result::ProtocolError:
        return "ProtocolError";
    case AssetBundleDownload::Result::DataProcessingError:
        return "DataProcessingError";
    }
    return "InProgress";
}

std::shared_ptr<AssetBundleDownload> AssetBundleDownload::Get(std::string url, Hash128 hash,
                                                              std::uint32_t crc)
{
    (void)crc;
    detail::RuntimeState& state = detail::CurrentState();
    detail::BundleModule& module = detail::BundleModule::Get();
    std::shared_ptr<AssetBundleDownload> download(new AssetBundleDownload());
    download->m_URL = url;
    download->m_Hash = hash;
    // Both timeout settings are copied, so a later change of the defaults applies to later
    // downloads and leaves this one alone.
    download->m_Timeout = module.DefaultTimeout();
    download->m_TimeoutOnDeviceClock = module.TimeoutOnDeviceClock();
    // The silence that Poll measures starts here, and must be read from the clock Poll will use.
    download->m_LastNewsTime = module.TimeoutClockNow(download->m_TimeoutOnDeviceClock);

    auto job = std::make_shared<detail::DownloadJob>();
    job->URL = url;
    job->Hash = hash;
    job->Limits = module.UnpackLimits();
    if (IsNetworkURL(url))
    {
        job->Network = true;
        if (hash.IsValid())
        {
            job->CacheFile = Caching::GetCachedFilePath(url, hash);
            // With the error code overload a file system error reads as "no such file" and leads
            // to the network instead of throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(job->CacheFile, error))
            {
                job->FilePath = job->CacheFile;
                job->TryCacheFirst = true;
            }
        }
        // A cached copy lets the download go ahead while the device is offline.
        if (!job->TryCacheFirst &&
            Application::GetInternetReachability() == NetworkReachability::NotReachable)
        {
            download->Finish(Result::ConnectionError,
                             "Cannot connect to destination host: the network is not reachable");
        }
    }
    else
    {
        job->FilePath = FilePathOf(url);
        if (job->FilePath.empty())
            download->Finish(Result::ConnectionError, "Unsupported URL: " + url);
    }

    // A download that has already failed gets no job, which is why the other methods test m_Job
    // for null.
    if (download->m_Result == Result::InProgress)
    {
        // The pointer is stored before the move below empties the local one; download and worker
        // then share the job.
        download->m_Job = job;
        module.Worker().Submit(std::move(job));
    }
    // The lambda captures a weak pointer, so the capture does not itself keep the download alive.
    std::weak_ptr<AssetBundleDownload> weak = download;
    state.Operations.push_back({download, [weak]()
                                {
                                    std::shared_ptr<AssetBundleDownload> self = weak.lock();
                                    // True ends the polling: the download is gone, or Abort or Get
                                    // has already finished it.
                                    if (self == nullptr || self->m_Result != Result::InProgress)
                                        return true;
                                    detail::BundleModule* owner = detail::BundleModule::Find();
                                    return owner == nullptr || owner->Poll(*self);
                                }});
    return download;
}

AssetBundleDownload::~AssetBundleDownload()
{
    // Worker() would create a worker if there were none, so FindWorker is used here and just an
    // existing one is told to cancel.
    if (m_Job != nullptr && m_Result == Result::InProgress)
        if (detail::BundleModule* module = detail::BundleModule::Find())
            if (detail::DownloadWorker* worker = module->FindWorker())
                worker->Cancel(m_Job);
}

void AssetBundleDownload::Finish(Result result, std::string error)
{
    // The first result wins: once Abort or a timeout has set an error, a later call cannot replace
    // it.
    if (m_Result != Result::InProgress)
        return;
    m_Result = result;
    m_Error = std::move(error);
    // Poll computes no fraction while the total size is unknown, so success sets the full value
    // itself.
    if (result == Result::Success)
        m_DownloadProgress = 1.0f;
}

std::shared_ptr<AssetBundle> AssetBundleDownload::GetAssetBundle()
{
    if (m_Result != Result::Success)
        return nullptr;
    // Later calls return the same pointer, which stays null if the first call found no archive.
    if (m_BundleTaken)
        return m_Bundle;
    m_BundleTaken = true;
    std::shared_ptr<const detail::BundleArchive> archive;
    if (detail::BundleModule* module = detail::BundleModule::Find(); module != nullptr && m_Job != nullptr)
    {
        // The job is shared with the worker, so the archive is moved out under the same mutex that
        // Poll takes.
        std::lock_guard lock(module->Worker().Mutex());
        archive = std::move(m_Job->Archive);
    }
    if (archive == nullptr)
        return nullptr;
    // A URL ending in "/ui/menu.zip" names the bundle "menu.zip".
    const std::string name = std::filesystem::path(m_URL).filename().string();
    m_Bundle = AssetBundle::FromArchive(std::move(archive), name);
    return m_Bundle;
}

void AssetBundleDownload::Abort()
{
    if (m_Result != Result::InProgress)
        return;
    if (detail::BundleModule* module = detail::BundleModule::Find(); module != nullptr && m_Job != nullptr)
        module->Worker().Cancel(m_Job);
    // The result is set before Complete runs, so code reached from there already sees the final
    // state.
    Finish(Result::ConnectionError, "Request aborted");
    Complete();
}

void AssetBundleDownload::SetBackground(bool background)
{
    if (m_Background == background)
        return;
    // The flag is kept even when there is no job or worker to tell.
    m_Background = background;
    if (m_Job != nullptr)
        if (detail::BundleModule* module = detail::BundleModule::Find())
            if (detail::DownloadWorker* worker = module->FindWorker())
                worker->SetBackground(m_Job, background);
}

void AssetBundleDownload::SetTimeoutOnDeviceClock(bool deviceClock)
{
    detail::BundleModule::Get().SetTimeoutOnDeviceClock(deviceClock);
}

bool AssetBundleDownload::IsTimeoutOnDeviceClock()
{
    return detail::BundleModule::Get().TimeoutOnDeviceClock();
}

int AssetBundleDownload::GetRunningCount(bool includeBackground)
{
    detail::BundleModule* module = detail::BundleModule::Find();
    detail::DownloadWorker* worker = module != nullptr ? module->FindWorker() : nullptr;
    return worker != nullptr ? worker->RunningCount(includeBackground) : 0;
}

void AssetBundleDownload::SetDefaultTimeout(float seconds)
{
    detail::BundleModule::Get().SetDefaultTimeout(seconds);
}

float AssetBundleDownload::GetDefaultTimeout()
{
    return detail::BundleModule::Get().DefaultTimeout();
}

bool AssetBundleDownload::WaitForWorker(double maxRealSeconds, bool includeBackground)
{
    detail::BundleModule* module = detail::BundleModule::Find();
    if (module == nullptr || module->FindWorker() == nullptr)
        return false;
    // The mark is the one OnUpdate took, not the current count, so news announced between that
    // update and this call still counts.
    return module->FindWorker()->WaitForNews(module->NewsSeen(), maxRealSeconds, includeBackground);
}
} // namespace Engine
