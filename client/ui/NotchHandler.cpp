/*
 * Shifts and shrinks a rectangle on enable by amounts it remembers, and adds the same amounts back
 * on disable. Storing them matters because the safe area, the canvas scale or the anchors may
 * differ by the time of the disable.
 */
#include "ui/NotchHandler.h"

#include "ui/NotchDefinition.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>

void NotchHandler::Awake()
{
    m_Canvas = Engine::UI::Canvas::FindCanvas(GetGameObject());
}

void NotchHandler::OnEnable()
{
    // Looks again when Awake found no canvas or the one it found is gone.
    if (m_Canvas.Get() == nullptr)
    {
        m_Canvas = Engine::UI::Canvas::FindCanvas(GetGameObject());
    }
    const Engine::UI::Canvas* canvas = m_Canvas.Get();
    const NotchDefinition* definition = m_NotchDefinition.Get();
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    // An adjustment already in place is left alone, as a second one would overwrite the stored
    // amounts and the first could not be undone.
    if (m_Applied || canvas == nullptr || definition == nullptr || rect == nullptr || !definition->On())
    {
        return;
    }
    const Engine::Vector2 span = rect->GetAnchorMax() - rect->GetAnchorMin();
    const Engine::Vector2 v = definition->Dimensions() * m_Weight * canvas->GetScaleFactor() - m_Offset;
    const Engine::Vector2 pivot = rect->GetPivot();
    // Stretched axis, pivot 0.5, v 100: shift 50 and shrink 100. Shrinking about the pivot raises
    // the bottom edge by 50, the shift lowers it again, and the top edge ends 100 lower.
    m_AppliedShift = {span.x == 0.0f ? v.x : v.x * pivot.x, span.y == 0.0f ? v.y : v.y * pivot.y};
    m_AppliedShrink = {span.x == 0.0f ? 0.0f : std::fabs(v.x), span.y == 0.0f ? 0.0f : std::fabs(v.y)};
    rect->SetAnchoredPosition(rect->GetAnchoredPosition() - m_AppliedShift);
    rect->SetSizeDelta(rect->GetSizeDelta() - m_AppliedShrink);
    m_Applied = true;
}

void NotchHandler::OnDisable()
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (!m_Applied || rect == nullptr)
    {
        return;
    }
    rect->SetAnchoredPosition(rect->GetAnchoredPosition() + m_AppliedShift);
    rect->SetSizeDelta(rect->GetSizeDelta() + m_AppliedShrink);
    m_Applied = false;
}

void NotchHandler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<NotchHandler>("NotchHandler")
        .Field("m_NotchDefinition", &NotchHandler::m_NotchDefinition)
        .Field("m_Weight", &NotchHandler::m_Weight)
        .Field("m_Offset", &NotchHandler::m_Offset);
}
