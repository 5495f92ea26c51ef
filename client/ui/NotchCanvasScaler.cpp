/*
 * Adds a notch strip to a canvas scaler's reference resolution while the component is enabled.
 * OnEnable works out the addition and keeps it in m_Added; Undo subtracts that stored value
 * instead of measuring again, so a safe area that changed in between leaves no remainder.
 * m_Applied is true only while an addition is in place.
 */
#include "ui/NotchCanvasScaler.h"

#include "ui/NotchDefinition.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/CanvasScaler.h"

#include <cmath>

void NotchCanvasScaler::OnEnable()
{
    const NotchDefinition* definition = m_NotchDefinition.Get();
    Engine::UI::CanvasScaler* scaler = m_CanvasScaler.Get();
    if (definition == nullptr || scaler == nullptr)
    {
        return;
    }
    // Has to run before the reference resolution is read below, or a repeated enable would build
    // on an already enlarged value.
    Undo();
    const bool byWidth = scaler->GetMatchWidthOrHeight() < 0.5f;
    const float size = byWidth ? m_CanvasSize.x : m_CanvasSize.y;
    const float screen =
        static_cast<float>(byWidth ? Engine::Screen::GetWidth() : Engine::Screen::GetHeight());
    const float a = screen / size;
    // The negated comparison also refuses NaN, and a zero size, already divided by above, ends
    // here too.
    if (!(size > 0.0f) || !std::isfinite(a))
    {
        Engine::Debug::LogError("NotchCanvasScaler " + GetGameObject()->GetName() + " has no canvas " +
                                (byWidth ? "width" : "height") + "; the reference resolution is kept");
        return;
    }
    m_Added = definition->Dimensions() * a;
    scaler->SetReferenceResolution(scaler->GetReferenceResolution() + m_Added);
    m_Applied = true;
}

void NotchCanvasScaler::OnDisable()
{
    Undo();
}

void NotchCanvasScaler::Undo()
{
    if (!m_Applied)
    {
        return;
    }
    // With the scaler gone there is nothing to restore, but the flag is still cleared.
    if (Engine::UI::CanvasScaler* scaler = m_CanvasScaler.Get())
    {
        scaler->SetReferenceResolution(scaler->GetReferenceResolution() - m_Added);
    }
    m_Applied = false;
}

void NotchCanvasScaler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<NotchCanvasScaler>("NotchCanvasScaler")
        .Field("m_NotchDefinition", &NotchCanvasScaler::m_NotchDefinition)
        .Field("m_CanvasScaler", &NotchCanvasScaler::m_CanvasScaler)
        .Field("m_CanvasSize", &NotchCanvasScaler::m_CanvasSize);
}
