/*
 * Forwards the base class's release callback to the click event; a cancelled press never reaches
 * it.
 */
#include "ui/ClickableArea.h"

#include "Engine/ComponentRegistry.h"

void ClickableArea::OnRelease()
{
    m_OnClick.Invoke();
}

void ClickableArea::RegisterType()
{
    RegisterButtonFields(Engine::ComponentRegistry::RegisterComponent<ClickableArea>("ClickableArea"))
        .Field("m_OnClick", &ClickableArea::m_OnClick);
}
