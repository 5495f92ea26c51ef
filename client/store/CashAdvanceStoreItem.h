#pragma once

// CashAdvanceStoreItem: the store entry of a cash pack: its name, the cash of its hours at the current
// production rate, its icon (by item id) and the premium price on its purchase button.

#include "store/StoreItem.h"

#include <cstdint>

class CashAdvanceStoreItem final : public StoreItem
{
public:
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;
    std::int64_t Hours() const { return m_Hours; }

    // Registers the component type "CashAdvanceStoreItem" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_AmountLabel;

private:
    std::int64_t m_Hours = 1;
};
