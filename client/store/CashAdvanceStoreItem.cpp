/*
 * Fills the store entry of a cash pack, using the same CashPack calculation as the popup so that
 * both quote the same cash for the same rate.
 */
#include "store/CashAdvanceStoreItem.h"

#include "Engine/UI/Image.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "store/CashPack.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"

#include "Engine/UI/Text.h"

void CashAdvanceStoreItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    // The hours and the icon both come from the catalog item, so it is fetched once and may be
    // null even with a product.
    const std::shared_ptr<CatalogItem> item = product != nullptr ? product->CatalogItem() : nullptr;
    ShowTitleAndIcon(product, item != nullptr ? item->ItemID() : std::string());
    // Without an item m_Hours keeps its value, which is 1 in an entry that has not been filled
    // yet.
    if (item != nullptr)
        m_Hours = CashPack::Hours(*item);
    if (Engine::UI::Text* amount = m_AmountLabel.Get())
        amount->SetText(CashPack::AmountText(CashPack::GetCurrencyRateByHour(static_cast<double>(m_Hours))));
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
}

void CashAdvanceStoreItem::RegisterType()
{
    RegisterItemFields(
        Engine::ComponentRegistry::RegisterComponent<CashAdvanceStoreItem>("CashAdvanceStoreItem"))
        .Field("m_AmountLabel", &CashAdvanceStoreItem::m_AmountLabel);
}
