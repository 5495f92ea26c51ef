#pragma once

// CollectiblesTutorial: the tutorial screen that teaches poster boxes and the collectibles screen. Its
// custom steps:
//
//   "SetCollectiblesPopupSection"  the collectibles screen, when it exists, to its main posters; the
//                                  ordinary step
//   "SetStorePosterSection"        the store opened at its poster chests; waits for the store to report
//                                  that it adjusted to the link (GameEvents::StoreLinkAdjusted), at most
//                                  STORE_LINK_TIMEOUT seconds of real time (then a warning); the ordinary
//                                  step
//   "WaitToCloseGacha"             lets the player act until the step's "WaitForScreenPop" screen closes;
//                                  the popup
//   "GoToCollectibleScreen"        the same wait, then the collectibles screen pushed at its main posters;
//                                  the popup
//   "WaitForScreenAnimationEnd"    1 s of real time; the popup
//
// The game knows this tutorial as "Tutorial_Collectibles" (the "Basic" poster box is free while it runs).

#include "tutorials/TutorialBase.h"

#include "core/EventManager.h"

namespace GameEvents
{
struct StoreLinkAdjusted;
}
class ScreenIDObject;

class CollectiblesTutorial : public TutorialBase
{
public:
    static constexpr const char* TUTORIAL_ID = "Tutorial_Collectibles";
    // A store that never reports its link would otherwise hold the tutorial for good.
    static constexpr float STORE_LINK_TIMEOUT = 3.0f;
    static constexpr float SCREEN_ANIMATION_TIME = 1.0f;

    bool Waiting() const { return m_Waiting; }

    static void RegisterType();

protected:
    void OnDestroy() override;
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine SetCollectiblesPopupSection();
    Engine::Coroutine SetStorePosterSection();
    Engine::Coroutine WaitToCloseGacha();
    Engine::Coroutine GoToCollectibleScreen();
    Engine::Coroutine WaitForScreenAnimationEnd();
    Engine::Coroutine WaitForPop();
    void ShowMainPosters();
    void OnStorLinkAdjusted(const GameEvents::StoreLinkAdjusted& e);

    Engine::WeakRef<ScreenIDObject> m_collectiblesPopup;
    bool m_Skipped = false;
    bool m_Waiting = false;
    // Unscaled time at which the wait for the store's link gives up.
    float m_WaitDeadline = 0.0f;
    EventManager::EventListenerHandle m_LinkAdjustedHandle;
};
