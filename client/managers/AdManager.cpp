/*
 * Asks for tracking permission when tuning allows it, and offers a loading step that just waits
 * one frame.
 */
#include "managers/AdManager.h"

#include "core/ServerTime.h"
#include "tuning/detail/Documents.h"

#include "Services/TrackingConsent.h"

#include "Engine/PlayerPrefs.h"

bool AdManager::ShowDeviceTrackingPrompt()
{
    // An object without "Enabled", or a value of another kind, counts as off.
    QSDK::JSONNode request = TuningDetail::Tuning("ads").Get("TrackingRequest");
    const bool enabled = request.IsBool()     ? request.GetBool()
                         : request.IsObject() ? request.HasKey("Enabled") && request.Get("Enabled").GetBool()
                                              : false;
    if (!enabled)
        return false;
    // Stored before asking, so it does not depend on the player's answer.
    Engine::PlayerPrefs::SetString(TRACKING_REQUEST_TIME_PREFS, std::to_string(ServerTime::GetCurrentTime()));
    Services::TrackingConsent::RequestAuthorization(nullptr);
    return true;
}

Engine::Coroutine AdManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}
