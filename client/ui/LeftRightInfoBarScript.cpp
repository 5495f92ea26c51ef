/*
 * Writes the two end labels and switches the icon between hidden and coloured. Both Set overloads
 * share SetLabels and differ only in the icon, so the last call decides whether it shows. A label
 * or icon that is not assigned is skipped.
 */
#include "ui/LeftRightInfoBarScript.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void LeftRightInfoBarScript::SetLabels(const std::string& left, const std::string& right) const
{
    if (Engine::UI::Text* label = m_LeftLabel.Get())
    {
        label->SetText(left);
    }
    if (Engine::UI::Text* label = m_RightLabel.Get())
    {
        label->SetText(right);
    }
}

void LeftRightInfoBarScript::Set(const std::string& left, const std::string& right)
{
    SetLabels(left, right);
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        icon->GetGameObject()->SetActive(false);
    }
}

void LeftRightInfoBarScript::Set(const std::string& left, const std::string& right, Engine::Color color)
{
    SetLabels(left, right);
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        // An earlier call without a colour may have switched the icon's object off, so it is
        // switched on again here.
        icon->GetGameObject()->SetActive(true);
        icon->SetColor(color);
    }
}

void LeftRightInfoBarScript::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<LeftRightInfoBarScript>("LeftRightInfoBarScript")
        .Field("m_LeftLabel", &LeftRightInfoBarScript::m_LeftLabel)
        .Field("m_RightLabel", &LeftRightInfoBarScript::m_RightLabel)
        .Field("m_Icon", &LeftRightInfoBarScript::m_Icon);
}
