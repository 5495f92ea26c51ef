#pragma once

// AdPassTokenPack: an ad-token pack of the older store screen. Ad tokens ("AdPassToken") stand in for
// rewarded videos: one watch-video claim costs tuning "game"."vid_mult_token_cost". A pack is a catalog
// product whose item's amounts hold "AdPassToken"; it is bought for premium currency. The store makes
// one information entry (InitializeInfo) and one pack per product of "store_layout"."AdPassTokenPacks"
// (Initialize). Buying asks first when "game"."ShowAdPassTokenPurchaseConfirm" is true; an unaffordable
// premium pack opens the insufficient-currency popup, whose OK opens the store's premium section. A
// bought pack is told in the OK popup "ITEM_ADDED_TITLE", whose OK raises GameEvents::AdPassTokenUpdated.
//
// The static helpers are the token views' shared steps (AdTokenStoreItem, AdTokenPopup):
//
//   label->SetText(AdPassTokenPack::QuantityText(product));
//   AdPassTokenPack::ConfirmThenBuy(product, [](bool ok, const QSDK::JSONNode& answer) { ... });

#include "store/ProductID.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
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
class AnimatedButton;
class CatalogProduct;
class PriceTag;
class SpriteAssetLookup;

class AdPassTokenPack final : public Engine::Behaviour
{
public:
    // Amounts above this show decimals.
    static constexpr double THRESHOLD = 999999;
    using PurchaseCallback = std::function<void(bool success, const QSDK::JSONNode& answer)>;

    // The pack's "AdPassToken" amount (0 without one).
    static double TokenAmount(const std::shared_ptr<CatalogProduct>& product);
    // The amount as a big number, decimals only above THRESHOLD, no shorthand, not shortened.
    static std::string QuantityText(const std::shared_ptr<CatalogProduct>& product);
    // Buys through the catalog, after the confirm popup when "ShowAdPassTokenPurchaseConfirm" is true
    // (a no buys nothing and calls nothing).
    static void ConfirmThenBuy(const std::shared_ptr<CatalogProduct>& product, PurchaseCallback onDone);
    // The purchase answer: on success the balances are read again, "CURRENCY_ADDED" is told in the OK
    // popup "ITEM_ADDED_TITLE" (its OK raises AdPassTokenUpdated) and the purchase is reported. A
    // failure changes nothing.
    static void PresentPurchase(const std::shared_ptr<CatalogProduct>& product, bool success,
                                const QSDK::JSONNode& receipt);

    void InitializeInfo();
    void Initialize(const ProductID& productID);
    // The buy action.
    void OnBuy();

    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }

    // Registers the component type "AdPassTokenPack", its fields and OnBuy.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<Engine::GameObject> m_ItemCtrl;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<AnimatedButton> m_PanelButton;
    Engine::WeakRef<Engine::GameObject> m_InfoCtrl;

private:
    std::shared_ptr<CatalogProduct> m_Product;
};
