#include "tutorials/TutorialHandler.h"

#include "ui/ScreenBase.h"

#include "Engine/ComponentRegistry.h"

ScreenBase* TutorialHandler::ActiveScreen() const
{
    return m_ActiveScreen.Get();
}

bool TutorialHandler::Push(const std::string&)
{
    // The tutorial screens and their templates come next; until then nothing is shown.
    return false;
}

void TutorialHandler::SetActiveScreen(ScreenBase* screen)
{
    m_ActiveScreen = screen;
}

void TutorialHandler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TutorialHandler>("TutorialHandler");
}
