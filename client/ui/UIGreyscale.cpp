#include "ui/UIGreyscale.h"

#include "Engine/ComponentRegistry.h"

void UIGreyscale::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIGreyscale>("UIGreyscale")
        .Field("m_Greyscale", &UIGreyscale::m_Greyscale);
}
