/*
 * Works out a canvas's scale factor from its pixel size and applies changes to the scaling
 * settings. ComputeScaleFactor serves a cached factor until the pixel size differs or Changed
 * clears the cache, and gets its screen-relative factors from ScaleForScreen, which keeps no
 * state. Each setter, like enabling and disabling, ends in Changed, which must run after the field
 * is stored because it updates the canvas straight away.
 */
#include "Engine/UI/CanvasScaler.h"

#include "CanvasModule.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine::UI
{
// Returns 0 for unusable input, which ComputeScaleFactor replaces with 1. For a 1600x600 screen
// and an 800x600 reference the axis ratios are 2 and 1: Expand gives 1, Shrink gives 2, and a
// match of 0.5 gives 2^0.5, about 1.41.
float CanvasScaler::ScaleForScreen(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match)
{
    // The negated comparison also rejects NaN.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f))
    {
        return 0.0f;
    }
    float factor = 0.0f;
    switch (mode)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
    {
        const float t = Mathf::Clamp01(match);
        // An axis with no weight may have any reference; the one that counts must be positive.
        if ((t < 1.0f && !(reference.x > 0.0f)) || (t > 0.0f && !(reference.y > 0.0f)))
        {
            return 0.0f;
        }
        // Blending logarithms lets opposite ratios cancel out: 2 and 0.5 at a match of 0.5 give 1,
        // where a plain average would give 1.25.
        const float logWidth = t < 1.0f ? std::log2(screen.x / reference.x) : 0.0f;
        const float logHeight = t > 0.0f ? std::log2(screen.y / reference.y) : 0.0f;
        factor = std::pow(2.0f, logWidth + (logHeight - logWidth) * t);
        break;
    }
    case ScreenMatchMode::Expand:
    case ScreenMatchMode::Shrink:
    {
        if (!(reference.x > 0.0f) || !(reference.y > 0.0f))
        {
            return 0.0f;
        }
        const float w = screen.x / reference.x;
        const float h = screen.y / reference.y;
        factor = mode == ScreenMatchMode::Expand ? std::min(w, h) : std::max(w, h);
        break;
    }
    }
    // Extreme ratios can overflow to infinity or underflow to zero; both count as unusable.
    return std::isfinite(factor) && factor > 0.0f ? factor : 0.0f;
}

float CanvasScaler::ComputeScaleFactor() const
{
    int width = Screen::GetWidth();
    int height = Screen::GetHeight();
    // A canvas on the same object supplies the size in place of the screen. Fractions are dropped,
    // so 799.6 counts as 799 in the cache key too.
    if (const Canvas* canvas = GetGameObject()->GetComponent<Canvas>(); canvas != nullptr)
    {
        const Vector2 pixels = canvas->GetPixelSize();
        width = static_cast<int>(pixels.x);
        height = static_cast<int>(pixels.y);
    }
    if (m_CacheValid && width == m_CacheWidth && height == m_CacheHeight)
    {
        return m_CacheFactor;
    }
    float factor = 0.0f;
    std::string problem;
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize)
    {
        factor = std::isfinite(m_ScaleFactor) && m_ScaleFactor > 0.0f ? m_ScaleFactor : 0.0f;
        problem = "scale factor " + std::to_string(m_ScaleFactor);
    }
    else
    {
        factor = ScaleForScreen({static_cast<float>(width), static_cast<float>(height)},
                                m_ReferenceResolution, m_ScreenMatchMode, m_MatchWidthOrHeight);
        problem = "reference resolution " + std::to_string(m_ReferenceResolution.x) + "x" +
                  std::to_string(m_ReferenceResolution.y) + " on a " + std::to_string(width) + "x" +
                  std::to_string(height) + " screen";
    }
    if (factor <= 0.0f)
    {
        // One error per change of settings: Changed clears the flag, a mere resize does not.
        if (!m_Reported)
        {
            Debug::LogError("CanvasScaler on '" + GetName() + "': unusable " + problem +
                            "; scale factor 1 used");
            m_Reported = true;
        }
        factor = 1.0f;
    }
    m_CacheValid = true;
    m_CacheWidth = width;
    m_CacheHeight = height;
    m_CacheFactor = factor;
    return factor;
}

void CanvasScaler::Changed()
{
    // The cache compares only sizes, so without this a factor asked for during the forced update
    // below would still be the old one.
    m_CacheValid = false;
    m_Reported = false;
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->BumpSizeEpoch();
    }
    // The canvas's rectangle and scale, and everything below, follow at once.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled())
    {
        if (RectTransform* rect = canvas->GetRectTransform())
        {
            rect->ForceUpdateRectTransforms();
        }
    }
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode)
{
    m_UiScaleMode = mode;
    Changed();
}

void CanvasScaler::SetScaleFactor(float factor)
{
    m_ScaleFactor = factor;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    m_ReferenceResolution = resolution;
    Changed();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode)
{
    m_ScreenMatchMode = mode;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    m_MatchWidthOrHeight = match;
    Changed();
}

void CanvasScaler::OnEnable()
{
    Changed();
}

void CanvasScaler::OnDisable()
{
    Changed();
}
} // namespace Engine::UI
