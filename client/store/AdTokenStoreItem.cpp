/*
 * Fills a store entry from its catalog product, taking the count text from the same
 * AdPassTokenPack helper as the popup so that both show the same figure.
 */
#include "store/AdTokenStoreItem.h"

#include "store/AdPassTokenPack.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void AdTokenStoreItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    // The item id is the key for the icon. A null product gives an empty id here instead of being
    // dereferenced.
    ShowTitleAndIcon(product, product != nullptr ? product->ItemID() : std::string());
    if (Engine::UI::Text* quantity = m_Quantity.Get())
        quantity->SetText(AdPassTokenPack::QuantityText(product));
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
}

void AdTokenStoreItem::RegisterType()
{
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<AdTokenStoreItem>("AdTokenStoreItem"))
        .Field("m_Quantity", &AdTokenStoreItem::m_Quantity);
}
