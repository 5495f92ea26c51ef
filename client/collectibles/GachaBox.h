#pragma once

// GachaBox: a box widget bound to one catalog product: its icon (m_GachaIcons under the catalog item's
// icon), name, description and price, a buy button (OnBuy) and an info button (OnInfoTapped). A purchase
// that succeeded refreshes the balances and hands what the box drew ("GetGachaRewards") under its box
// ("GetGachaID" of the product's full store id) to the reward-opening screen (GachaPurchasedEvent); a
// failed one raises and refreshes nothing.
//
//   box->Initialize("Gacha_Posters_Rookie");

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class CatalogProduct;
class SpriteLookup;

class GachaBox final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& productID);
    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& answer);
    void OnInfoTapped();

    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }

    // Registers the component type "GachaBox", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_GachaIcons;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<Engine::UI::Text> m_PriceLabel;

private:
    std::shared_ptr<CatalogProduct> m_Product;
};
