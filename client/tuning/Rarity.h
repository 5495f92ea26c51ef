#pragma once

#include "Engine/Color.h"
#include "Engine/DataAsset.h"
#include "Engine/WeakRef.h"

#include <string>
#include <utility>

class ColorObject;

namespace Engine
{
class ComponentRegistry;
}

// How a rarity id ("Common", "Mythic", ...) is dressed for display: its colours, its promote-arrow
// sprite and its localized name.
class Rarity : public Engine::DataAsset
{
public:
    const std::string& RarityID() const { return m_RaraityID; }
    // The colours of the colour assets; opaque white where an asset is not set.
    Engine::Color Color() const;
    Engine::Color GradientColor1() const;
    Engine::Color GradientColor2() const;
    // The promote-arrow sprite asset, or null.
    Engine::Object* PromoteArrow() const { return m_PromoteArrow.Get(); }
    // The localized name in rich-text colour: <color=#RRGGBB>name</color>.
    std::string ToString() const;
    std::string ToStringNoColor() const;

    void SetRarityID(std::string rarityId) { m_RaraityID = std::move(rarityId); }
    void SetTextID(std::string textId) { m_TextID = std::move(textId); }
    void SetColors(ColorObject* color, ColorObject* gradient1, ColorObject* gradient2);
    void SetPromoteArrow(Engine::Object* sprite) { m_PromoteArrow = sprite; }

    // Registers the asset type "Rarity" and its fields for asset files.
    static void RegisterType();

private:
    friend class Engine::ComponentRegistry;

    // The stored assets use this spelling.
    std::string m_RaraityID;
    std::string m_TextID;
    Engine::WeakRef<ColorObject> m_Color;
    Engine::WeakRef<ColorObject> m_GradientColor1;
    Engine::WeakRef<ColorObject> m_GradientColor2;
    Engine::WeakRef<Engine::Object> m_PromoteArrow;
};
