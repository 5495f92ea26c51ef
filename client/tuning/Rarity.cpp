#include "tuning/Rarity.h"

#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"

#include "Engine/ColorUtility.h"

Engine::Color Rarity::Color() const
{
    return ColorObject::ToColor(m_Color.Get());
}

Engine::Color Rarity::GradientColor1() const
{
    return ColorObject::ToColor(m_GradientColor1.Get());
}

Engine::Color Rarity::GradientColor2() const
{
    return ColorObject::ToColor(m_GradientColor2.Get());
}

std::string Rarity::ToString() const
{
    return "<color=#" + Engine::ColorUtility::ToHtmlStringRGB(Color()) + ">" + ToStringNoColor() + "</color>";
}

std::string Rarity::ToStringNoColor() const
{
    return LocalizationManager::Get(m_TextID);
}

void Rarity::SetColors(ColorObject* color, ColorObject* gradient1, ColorObject* gradient2)
{
    m_Color = color;
    m_GradientColor1 = gradient1;
    m_GradientColor2 = gradient2;
}
