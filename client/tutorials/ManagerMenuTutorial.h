#pragma once

// ManagerMenuTutorial: what the rarity and level-up tutorials share. At push both skip flags are
// cleared, the tutorial listens for a failed manager list and for the HUD menu's state, and asks the HUD
// whether its menu is open (the HUD answers at once); both listeners go at pop. The two steps they
// share by name:
//
//   WaitForListToShow()   0.2 s for the menu to open (once, only while it is closed); the popup
//   WaitForGacha(...)     lets the player act until the step's "WaitForScreenPop" screen closes, then
//                         skips ("SkipToStep") when the manager list could not be filled, else the popup
//                         shows; the rarity tutorial also collapses the store's daily-reward panel
//
// Each subclass answers its own custom-step table.

#include "tutorials/TutorialBase.h"

#include "core/EventManager.h"

namespace GameEvents
{
struct PopulatingManagersFailed;
struct ReturnMenuButtonsStateEvent;
} // namespace GameEvents

class ManagerMenuTutorial : public TutorialBase
{
public:
    static constexpr float WAIT_TIME = 0.2f;

    bool SkipHireStage() const { return m_SkipHireStage; }
    bool SkipAssignStage() const { return m_SkipAssignStage; }
    bool MenuButtonsOpen() const { return m_MenuButtonsOpen; }

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnDestroy() override;

    Engine::Coroutine WaitForListToShow();
    // With collapseDailyReward, GameEvents::DailyRewardsToggled(false) follows the wait.
    Engine::Coroutine WaitForGacha(bool collapseDailyReward);

private:
    void OnPopulateManagerFailed(const GameEvents::PopulatingManagersFailed& e);
    void OnReturnMenuState(const GameEvents::ReturnMenuButtonsStateEvent& e);
    void RemoveListeners();

    bool m_SkipHireStage = false;
    bool m_SkipAssignStage = false;
    bool m_MenuButtonsOpen = false;
    EventManager::EventListenerHandle m_PopulateFailedHandle;
    EventManager::EventListenerHandle m_MenuStateHandle;
};
