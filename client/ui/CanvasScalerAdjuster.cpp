/*
 * Finds the scaler once on waking, sets its match from the screen's shape on enabling and resets
 * it on disabling. Without a scaler, both steps do nothing.
 */
#include "ui/CanvasScalerAdjuster.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"

#include <algorithm>

void CanvasScalerAdjuster::Awake()
{
    m_CanvasScaler = GetGameObject()->GetComponent<Engine::UI::CanvasScaler>();
}

void CanvasScalerAdjuster::OnEnable()
{
    Engine::UI::CanvasScaler* scaler = m_CanvasScaler.Get();
    if (scaler == nullptr)
    {
        return;
    }
    const float ratio =
        static_cast<float>(Engine::Screen::GetHeight()) / static_cast<float>(Engine::Screen::GetWidth());
    // A 1080 by 2400 screen has ratio 2.22, and the negative result is raised to 0; 1200 by 1600
    // gives 0.67. The ratio is read only here, so a later change of screen size needs another
    // enable.
    scaler->SetMatchWidthOrHeight(std::max(2.0f - ratio, 0.0f));
    Engine::UI::Canvas::ForceUpdateCanvases();
}

void CanvasScalerAdjuster::OnDisable()
{
    Engine::UI::CanvasScaler* scaler = m_CanvasScaler.Get();
    if (scaler == nullptr)
    {
        return;
    }
    scaler->SetMatchWidthOrHeight(0.0f);
    Engine::UI::Canvas::ForceUpdateCanvases();
}

void CanvasScalerAdjuster::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CanvasScalerAdjuster>("CanvasScalerAdjuster");
}
