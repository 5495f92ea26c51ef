#pragma once

// ConsumableItem: the store entry of one production boost: "BOOST_NAME" with the boost's multiplier,
// the boost's icon and the price on its purchase button. A click opens its purchase popup.

#include "store/StoreItem.h"

class ConsumableItem final : public StoreItem
{
public:
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;

    // Registers the component type "ConsumableItem" and its fields.
    static void RegisterType();
};
