#pragma once

// AdTokenStoreItem: the store entry of an ad-token pack (a catalog product whose item holds
// "AdPassToken"): the pack's name as title, its icon by item id, the token count (a big number with
// decimals only above THRESHOLD) and the price on its purchase button. A click opens the pack's
// purchase popup (m_BuyScreen, the ad-token popup) as every store entry does.
//
//   item->InitializeProductID(ProductID("adtokens_small"));

#include "store/StoreItem.h"

class AdTokenStoreItem final : public StoreItem
{
public:
    static constexpr double THRESHOLD = 999999;

    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;

    // Registers the component type "AdTokenStoreItem" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Quantity;
};
