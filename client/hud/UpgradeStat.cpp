#include "hud/UpgradeStat.h"

#include "ui/HorizontalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Text.h"

void UpgradeStat::Initialize(const std::string& text)
{
    if (Engine::UI::Text* label = m_Label.Get())
        label->SetText(text);
    if (Engine::UI::ContentSizeFitter* fitter = m_LabelSizeFilter.Get())
        fitter->SetLayoutHorizontal();
    if (HorizontalList* row = m_Content.Get())
        row->Reposition();
}

void UpgradeStat::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UpgradeStat>("UpgradeStat")
        .Field("m_Content", &UpgradeStat::m_Content)
        .Field("m_Label", &UpgradeStat::m_Label)
        .Field("m_LabelSizeFilter", &UpgradeStat::m_LabelSizeFilter);
}
