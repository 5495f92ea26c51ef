#include "ui/UIGuideLines.h"

#include "Engine/ComponentRegistry.h"

void UIGuideLines::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIGuideLines>("UIGuideLines");
}
