/*
 * Lays the pair out from the inside outwards: localized text, text mesh, text fitter, group
 * fitter, and last the rectangle around them. Each step measures what the one before produced, so
 * the order matters.
 */
#include "ui/ImageTextCenter.h"

#include "ui/LocToText.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace
{
// Disabling and enabling a fitter makes it fit again.
void Refit(Engine::UI::ContentSizeFitter* fitter)
{
    if (fitter != nullptr)
    {
        fitter->SetEnabled(false);
        fitter->SetEnabled(true);
    }
}
} // namespace

void ImageTextCenter::Start()
{
    Apply();
}

void ImageTextCenter::Apply()
{
    if (LocToText* loc = m_Loc.Get())
    {
        loc->Apply();
    }
    if (Engine::UI::Text* text = m_Text.Get())
    {
        text->ForceMeshUpdate();
        // An auto-sized text is refitted only at its largest font size; one shrunk to 28 of 36,
        // say, keeps its rectangle. Without auto-sizing it is refitted each time.
        if (text->GetFontSize() == text->GetFontSizeMax() || !text->GetEnableAutoSizing())
        {
            Refit(m_TextSizeFitter.Get());
        }
    }
    Refit(m_GroupSizeFitter.Get());
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::UI::RectTransform::Of(this));
}

void ImageTextCenter::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ImageTextCenter>("ImageTextCenter")
        .Field("m_TextSizeFitter", &ImageTextCenter::m_TextSizeFitter)
        .Field("m_GroupSizeFitter", &ImageTextCenter::m_GroupSizeFitter)
        .Field("m_Text", &ImageTextCenter::m_Text)
        .Field("m_Loc", &ImageTextCenter::m_Loc);
}
