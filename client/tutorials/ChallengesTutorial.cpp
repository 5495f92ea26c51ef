/*
 * Supplies three named steps and a pop-out action to the base tutorial. The two map-select steps
 * prepare that screen and then run the ordinary step, while the third waits for a screen to close,
 * opens the challenges screen and shows the popup. A screen that cannot be found is passed over,
 * and the step continues without it.
 */
#include "tutorials/ChallengesTutorial.h"

#include "tutorials/TutorialPopup.h"

#include "goals/ChallengesManager.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/TheaterSelect.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"

#include <string>

namespace
{
// Returns null both when the reference is empty and when the object yields no TheaterSelect, so
// callers need a single check.
TheaterSelect* MapSelect(const Engine::WeakRef<ScreenIDObject>& id)
{
    ScreenIDObject* screenID = id.Get();
    return screenID != nullptr ? screenID->GetScreen<TheaterSelect>() : nullptr;
}
} // namespace

void ChallengesTutorial::OnPopOut()
{
    // The base class finishes its own pop-out before the offer is raised.
    TutorialBase::OnPopOut();
    ChallengesManager::ShowNewChallengeOffer(true);
}

const TutorialBase::CustomStepTable& ChallengesTutorial::CustomSteps() const
{
    // The names are matched as text, so their spelling, "Frachise" included, is part of the key.
    static const CustomStepTable table = {
        {"SetFirstFrachiseButtonDynamicKeys", [](TutorialBase& t)
         { return static_cast<ChallengesTutorial&>(t).SetFirstFrachiseButtonDynamicKeys(); }},
        {"SetTheaterSelectToFranchiseMap", [](TutorialBase& t)
         { return static_cast<ChallengesTutorial&>(t).SetTheaterSelectToFranchiseMap(); }},
        {"SetChallengesScreen",
         [](TutorialBase& t) { return static_cast<ChallengesTutorial&>(t).SetChallengesScreen(); }},
    };
    return table;
}

Engine::Coroutine ChallengesTutorial::SetFirstFrachiseButtonDynamicKeys()
{
    // Done ahead of DoStep because the step points at buttons by these keys, which must exist by
    // then.
    if (TheaterSelect* select = MapSelect(m_TheaterSelect))
        select->SetFirstFrachiseButtonDynamicKeys();
    co_await DoStep();
}

Engine::Coroutine ChallengesTutorial::SetTheaterSelectToFranchiseMap()
{
    if (TheaterSelect* select = MapSelect(m_TheaterSelect))
        select->ScrollToFranchised();
    co_await DoStep();
}

Engine::Coroutine ChallengesTutorial::SetChallengesScreen()
{
    const TutorialStep* current = CurrentStep();
    // With no current step there is no screen name to wait for, so the coroutine ends without
    // pushing the screen or showing the popup.
    if (current == nullptr)
        co_return;
    // The push has to come after this wait, so that the new screen opens once the awaited one has
    // closed.
    co_await ReleasedWait(ScreenBase::ON_POP, current->WaitForScreenPop());
    // If the screen manager or the popup object is missing, only the push is skipped; the popup
    // below still appears.
    if (ScreenManager* screens = ScreenManager::Instance();
        screens != nullptr && m_ChallengesPopup.Get() != nullptr)
        screens->PushNewFullScreen(m_ChallengesPopup.Get(), false,
                                   ScreenInitInfo{std::string(CHALLENGES_MAP)});
    co_await DoPopup();
}

void ChallengesTutorial::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<ChallengesTutorial>("ChallengesTutorial");
    RegisterTutorialFields(builder)
        .Field("m_ChallengesPopup", &ChallengesTutorial::m_ChallengesPopup)
        .Field("m_TheaterSelect", &ChallengesTutorial::m_TheaterSelect);
}
