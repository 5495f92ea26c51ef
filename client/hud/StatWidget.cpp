/*
 * Writes a row's name and value, and uses the backing's alpha to tint or mark the row.
 */
#include "hud/StatWidget.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void StatWidget::TintBacking(bool tint)
{
    SetAlpha(tint ? 0.5f : 0.0f);
}

void StatWidget::SetAlpha(float alpha)
{
    if (Engine::UI::Image* backing = m_Backing.Get())
    {
        // Only alpha is replaced; the red, green and blue already on the image are kept.
        Engine::Color color = backing->GetColor();
        color.a = alpha;
        backing->SetColor(color);
    }
}

void StatWidget::SetName(const std::string& name)
{
    if (Engine::UI::Text* label = m_NameLabel.Get())
        label->SetText(name);
}

void StatWidget::SetStat(const std::string& stat)
{
    if (Engine::UI::Text* label = m_StatLabel.Get())
        label->SetText(stat);
}

void StatWidget::MarkBest(bool best)
{
    if (Engine::GameObject* mark = m_Best.Get())
        mark->SetActive(best);
    // Applies to rows that are not the best too, and replaces the alpha set by TintBacking, so
    // whichever of the two is called last decides.
    SetAlpha(1.0f);
}

void StatWidget::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StatWidget>("StatWidget")
        .Field("m_Backing", &StatWidget::m_Backing)
        .Field("m_NameLabel", &StatWidget::m_NameLabel)
        .Field("m_StatLabel", &StatWidget::m_StatLabel)
        .Field("m_Best", &StatWidget::m_Best);
}
