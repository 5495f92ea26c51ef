/*
 * Drives the first hire and assignment, with two flags carrying decisions to a later point.
 * HireManager looks at the current map and records whether hiring is skipped; WaitForGacha uses
 * that record to decide whether to wait for a screen, then the flag set by the failed-list event
 * to decide whether to skip assignment. The steps therefore have to run in that order within one
 * push, which clears both flags.
 */
#include "tutorials/ManagerTutorial.h"

#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"

#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"

#include "tutorials/TutorialPopup.h"

void ManagerTutorial::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Cleared and subscribed before the run starts: the run's first step may already decide a skip.
    m_SkipHireStage = false;
    m_SkipAssignStage = false;
    // A push repeated without a pop drops the earlier subscription first, so one failure reaches
    // this object once.
    m_PopulateFailedHandle.Remove();
    m_PopulateFailedHandle = EventManager::AddListener(this, &ManagerTutorial::OnPopulateManagerFailed);
    TutorialBase::OnPush(screenInitInfo);
}

void ManagerTutorial::OnPop()
{
    TutorialBase::OnPop();
    m_PopulateFailedHandle.Remove();
}

void ManagerTutorial::OnDestroy()
{
    m_PopulateFailedHandle.Remove();
    TutorialBase::OnDestroy();
}

const TutorialBase::CustomStepTable& ManagerTutorial::CustomSteps() const
{
    static const CustomStepTable table = {
        {"HireManager", [](TutorialBase& t) { return static_cast<ManagerTutorial&>(t).HireManager(); }},
        {"WaitForGacha", [](TutorialBase& t) { return static_cast<ManagerTutorial&>(t).WaitForGacha(); }},
        {"HooverOverManager",
         [](TutorialBase& t) { return static_cast<ManagerTutorial&>(t).HooverOverManager(); }},
    };
    return table;
}

Engine::Coroutine ManagerTutorial::HireManager()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    if (const auto path = current->WaitForScreenPush())
        co_await WaitForUIEvent(ScreenBase::ON_PUSH, *path);
    // Decided afresh after the wait, so a manager obtained while the awaited screen was still to
    // come counts as well; one owned manager is enough.
    m_SkipHireStage = false;
    if (const auto& map = MapsTuning::CurrentMap())
    {
        for (const auto& [id, manager] : map->Managers())
        {
            if (manager != nullptr && manager->Owned())
            {
                m_SkipHireStage = true;
                break;
            }
        }
    }
    if (m_SkipHireStage)
        SetToSkipStep(false);
    else
        co_await DoPopup();
}

Engine::Coroutine ManagerTutorial::WaitForGacha()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    // HireManager leaves this flag set when hiring was skipped; waiting then would hold the run
    // for a screen that the skipped hire was to bring up.
    if (!m_SkipHireStage)
    {
        if (!current->WaitForScreenPop())
            Engine::Debug::LogWarning(Describe() +
                                      ": the step names no \"WaitForScreenPop\"; nothing is awaited");
        co_await ReleasedWait(ScreenBase::ON_POP, current->WaitForScreenPop());
    }
    if (m_SkipAssignStage)
        SetToSkipStep(false);
    else
        co_await DoPopup();
}

Engine::Coroutine ManagerTutorial::HooverOverManager()
{
    co_await Engine::NextFrame{};
    const ScreenManager* screens = ScreenManager::Instance();
    const ScreenBase* active = screens != nullptr ? screens->ActiveScreen() : nullptr;
    // The null test on m_StationDisplay matters: with both IDs null, the comparison alone would
    // match and raise the highlight.
    if (active != nullptr && m_StationDisplay.Get() != nullptr &&
        active->ScreenID() == m_StationDisplay.Get())
        EventManager::Raise(GameEvents::HoverManagerEvent(HOVER_STATION, 0));
    co_await DoStep();
}

void ManagerTutorial::OnPopulateManagerFailed(const GameEvents::PopulatingManagersFailed&)
{
    m_SkipAssignStage = true;
}

void ManagerTutorial::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<ManagerTutorial>("ManagerTutorial");
    // Registered by its string name besides the common tutorial fields; while this reference is
    // unset, HooverOverManager never raises the highlight.
    RegisterTutorialFields(builder).Field("m_StationDisplay", &ManagerTutorial::m_StationDisplay);
}
