#include "tutorials/MainMenuTipsToaster.h"

#include "core/GameEvents/UIEvents.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIGradient.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void MainMenuTipsToaster::Start()
{
    // The manager reads the tuning when made after the boot flow; the toast asks it from now on.
    TipsManager::Instance();
    Hide();
    m_ScreenPopHandle.Remove();
    // The default channel hears the pops of every screen id.
    m_ScreenPopHandle = EventManager::AddListener(this, &MainMenuTipsToaster::OnScreenPop);
}

void MainMenuTipsToaster::OnDestroy()
{
    m_ScreenPopHandle.Remove();
}

void MainMenuTipsToaster::OnScreenPop(const GameEvents::ScreenPop&)
{
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr && screens->ActiveScreen() == nullptr)
        Refresh(m_Context, 0, false);
}

void MainMenuTipsToaster::RegisterType()
{
    RegisterToasterFields<MainMenuTipsToaster>(
        Engine::ComponentRegistry::RegisterComponent<MainMenuTipsToaster>("MainMenuTipsToaster"));
    Engine::UI::EventMethodRegistry::Register<MainMenuTipsToaster>("OnClick", &MainMenuTipsToaster::OnClick);
}
