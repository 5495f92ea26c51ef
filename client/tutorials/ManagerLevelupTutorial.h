#pragma once

// ManagerLevelupTutorial: the tutorial screen that teaches levelling a manager up through a duplicate
// and promoting it. At push it asks the HUD whether its menu is open. Its custom steps:
//
//   "CheckToOpenMenuButtons"     an open menu skips ("SkipToStep"); else the popup shows
//   "WaitForListToShow"          0.2 s for the menu to open (once, only while it is closed); the popup
//   "WaitForGacha"               lets the player act until the step's "WaitForScreenPop" screen closes;
//                                skips when the manager list could not be filled, else the popup shows
//   "WaitForDuplicateAnimation"  waits for the reward screen's manager close button, keeps it unpressable
//                                until "DUPLICATE_COMPLETE" at the step's "WaitForScreenPop" path; the popup
//   "WaitForPromote"             waits for "PROMOTE_COMPLETE" at the step's "WaitForScreenPop" path; the
//   popup

#include "tutorials/TutorialBase.h"

#include "core/EventManager.h"

namespace GameEvents
{
struct PopulatingManagersFailed;
struct ReturnMenuButtonsStateEvent;
} // namespace GameEvents

class ManagerLevelupTutorial : public TutorialBase
{
public:
    static constexpr float WAIT_TIME = 0.2f;

    // The close button of the manager card on the reward screen.
    static TutorialStep::RegistryPath CloseButtonPath();

    bool SkipHireStage() const { return m_SkipHireStage; }
    bool SkipAssignStage() const { return m_SkipAssignStage; }
    bool MenuButtonsOpen() const { return m_MenuButtonsOpen; }

    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnDestroy() override;
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine CheckToOpenMenuButtons();
    Engine::Coroutine WaitForListToShow();
    Engine::Coroutine WaitForGacha();
    Engine::Coroutine WaitForDuplicateAnimation();
    Engine::Coroutine WaitForPromote();
    void OnPopulateManagerFailed(const GameEvents::PopulatingManagersFailed& e);
    void OnReturnMenuState(const GameEvents::ReturnMenuButtonsStateEvent& e);
    void RemoveListeners();

    bool m_SkipHireStage = false;
    bool m_SkipAssignStage = false;
    bool m_MenuButtonsOpen = false;
    EventManager::EventListenerHandle m_PopulateFailedHandle;
    EventManager::EventListenerHandle m_MenuStateHandle;
};
