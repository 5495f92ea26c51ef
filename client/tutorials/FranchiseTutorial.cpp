/*
 * Brings the collectibles screen to the car upgrades before showing the step's popup. The screen
 * is reached through a registered reference to its id object, and the step goes on to the popup
 * even when that reference or the screen is missing.
 */
#include "tutorials/FranchiseTutorial.h"

#include "tutorials/TutorialPopup.h"

#include "collectibles/CollectiblesPopup.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"

const TutorialBase::CustomStepTable& FranchiseTutorial::CustomSteps() const
{
    static const CustomStepTable table = {
        {"SetCollectiblesPopupSection",
         [](TutorialBase& t) { return static_cast<FranchiseTutorial&>(t).SetCollectiblesPopupSection(); }},
    };
    return table;
}

Engine::Coroutine FranchiseTutorial::SetCollectiblesPopupSection()
{
    ScreenIDObject* id = m_collectiblesPopup.Get();
    // Two things can be absent: the id object, and the screen it stands for. Either leaves popup
    // null and skips the navigation.
    if (CollectiblesPopup* popup = id != nullptr ? id->GetScreen<CollectiblesPopup>() : nullptr)
    {
        // The panel is switched first, then scrolled to its car section.
        popup->OnGlobalUpgradeQuickLink();
        popup->FocusCollectiblesCarSection();
    }
    co_await DoPopup();
}

void FranchiseTutorial::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<FranchiseTutorial>("FranchiseTutorial");
    RegisterTutorialFields(builder).Field("m_collectiblesPopup", &FranchiseTutorial::m_collectiblesPopup);
}
