#pragma once

// GemPackItem: the store entry of a premium pack: its name, its "Premium" amount, its icon (by item
// id) and the price on its purchase button.

#include "store/StoreItem.h"

class GemPackItem final : public StoreItem
{
public:
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;

    // Registers the component type "GemPackItem" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_AmountLabel;
};
