#include "tutorials/TutorialHandler.h"

#include "ui/ScreenBase.h"

#include "Engine/ComponentRegistry.h"

ScreenBase* TutorialHandler::ActiveScreen() const
{
    return m_ActiveScreen.Get();
}

void TutorialHandler::SetActiveScreen(ScreenBase* screen)
{
    m_ActiveScreen = screen;
}

void TutorialHandler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TutorialHandler>("TutorialHandler");
}
