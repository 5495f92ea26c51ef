/*
 * Runs two custom tutorial steps that hold until a screen has been pushed and end by showing the
 * popup. Both go through WaitForPush first; one then raises the store link event and gives the
 * store a moment before the popup.
 */
#include "tutorials/DailyRewardsTutorial.h"

#include "tutorials/TutorialPopup.h"

#include "store/EStoreSection.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"

#include "core/GameEvents/StoreEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"

const TutorialBase::CustomStepTable& DailyRewardsTutorial::CustomSteps() const
{
    // One table serves all instances, so the entries capture nothing and take the tutorial as an
    // argument. The static_cast has no runtime check: the table must be run on a
    // DailyRewardsTutorial.
    static const CustomStepTable table = {
        {"SetToDailyRewards",
         [](TutorialBase& t) { return static_cast<DailyRewardsTutorial&>(t).SetToDailyRewards(); }},
        {"WaitForReward",
         [](TutorialBase& t) { return static_cast<DailyRewardsTutorial&>(t).WaitForReward(); }},
    };
    return table;
}

Engine::Coroutine DailyRewardsTutorial::WaitForPush()
{
    const TutorialStep* current = CurrentStep();
    // With no current step this ends just the wait; the calling step still goes on to its popup.
    if (current == nullptr)
        co_return;
    // Nothing names the screen to wait for; waiting would hold the tutorial for good.
    if (!current->WaitForScreenPush())
        Engine::Debug::LogWarning(Describe() +
                                  ": the step names no \"WaitForScreenPush\"; the wait is left out");
    co_await ReleasedWait(ScreenBase::ON_PUSH, current->WaitForScreenPush());
}

Engine::Coroutine DailyRewardsTutorial::SetToDailyRewards()
{
    co_await WaitForPush();
    // Raised after the wait, so the store does not open while the player is still on the way to
    // the awaited screen.
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::DailyReward));
    co_await Engine::WaitForSeconds{WAIT_TIME};
    co_await DoPopup();
}

Engine::Coroutine DailyRewardsTutorial::WaitForReward()
{
    co_await WaitForPush();
    co_await DoPopup();
}

void DailyRewardsTutorial::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DailyRewardsTutorial>("DailyRewardsTutorial");
    RegisterTutorialFields(builder);
}
