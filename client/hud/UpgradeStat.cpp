#include "hud/UpgradeStat.h"

#include "ui/HorizontalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace
{
float LabelWidth(Engine::UI::Text* label)
{
    const Engine::UI::RectTransform* rect = label != nullptr ? Engine::UI::RectTransform::Of(label) : nullptr;
    return rect != nullptr ? rect->GetRect().width : 0.0f;
}
} // namespace

void UpgradeStat::Initialize(const std::string& text)
{
    Engine::UI::Text* label = m_Label.Get();
    // The screen sets its stats again after every purchase, most of them to the text they show: a
    // label this stat has fitted to that text, still at the width it was given, keeps its layout.
    if (m_LaidOut && label != nullptr && label->GetText() == text && m_LaidOutText == text &&
        LabelWidth(label) == m_LaidOutWidth)
        return;
    if (label != nullptr)
        label->SetText(text);
    if (Engine::UI::ContentSizeFitter* fitter = m_LabelSizeFilter.Get())
        fitter->SetLayoutHorizontal();
    if (HorizontalList* row = m_Content.Get())
        row->Reposition();
    m_LaidOut = label != nullptr;
    m_LaidOutText = text;
    m_LaidOutWidth = LabelWidth(label);
}

void UpgradeStat::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UpgradeStat>("UpgradeStat")
        .Field("m_Content", &UpgradeStat::m_Content)
        .Field("m_Label", &UpgradeStat::m_Label)
        .Field("m_LabelSizeFilter", &UpgradeStat::m_LabelSizeFilter);
}
