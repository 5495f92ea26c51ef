/*
 * Starts the attribution SDK when the cold boot completes and applies the stored consent through
 * SetGDPRStatus, which before that start only keeps the value.
 */
#include "platform/SingularManager.h"

#include "boot/BuildConfig.h"
#include "core/GameEvents/BootEvents.h"
#include "qsdk/Plugin.h"

#include "Services/Attribution.h"

void SingularManager::Awake()
{
    // Dropping the earlier subscription first keeps a repeated Awake from leaving two listeners.
    m_ColdBootHandle.Remove();
    m_ColdBootHandle = EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(
        this, &SingularManager::OnColdBootComplete);
}

void SingularManager::OnDestroy()
{
    m_ColdBootHandle.Remove();
}

void SingularManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    // The key and secret go to the SDK only.
    Services::Attribution::Start(vantor::game::BuildConfig::SingularApiKey(),
                                 vantor::game::BuildConfig::SingularSecret());
    Services::Attribution::SetCustomUserId(QSDK::Plugin::GetTeamId());
    Services::Attribution::RegisterAppForAdNetworkAttribution();
    // Must be set before the replay below, since SetGDPRStatus returns early while it is false.
    // With no consent handed in, the default false is applied.
    insantiated = true;
    SetGDPRStatus(gdprAccpted);
}

void SingularManager::SetGDPRStatus(bool accepted)
{
    gdprAccpted = accepted;
    if (!insantiated)
        return;
    if (accepted)
    {
        if (Services::Attribution::IsAllTrackingStopped())
            Services::Attribution::ResumeAllTracking();
        Services::Attribution::TrackingOptIn();
    }
    else if (!Services::Attribution::IsAllTrackingStopped())
    {
        Services::Attribution::StopAllTracking();
    }
    Services::Attribution::LimitDataSharing(!accepted);
}
