#include "store/AdManager.h"

#include "core/ServerTime.h"
#include "tuning/detail/Documents.h"

#include "Services/RewardedVideo.h"
#include "Services/TrackingConsent.h"

#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"

bool AdManager::ShowDeviceTrackingPrompt()
{
    QSDK::JSONNode request = TuningDetail::Tuning("ads").Get("TrackingRequest");
    const bool enabled = request.IsBool()     ? request.GetBool()
                         : request.IsObject() ? request.HasKey("Enabled") && request.Get("Enabled").GetBool()
                                              : false;
    if (!enabled)
        return false;
    Engine::PlayerPrefs::SetString(TRACKING_REQUEST_TIME_PREFS, std::to_string(ServerTime::GetCurrentTime()));
    Services::TrackingConsent::RequestAuthorization(nullptr);
    return true;
}

Engine::Coroutine AdManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}

bool AdManager::IsRewardedVideoAvailable()
{
    return Services::RewardedVideo::IsAvailable();
}

void AdManager::ShowAd(std::function<void(const std::string&)> onComplete, const std::string& placement)
{
    Services::RewardedVideo::Show(placement,
                                  [onComplete = std::move(onComplete), placement](Services::RewardedVideo::Outcome outcome)
                                  {
                                      if (outcome != Services::RewardedVideo::Outcome::Completed)
                                      {
                                          Engine::Debug::Log("The rewarded video of " + placement +
                                                             " was not watched to the end; no reward");
                                          return;
                                      }
                                      if (onComplete)
                                          onComplete(placement);
                                  });
}
