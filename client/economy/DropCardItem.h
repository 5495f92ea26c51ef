#pragma once

// DropCardItem: the store entry of a drop-card product: its name and the price on its purchase button.

#include "store/StoreItem.h"

class DropCardItem final : public StoreItem
{
public:
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;

    // Registers the component type "DropCardItem" and the fields of its base.
    static void RegisterType();
};
