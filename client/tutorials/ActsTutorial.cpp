/*
 * Adds one named step to the base tutorial through a table that maps the step's name to a
 * coroutine.
 */
#include "tutorials/ActsTutorial.h"

#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include "platform/AnalyticsManager.h"
#include "simulation/SimManager.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"

const TutorialBase::CustomStepTable& ActsTutorial::CustomSteps() const
{
    // One table serves all instances, so its entries capture nothing and get the tutorial as an
    // argument. The cast holds only for an ActsTutorial.
    static const CustomStepTable table = {
        {"TriggerVIP", [](TutorialBase& t) { return static_cast<ActsTutorial&>(t).TriggerVIP(); }},
    };
    return table;
}

Engine::Coroutine ActsTutorial::TriggerVIP()
{
    // The ordinary step must finish before the VIP is triggered. Without a simulation the VIP is
    // left out, but completion is still reported.
    co_await DoStep();
    if (SimManager* sim = SimManager::Instance())
        sim->TriggerVIP();
    AnalyticsManager::FTUEComplete(TutorialManager::TutorialLabel());
}

void ActsTutorial::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<ActsTutorial>("ActsTutorial");
    RegisterTutorialFields(builder);
}
