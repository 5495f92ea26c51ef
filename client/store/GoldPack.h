#pragma once

// GoldPack: a premium pack of the older store: its name, "Premium" amount, icon and price tag. Its
// button's registry element takes the product id as its dynamic key, so that UI events and tutorials
// address each pack by product. A granted pack presents its amounts; a failed one shows nothing here.
//
//   pack->Initialize(ProductID("gems_small"));        // the scene binds the button to OnBuy

#include "store/ProductID.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class AnimatedButton;
class CatalogProduct;
class PriceTag;
class SpriteAssetLookup;

class GoldPack final : public Engine::Behaviour
{
public:
    void Initialize(const ProductID& id);
    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& answer);
    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }

    // Registers the component type "GoldPack", its fields and OnBuy as an event method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_AmountLabel;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<SpriteAssetLookup> m_GoldPackIcons;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<AnimatedButton> m_Button;

private:
    std::shared_ptr<CatalogProduct> m_Product;
};
