/*
 * Makes a mask component the clipper of the RectTransform on its own object for as long as it is
 * enabled. Both mask types go through the same Attach, so an object has one clipper slot, and the
 * last one enabled holds it.
 */
#include "Engine/UI/Mask.h"

#include "CanvasModule.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{
void Mask::Attach(Behaviour* clipper, bool on)
{
    RectTransform* rect = RectTransform::Of(clipper->GetGameObject());
    if (rect != nullptr)
    {
        if (on)
        {
            rect->m_Clipper = clipper;
        }
        else if (rect->m_Clipper == clipper)
        {
            // Only the holder clears the slot, so disabling one mask leaves another's claim alone.
            rect->m_Clipper = nullptr;
        }
        if (rect->m_Graphic != nullptr)
        {
            rect->m_Graphic->SetVerticesDirty();
        }
    }
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

void Mask::SetShowMaskGraphic(bool show)
{
    m_ShowMaskGraphic = show;
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

void Mask::OnEnable()
{
    Attach(this, true);
}

void Mask::OnDisable()
{
    Attach(this, false);
}

void RectMask2D::OnEnable()
{
    Mask::Attach(this, true);
}

void RectMask2D::OnDisable()
{
    Mask::Attach(this, false);
}
} // namespace Engine::UI
