#pragma once

// Apology: tells the player that a rewarded video's reward was granted anyway. When a video paid out
// and the game never heard (it ended while the video played), the backend turns the pending reward
// into a granted one at the next team load; after the offline-earnings step the apology asks the script
// for it ("GetGrantedOptimisticRewards"), waits until no tutorial runs and no screen is shown, shows an
// OK popup "AD_APOLOGY_<placement>_TITLE" / "_DESC", and on OK clears it with the script
// ("CommandClearGrantedOptimisticRewards") and presents it (the reward toaster, or for "vid_mult" the
// video multiplier read again). Nothing is shown or cleared unless tuning "game"."optimistic_rewards"
// has "enabled" and "show_popup". One reward per check; a further one waits for the next event.
//
// A plain component of the game scene; it listens to GameEvents::PostOfflineEarnings, ScreenPop and
// TutorialCompleted for its whole life. Main thread only.

#include "core/EventManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace GameEvents
{
struct PostOfflineEarnings;
struct ScreenPop;
struct TutorialCompleted;
} // namespace GameEvents

class Apology final : public Engine::Behaviour
{
public:
    // The placements whose granted rewards are shown first, in this order; any other placement the
    // game names is shown too.
    const std::vector<std::string> placements{"offline_earnings", "vid_mult", "vip"};

    // The screen whose closing the apology waits for, or none.
    ScreenIDObject* WaitingFor() const { return m_WaitForScreen.Get(); }

    // Registers the component type "Apology".
    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Check();
    void ShowApology();
    void OnOk();
    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&) { Check(); }
    void OnTutorialCompleted(const GameEvents::TutorialCompleted&) { Check(); }
    void OnScreenPop(const GameEvents::ScreenPop& event);

    Engine::WeakRef<ScreenIDObject> m_WaitForScreen;
    std::string m_CurrencyType;
    double m_CurrencyAmount = 0.0;
    bool m_Showing = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
