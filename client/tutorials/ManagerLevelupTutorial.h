#pragma once

// ManagerLevelupTutorial: the tutorial screen that teaches levelling a manager up through a duplicate
// and promoting it. At push it asks the HUD whether its menu is open (ManagerMenuTutorial). Its custom
// steps:
//
//   "CheckToOpenMenuButtons"     an open menu skips ("SkipToStep"); else the popup shows
//   "WaitForListToShow"          0.2 s for the menu to open (once, only while it is closed); the popup
//   "WaitForGacha"               lets the player act until the step's "WaitForScreenPop" screen closes;
//                                skips when the manager list could not be filled, else the popup shows
//   "WaitForDuplicateAnimation"  waits for the reward screen's manager close button, keeps it unpressable
//                                until "DUPLICATE_COMPLETE" at the step's "WaitForScreenPop" path; the popup
//   "WaitForPromote"             waits for "PROMOTE_COMPLETE" at the step's "WaitForScreenPop" path;
//                                the popup

#include "tutorials/ManagerMenuTutorial.h"

class ManagerLevelupTutorial : public ManagerMenuTutorial
{
public:
    // The close button of the manager card on the reward screen.
    static TutorialStep::RegistryPath CloseButtonPath();

    static void RegisterType();

protected:
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine CheckToOpenMenuButtons();
    Engine::Coroutine WaitForDuplicateAnimation();
    Engine::Coroutine WaitForPromote();
};
