#pragma once

// DailyRewardsTutorial: the tutorial screen that shows the daily reward in the store. Its custom steps:
//
//   "SetToDailyRewards"  lets the player act until the step's "WaitForScreenPush" screen is pushed, then
//                        opens the store at its daily reward; 0.2 s; the popup
//   "WaitForReward"      lets the player act until the step's "WaitForScreenPush" screen is pushed; the
//                        popup
//
// A step without "WaitForScreenPush" has nothing to wait for: the wait is left out with a warning. The
// game knows this tutorial as "Tutorial_DailyRewards".

#include "tutorials/TutorialBase.h"

class DailyRewardsTutorial : public TutorialBase
{
public:
    static constexpr float WAIT_TIME = 0.2f;
    static constexpr const char* TUTORIAL_ID = "Tutorial_DailyRewards";

    static void RegisterType();

protected:
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine SetToDailyRewards();
    Engine::Coroutine WaitForReward();
    Engine::Coroutine WaitForPush();
};
