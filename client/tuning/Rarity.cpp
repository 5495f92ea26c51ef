/*
 * Resolves a rarity's display data at the moment it is asked for: colours through the referenced
 * colour assets, the name through the localization manager. Nothing resolved is stored, so a
 * changed asset or language shows at the next call.
 */
#include "tuning/Rarity.h"

#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"

#include "Engine/ColorUtility.h"
#include "Engine/ComponentRegistry.h"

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
    // The hex text comes without its "#" and without alpha, so pure red and the name "Epic" give
    // <color=#FF0000>Epic</color>.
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

void Rarity::RegisterType()
{
    // The quoted names tie asset files to members; changing one cuts existing assets off from that
    // field.
    Engine::ComponentRegistry::RegisterAsset<Rarity>("Rarity")
        .Field("m_RaraityID", &Rarity::m_RaraityID)
        .Field("m_TextID", &Rarity::m_TextID)
        .Field("m_Color", &Rarity::m_Color)
        .Field("m_GradientColor1", &Rarity::m_GradientColor1)
        .Field("m_GradientColor2", &Rarity::m_GradientColor2)
        .Field("m_PromoteArrow", &Rarity::m_PromoteArrow);
}
