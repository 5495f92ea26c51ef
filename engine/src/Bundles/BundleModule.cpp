/*
 * Keeps the state that bundles share in one runtime: the download worker, the loaded bundles and
 * the owner of each scene name. Each update marks how much worker news has been seen; Poll then
 * moves a job's state into its download and decides between finished, timed out and still running.
 */
#include "BundleModule.h"

#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine::detail
{
BundleModule::~BundleModule()
{
    // The worker first: no transfer may outlive the runtime.
    m_Worker.reset();
    for (const auto& [name, owner] : m_SceneOwners)
    {
        (void)owner;
        SceneManager::UnregisterSceneBuilder(name);
    }
    m_SceneOwners.clear();
    // Every object is gone by now; the bundles only let go of their archives.
    std::vector<std::shared_ptr<AssetBundle>> loaded;
    // With the list swapped into a local, a RemoveLoaded call during Unload would find m_Loaded
    // empty and could not disturb the loop.
    loaded.swap(m_Loaded);
    for (const std::shared_ptr<AssetBundle>& bundle : loaded)
        bundle->Unload(false);
}

BundleModule& BundleModule::Get()
{
    return RuntimeModule::Get<BundleModule>();
}

BundleModule* BundleModule::Find()
{
    return RuntimeModule::Find<BundleModule>();
}

DownloadWorker& BundleModule::Worker()
{
    // The worker is created on first use, so callers that must not start one use FindWorker.
    if (!m_Worker)
        m_Worker = std::make_unique<DownloadWorker>();
    return *m_Worker;
}

void BundleModule::OnUpdate()
{
    // Everything the worker announced up to now is taken by this frame's operation pass, which
    // comes next; AssetBundleDownload::WaitForWorker waits for news past this mark.
    if (m_Worker)
        m_NewsSeen = m_Worker->NewsCount();
}

double BundleModule::TimeoutClockNow(bool deviceClock)
{
    // The two clocks count from different starting points, so a reading can be compared just with
    // another from the same clock.
    if (deviceClock)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return Time::GetRealtimeSinceStartupAsDouble();
}

bool BundleModule::Poll(AssetBundleDownload& download)
{
    DownloadJob* job = download.m_Job.get();
    if (job == nullptr)
        return true;
    const double now = TimeoutClockNow(download.m_TimeoutOnDeviceClock);
    bool done = false;
    AssetBundleDownload::Result result = AssetBundleDownload::Result::InProgress;
    std::string error;
    {
        std::lock_guard lock(Worker().Mutex());
        // New bytes restart the silence, so the timeout limits the gap between arrivals and not
        // the whole transfer.
        if (job->Received != download.m_DownloadedBytes)
        {
            download.m_DownloadedBytes = job->Received;
            download.m_LastNewsTime = now;
        }
        // A total of 0 would divide by zero, so progress keeps its value until a size is there.
        if (job->Total > 0)
            download.m_DownloadProgress =
                std::clamp(static_cast<float>(job->Received) / static_cast<float>(job->Total), 0.0f, 1.0f);
        download.m_ResponseCode = job->ResponseCode;
        if (job->Done)
        {
            done = true;
            result = job->Result;
            error = job->Error;
            download.m_FromCache = job->FromCache;
        }
    }
    // Completion is handled before the timeout, so a job that is done is not reported as timed
    // out. The lock has been released by now.
    if (done)
    {
        download.Finish(result, std::move(error));
        return true;
    }
    download.SetProgress(download.m_DownloadProgress);
    // A timeout of 0 or less turns the check off. With 10 seconds and the last bytes at 25, the
    // download goes on at 34 and fails at 36.
    if (download.m_Timeout > 0.0f && now - download.m_LastNewsTime > download.m_Timeout)
    {
        Worker().Cancel(download.m_Job);
        download.Finish(AssetBundleDownload::Result::ConnectionError, "Request timeout");
        return true;
    }
    return false;
}

bool BundleModule::IsContentLoaded(Hash128 hash) const
{
    return std::any_of(m_Loaded.begin(), m_Loaded.end(),
                       [&](const std::shared_ptr<AssetBundle>& bundle) { return bundle->GetHash() == hash; });
}

void BundleModule::AddLoaded(std::shared_ptr<AssetBundle> bundle)
{
    m_Loaded.push_back(std::move(bundle));
}

void BundleModule::RemoveLoaded(const AssetBundle& bundle)
{
    // Bundles are matched by address, not by hash. This may drop the last owner, so a caller that
    // still needs the bundle must hold its own pointer.
    std::erase_if(m_Loaded, [&](const std::shared_ptr<AssetBundle>& held) { return held.get() == &bundle; });
}

bool BundleModule::ClaimScene(const std::string& name, const AssetBundle& bundle)
{
    // emplace leaves an existing entry alone: a second claim by the same bundle succeeds, and one
    // by another bundle is refused.
    auto [it, added] = m_SceneOwners.emplace(name, &bundle);
    return added || it->second == &bundle;
}

void BundleModule::ReleaseScenes(const AssetBundle& bundle)
{
    for (auto it = m_SceneOwners.begin(); it != m_SceneOwners.end();)
    {
        if (it->second != &bundle)
        {
            ++it;
            continue;
        }
        // The name is the map's own key, so it is used before the erase destroys it.
        SceneManager::UnregisterSceneBuilder(it->first);
        it = m_SceneOwners.erase(it);
    }
}
} // namespace Engine::detail
