/*
 * Refreshes loading-screen tips by two routes: each toast's own Start, and a static call that
 * reaches the toasts currently in the scene. Both pass the toast's own context and the same index
 * and flag.
 */
#include "tutorials/LoadingScreenTipsToaster.h"

#include "ui/AnimatedButton.h"
#include "ui/UIAnimator.h"
#include "ui/UIGradient.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void LoadingScreenTipsToaster::LoadScreenRefresh()
{
    // Finding no toast is fine; the loop then does nothing.
    for (LoadingScreenTipsToaster* toaster : Engine::FindObjectsOfType<LoadingScreenTipsToaster>())
        toaster->Refresh(toaster->m_Context, 0, true);
}

void LoadingScreenTipsToaster::Start()
{
    // The manager reads the tuning when made after the boot flow; the toast asks it from now on.
    TipsManager::Instance();
    Refresh(m_Context, 0, true);
}

void LoadingScreenTipsToaster::RegisterType()
{
    RegisterToasterFields<LoadingScreenTipsToaster>(
        Engine::ComponentRegistry::RegisterComponent<LoadingScreenTipsToaster>("LoadingScreenTipsToaster"));
    // The click method is registered by name, apart from the fields, so UI events can refer to it
    // by this string.
    Engine::UI::EventMethodRegistry::Register<LoadingScreenTipsToaster>("OnClick",
                                                                        &LoadingScreenTipsToaster::OnClick);
}
