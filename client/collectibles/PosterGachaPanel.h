#pragma once

// PosterGachaPanel: the store's panel of the three poster boxes ("collectibles"."posters"."GachaBoxes"
// "Rookie", "Basic" and "Expert"). Initialize hides the panel while posters are off or the collectibles
// tutorial has not been reached; otherwise each box is offered once the acts completed over all maps
// reach its "AllMapsActsCompleted" (every box while acts are disabled), with its localized name
// (upper-case product id + "_NAME"), its icon (m_CatalogAssetLookup under the product id, else the
// catalog item's icon) and its current cost; during the collectibles tutorial the "Basic" box reads as
// free. Selecting a box shows m_GachaOdds (the poster box popup) on its layer with the box's name.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ScreenIDObject;
class SpriteAssetLookup;

class PosterGachaPanel final : public Engine::Behaviour
{
public:
    static constexpr const char* COLLECTIBLE_TUTORIAL = "Tutorial_Collectibles";
    static constexpr const char* ROOKIE = "Rookie";
    static constexpr const char* BASIC = "Basic";
    static constexpr const char* EXPERT = "Expert";

    void Initialize();
    void OnRegularBoxSelected();
    void OnPremiumBoxSelected();
    void OnExpertBoxSelected();

    // Registers the component type "PosterGachaPanel", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<ScreenIDObject> m_GachaOdds;
    Engine::WeakRef<Engine::GameObject> m_RegularBox;
    Engine::WeakRef<Engine::UI::Image> m_RegularBoxIcon;
    Engine::WeakRef<Engine::UI::Text> m_RegularBoxName;
    Engine::WeakRef<Engine::UI::Text> m_RegularBoxCost;
    Engine::WeakRef<Engine::GameObject> m_PremiumBox;
    Engine::WeakRef<Engine::UI::Image> m_PremiumBoxIcon;
    Engine::WeakRef<Engine::UI::Text> m_PremiumBoxName;
    Engine::WeakRef<Engine::UI::Text> m_PremiumBoxCost;
    Engine::WeakRef<Engine::GameObject> m_ExpertBox;
    Engine::WeakRef<Engine::UI::Image> m_ExpertBoxIcon;
    Engine::WeakRef<Engine::UI::Text> m_ExpertBoxName;
    Engine::WeakRef<Engine::UI::Text> m_ExpertBoxCost;
    std::string m_FreeLocID;

private:
    void ShowBox(const char* name, const Engine::WeakRef<Engine::GameObject>& group,
                 const Engine::WeakRef<Engine::UI::Image>& icon, const Engine::WeakRef<Engine::UI::Text>& label,
                 const Engine::WeakRef<Engine::UI::Text>& cost, std::int64_t acts, bool actsEnabled);
    void Select(const char* name);
};
