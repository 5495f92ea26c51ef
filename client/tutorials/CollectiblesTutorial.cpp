/*
 * Supplies the named steps of the collectibles tutorial, each a coroutine that ends in the
 * ordinary step or the popup. The store step works as a handshake: it raises a link event, and a
 * listener clears m_Waiting when the store answers, with a deadline as the way out. The steps that
 * follow a closing screen share WaitForPop, and those that show the collectibles screen share
 * ShowMainPosters.
 */
#include "tutorials/CollectiblesTutorial.h"

#include "tutorials/TutorialPopup.h"

#include "collectibles/CollectiblesPopup.h"
#include "store/EStoreSection.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"

#include "core/GameEvents/StoreEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/UI/Image.h"

void CollectiblesTutorial::OnDestroy()
{
    // The listener goes first, so that no store event reaches this object while the base class
    // tears it down.
    m_LinkAdjustedHandle.Remove();
    TutorialBase::OnDestroy();
}

const TutorialBase::CustomStepTable& CollectiblesTutorial::CustomSteps() const
{
    static const CustomStepTable table = {
        {"SetCollectiblesPopupSection",
         [](TutorialBase& t) { return static_cast<CollectiblesTutorial&>(t).SetCollectiblesPopupSection(); }},
        {"SetStorePosterSection",
         [](TutorialBase& t) { return static_cast<CollectiblesTutorial&>(t).SetStorePosterSection(); }},
        {"WaitToCloseGacha",
         [](TutorialBase& t) { return static_cast<CollectiblesTutorial&>(t).WaitToCloseGacha(); }},
        {"GoToCollectibleScreen",
         [](TutorialBase& t) { return static_cast<CollectiblesTutorial&>(t).GoToCollectibleScreen(); }},
        {"WaitForScreenAnimationEnd",
         [](TutorialBase& t) { return static_cast<CollectiblesTutorial&>(t).WaitForScreenAnimationEnd(); }},
    };
    return table;
}

// Does nothing when the screen does not exist yet, so callers need no check.
void CollectiblesTutorial::ShowMainPosters()
{
    ScreenIDObject* id = m_collectiblesPopup.Get();
    if (CollectiblesPopup* popup = id != nullptr ? id->GetScreen<CollectiblesPopup>() : nullptr)
        popup->OnMainPosterQuickLink();
}

Engine::Coroutine CollectiblesTutorial::SetCollectiblesPopupSection()
{
    ShowMainPosters();
    co_await DoStep();
}

Engine::Coroutine CollectiblesTutorial::SetStorePosterSection()
{
    // Set before the event is raised, since the store may answer during the Raise call itself.
    // Setting it afterwards would overwrite that answer and make the step wait for the full
    // timeout.
    m_Waiting = true;
    // The handle outlives the step, so running the step again reuses the listener instead of
    // adding a second one.
    if (!m_LinkAdjustedHandle.IsValid())
        m_LinkAdjustedHandle = EventManager::AddListener(this, &CollectiblesTutorial::OnStorLinkAdjusted);
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::PosterChests));
    // Unscaled time keeps running when the game's time scale is 0. A link raised at 10.0 is given
    // up at 13.0.
    m_WaitDeadline = Engine::Time::GetUnscaledTime() + STORE_LINK_TIMEOUT;
    // The predicate holds a weak reference rather than this, so a destroyed tutorial ends the
    // wait.
    Engine::WeakRef<CollectiblesTutorial> self(this);
    co_await Engine::WaitUntil{[self]
                               {
                                   const CollectiblesTutorial* tutorial = self.Get();
                                   return tutorial == nullptr || !tutorial->m_Waiting ||
                                          Engine::Time::GetUnscaledTime() >= tutorial->m_WaitDeadline;
                               }};
    // Still set here means that the deadline passed without an answer. Clearing it stops Waiting()
    // from reporting a wait that is over.
    if (m_Waiting)
    {
        Engine::Debug::LogWarning(Describe() +
                                  ": the store did not report its poster chests link; the tutorial goes on");
        m_Waiting = false;
    }
    co_await DoStep();
}

// Without a current step it returns at once, and the calling steps then carry on to their popup.
Engine::Coroutine CollectiblesTutorial::WaitForPop()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    co_await ReleasedWait(ScreenBase::ON_POP, current->WaitForScreenPop(), !m_Skipped);
}

Engine::Coroutine CollectiblesTutorial::WaitToCloseGacha()
{
    co_await WaitForPop();
    co_await DoPopup();
}

Engine::Coroutine CollectiblesTutorial::GoToCollectibleScreen()
{
    co_await WaitForPop();
    if (ScreenManager* screens = ScreenManager::Instance();
        screens != nullptr && m_collectiblesPopup.Get() != nullptr)
        screens->PushNewFullScreen(m_collectiblesPopup.Get(), true);
    // Comes after the push because it looks up the screen through the same reference, and the
    // screen may not exist before then.
    ShowMainPosters();
    co_await DoPopup();
}

Engine::Coroutine CollectiblesTutorial::WaitForScreenAnimationEnd()
{
    // Real time, so the delay stays at one second whatever the time scale is.
    co_await Engine::WaitForSecondsRealtime{SCREEN_ANIMATION_TIME};
    co_await DoPopup();
}

void CollectiblesTutorial::OnStorLinkAdjusted(const GameEvents::StoreLinkAdjusted&)
{
    m_Waiting = false;
}

void CollectiblesTutorial::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<CollectiblesTutorial>("CollectiblesTutorial");
    RegisterTutorialFields(builder).Field("m_collectiblesPopup", &CollectiblesTutorial::m_collectiblesPopup);
}
