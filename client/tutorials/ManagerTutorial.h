#pragma once

// ManagerTutorial: the tutorial screen that teaches hiring the first manager and assigning it. Its
// custom steps:
//
//   "HireManager"        waits for the step's "WaitForScreenPush" screen when it names one; a player
//                        who already owns a manager of the current map skips ("SkipToStep"), else the
//                        popup shows
//   "WaitForGacha"       lets the player act until the step's "WaitForScreenPop" screen (the reward
//                        screen) closes, unless hiring was skipped; skips when the manager list could
//                        not be filled (GameEvents::PopulatingManagersFailed), else the popup shows
//   "HooverOverManager"  one frame later, highlights the concessions stand's manager slot when the
//                        station screen (m_StationDisplay) is the active screen; the ordinary step
//
// The game knows the hiring tutorial as "Tutorial_Manager".

#include "tutorials/TutorialBase.h"

#include "core/EventManager.h"

namespace GameEvents
{
struct PopulatingManagersFailed;
}
class ScreenIDObject;

class ManagerTutorial : public TutorialBase
{
public:
    static constexpr const char* TUTORIAL_ID = "Tutorial_Manager";
    static constexpr const char* HOVER_STATION = "ConcessionsStand";

    bool SkipHireStage() const { return m_SkipHireStage; }
    bool SkipAssignStage() const { return m_SkipAssignStage; }

    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnDestroy() override;
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine HireManager();
    Engine::Coroutine WaitForGacha();
    Engine::Coroutine HooverOverManager();
    void OnPopulateManagerFailed(const GameEvents::PopulatingManagersFailed& e);

    bool m_SkipHireStage = false;
    bool m_SkipAssignStage = false;
    Engine::WeakRef<ScreenIDObject> m_StationDisplay;
    EventManager::EventListenerHandle m_PopulateFailedHandle;
};
