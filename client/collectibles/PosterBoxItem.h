#pragma once

// PosterBoxItem: the store entry of one poster box. Its title is the box's localized name (upper-case
// product id + "_NAME"), its icon m_IconAssetLookup's sprite under the product id, else under the
// catalog item's "Icon"; its purchase button shows the box's price, except for the tutorial box (the
// "Basic" one) while the collectibles tutorial is current: then it sells "Gacha_Posters_Tutorial" and
// reads m_FreeLocID. A click opens the poster box popup as every store entry opens its popup.
//
//   item->Initialize(ProductID("Gacha_Posters_Basic"), true);

#include "store/StoreItem.h"

#include <memory>
#include <string>

class PosterBoxItem final : public StoreItem
{
public:
    static constexpr const char* GACHA_POSTER_TUTORIAL_ITEMS = "Gacha_Posters_Tutorial";
    static constexpr const char* COLLECTIBLE_TUTORIAL = "Tutorial_Collectibles";
    static constexpr const char* FREE = "Free";

    void Initialize(const ProductID& productID, bool tutorialBox);
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;
    bool IsTutorialBox() const { return m_IsTutorialBox; }

    // Registers the component type "PosterBoxItem" and its fields.
    static void RegisterType();

    std::string m_FreeLocID;

private:
    bool m_IsTutorialBox = false;
};
