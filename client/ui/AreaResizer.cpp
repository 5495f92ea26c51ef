/*
 * Shrinks a stretched rectangle to a maximum width, once at start and again on request.
 */
#include "ui/AreaResizer.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/RectTransform.h"

void AreaResizer::Start()
{
    SetWidth();
}

void AreaResizer::SetWidth()
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr || !(m_MaxWidth > 0.0f))
    {
        return;
    }
    const float width = rect->GetWidth();
    if (width > m_MaxWidth)
    {
        // With width 1000 and maximum 600, x becomes -400 and the height part stays. Once 600
        // wide, another call changes nothing.
        rect->SetSizeDelta({-(width - m_MaxWidth), rect->GetSizeDelta().y});
    }
}

void AreaResizer::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AreaResizer>("AreaResizer")
        .Field("m_MaxWidth", &AreaResizer::m_MaxWidth);
}
