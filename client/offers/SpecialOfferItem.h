#pragma once

// SpecialOfferItem: the store's grid entry of a sales offer whose product is not a bundle. It shows the
// product's name, an icon chosen by the product's type (a currency, boost, box, inventory item,
// station, manager or collectible) and the price on its purchase button; a click opens the offer's own
// screen through the offer manager, with the offer id when the store bound the item to its offer
// (Initialize with the offer id, or InitializeSaleOfferID), so that a purchase there marks that offer
// bought.
//
//   item->Initialize(ProductID("gems_medium"), "", "sao_gems_welcome");  // the store's way
//   item->InitializeSaleOfferID("sao_gems_welcome");           // or the offer itself

#include "store/StoreItem.h"

#include "Engine/World/Sprite.h"

class MapStationIconsLookup;
class SpriteLookup;

class SpecialOfferItem final : public StoreItem
{
public:
    // The product with its offer screen's template; the offer it was placed for, when given, is the one
    // its screen's purchase marks bought.
    void Initialize(const ProductID& productID, const std::string& offerTemplate,
                    const std::string& offerID = "");
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;
    // Opens the offer's screen (SalesOffersManager::ShowOfferScreen) instead of the buy screen.
    void OnClick() override;

    const std::shared_ptr<CatalogProduct>& FinalProduct() const { return m_FinalProduct; }

    // Registers the component type "SpecialOfferItem", its fields and OnClick.
    static void RegisterType();

    Engine::WeakRef<MapStationIconsLookup> m_MapStationIconLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconAssetLookup;
    Engine::WeakRef<SpriteLookup> m_ManagerIconLookup;

private:
    Engine::World::Sprite* IconOf(const CatalogProduct& product) const;

    std::shared_ptr<CatalogProduct> m_FinalProduct;
};
