#pragma once

// GameEvents records: Boot flow, application focus and pause, maps loaded and the stat refresh.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"

#include <memory>
#include <utility>

namespace GameEvents
{
// The application gained or lost focus; seconds since the last change.
struct ApplicationFocused final : EventManager::BaseEvent
{
    ApplicationFocused() = default;
    ApplicationFocused(bool focused, float timeSinceStateChange)
        : focused(focused), timeSinceStateChange(timeSinceStateChange)
    {
    }

    bool focused = false;
    float timeSinceStateChange = 0.0f;
};

// The application was paused or resumed; seconds since the last change.
struct ApplicationPaused final : EventManager::BaseEvent
{
    ApplicationPaused() = default;
    ApplicationPaused(bool paused, float timeSinceStateChange)
        : paused(paused), timeSinceStateChange(timeSinceStateChange)
    {
    }

    bool paused = false;
    float timeSinceStateChange = 0.0f;
};

// The boot flow (cold or warm) has started.
struct BootFlowStartEvent final : EventManager::BaseEvent
{
};

// The first (cold) boot of the process has finished.
struct ColdBootCompleteEvent final : EventManager::BaseEvent
{
};

// An asset-bundle download of the boot started.
struct DownloadedStarted final : EventManager::BaseEvent
{
    DownloadedStarted() = default;
    explicit DownloadedStarted(std::shared_ptr<::BundleRequest> bundleRequest)
        : BundleRequest(std::move(bundleRequest))
    {
    }

    std::shared_ptr<::BundleRequest> BundleRequest;
};

// The map loading screen is up.
struct LoadScreenUp final : EventManager::BaseEvent
{
};

// The current map changed (after a load).
struct MapChangedEvent final : EventManager::BaseEvent
{
};

// A stored player preference changed.
struct PlayerPrefsUpdated final : EventManager::BaseEvent
{
};

// A post of the bulk command queue completed.
struct PostBulkCommandCompleted final : EventManager::BaseEvent
{
};

// Second stage of the cold boot, raised right after ColdBootCompleteEvent.
struct PostColdBootCompleteEvent final : EventManager::BaseEvent
{
};

// The server stats changed.
struct StatsUpdatedEvent final : EventManager::BaseEvent
{
};

// A warm reboot of the boot flow has finished.
struct WarmBootCompleteEvent final : EventManager::BaseEvent
{
};
} // namespace GameEvents
