#pragma once

// ManagerRarityTutorial: the tutorial screen that teaches manager rarities through the daily reward
// and the reward screen. At push it asks the HUD whether its menu is open (ManagerMenuTutorial) and,
// unless a daily reward can be claimed at index 0 or 1 ("get_current_daily_reward_info"), skips once
// ("SkipToStep"). Its custom steps:
//
//   "CheckToOpenMenuButtons"  a legendary manager already at a station completes the tutorial and
//                             skips; an open menu moves one step on; else the popup shows
//   "WaitForListToShow"       0.2 s for the menu to open (once, only while it is closed); the popup
//   "SetToDailyRewards"       the store opened at its daily reward; 0.2 s; the popup
//   "WaitForGacha"            lets the player act until the step's "WaitForScreenPop" screen closes,
//                             collapses the store's daily-reward panel, then skips when the manager
//                             list could not be filled, else the popup shows

#include "tutorials/ManagerMenuTutorial.h"

class ManagerRarityTutorial : public ManagerMenuTutorial
{
public:
    static constexpr const char* LEGENDARY = "Legendary";

    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine CheckToOpenMenuButtons();
    Engine::Coroutine SetToDailyRewards();
};
