/*
 * Keeps the event-driven state that the manager tutorials' steps decide on. The two handlers only
 * store a flag each; nothing reacts at once, and the coroutine steps read the flags when they
 * reach their own decision. Subscriptions are held by handles and released at pop and again at
 * destroy, so an object destroyed without a pop leaves none behind.
 */
#include "tutorials/ManagerMenuTutorial.h"

#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"

#include "Engine/Debug.h"

void ManagerMenuTutorial::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Cleared, subscribed and told the menu's state before the run starts, so that its first step sees
    // them; the HUD answers the question at once.
    m_SkipHireStage = false;
    m_SkipAssignStage = false;
    RemoveListeners();
    m_PopulateFailedHandle = EventManager::AddListener(this, &ManagerMenuTutorial::OnPopulateManagerFailed);
    m_MenuStateHandle = EventManager::AddListener(this, &ManagerMenuTutorial::OnReturnMenuState);
    EventManager::Raise(GameEvents::CheckMenuButtonsStateEvent());
    TutorialBase::OnPush(screenInitInfo);
}

void ManagerMenuTutorial::OnPop()
{
    TutorialBase::OnPop();
    RemoveListeners();
}

void ManagerMenuTutorial::OnDestroy()
{
    RemoveListeners();
    TutorialBase::OnDestroy();
}

void ManagerMenuTutorial::RemoveListeners()
{
    m_PopulateFailedHandle.Remove();
    m_MenuStateHandle.Remove();
}

Engine::Coroutine ManagerMenuTutorial::WaitForListToShow()
{
    // The flag is read once: the popup follows the pause whether or not the menu has reported
    // itself open by then.
    if (!m_MenuButtonsOpen)
        co_await Engine::WaitForSeconds{WAIT_TIME};
    co_await DoPopup();
}

Engine::Coroutine ManagerMenuTutorial::WaitForGacha(bool collapseDailyReward)
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    if (!current->WaitForScreenPop())
        Engine::Debug::LogWarning(Describe() +
                                  ": the step names no \"WaitForScreenPop\"; nothing is awaited");
    co_await ReleasedWait(ScreenBase::ON_POP, current->WaitForScreenPop());
    if (collapseDailyReward)
        EventManager::Raise(GameEvents::DailyRewardsToggled(false));
    // Read only after the wait, because the list can fail to fill while the player is still in the
    // awaited screen.
    if (m_SkipAssignStage)
        SetToSkipStep(false);
    else
        co_await DoPopup();
}

void ManagerMenuTutorial::OnPopulateManagerFailed(const GameEvents::PopulatingManagersFailed&)
{
    m_SkipAssignStage = true;
}

void ManagerMenuTutorial::OnReturnMenuState(const GameEvents::ReturnMenuButtonsStateEvent& e)
{
    m_MenuButtonsOpen = e.m_IsOpen;
}
