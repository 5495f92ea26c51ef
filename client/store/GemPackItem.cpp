/*
 * Fills a premium pack's store entry from its product; a missing product or catalog item leads to
 * fallback values instead of an early return.
 */
#include "store/GemPackItem.h"

#include "Engine/UI/Image.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "store/CashPack.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"

#include "Engine/UI/Text.h"

void GemPackItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    // Null for a missing product as well as for a product with no item; the icon id is then empty
    // and the amount is formatted from 0.
    const std::shared_ptr<CatalogItem> item = product != nullptr ? product->CatalogItem() : nullptr;
    ShowTitleAndIcon(product, item != nullptr ? item->ItemID() : std::string());
    if (Engine::UI::Text* amount = m_AmountLabel.Get())
        amount->SetText(
            CashPack::AmountText(item != nullptr ? static_cast<double>(item->AmountOf("Premium")) : 0.0));
    // Runs even for a null product, so the button does not keep the product of an earlier set-up.
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
}

void GemPackItem::RegisterType()
{
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<GemPackItem>("GemPackItem"))
        .Field("m_AmountLabel", &GemPackItem::m_AmountLabel);
}
