#pragma once
// BundleModule: the per-runtime state of asset bundles: the download worker (made on first use), the
// loaded bundles and the scenes they offer. Engine-internal.

#include "DownloadWorker.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/RuntimeModule.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::detail
{
class BundleModule final : public RuntimeModule
{
public:
    ~BundleModule() override;

    static BundleModule& Get();
    static BundleModule* Find();

    DownloadWorker& Worker();
    DownloadWorker* FindWorker() { return m_Worker.get(); }

    // Takes what the worker has for the download; true when it is finished.
    bool Poll(AssetBundleDownload& download);
    std::uint64_t NewsSeen() const { return m_NewsSeen; }

    // Loaded bundles: the module keeps them until they are unloaded.
    bool IsContentLoaded(Hash128 hash) const;
    void AddLoaded(std::shared_ptr<AssetBundle> bundle);
    void RemoveLoaded(const AssetBundle& bundle);
    const std::vector<std::shared_ptr<AssetBundle>>& Loaded() const { return m_Loaded; }

    // Scene names offered by loaded bundles; a name claimed by one bundle is refused to others.
    bool ClaimScene(const std::string& name, const AssetBundle& bundle);
    void ReleaseScenes(const AssetBundle& bundle);

    // Per runtime, so that every runtime starts with 30 s.
    void SetDefaultTimeout(float seconds) { m_DefaultTimeout = seconds; }
    float DefaultTimeout() const { return m_DefaultTimeout; }

    void SetTimeoutOnDeviceClock(bool deviceClock) { m_TimeoutOnDeviceClock = deviceClock; }
    bool TimeoutOnDeviceClock() const { return m_TimeoutOnDeviceClock; }
    // Seconds on the clock a download's timeout counts: the device's monotonic clock, or the
    // engine's real time since start.
    static double TimeoutClockNow(bool deviceClock);

    void SetUnpackLimits(AssetBundle::UnpackLimits limits) { m_UnpackLimits = limits; }
    AssetBundle::UnpackLimits UnpackLimits() const { return m_UnpackLimits; }

protected:
    void OnUpdate() override;

private:
    std::unique_ptr<DownloadWorker> m_Worker;
    std::uint64_t m_NewsSeen = 0;
    std::vector<std::shared_ptr<AssetBundle>> m_Loaded;
    std::map<std::string, const AssetBundle*> m_SceneOwners;
    float m_DefaultTimeout = 30.0f;
    bool m_TimeoutOnDeviceClock = false;
    AssetBundle::UnpackLimits m_UnpackLimits;
};
} // namespace Engine::detail
