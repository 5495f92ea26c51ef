/*
 * Binds a store entry to a collectible: the product id from the tuning goes through the base
 * class's binding, which calls back into SetUpProductInfo, and a click opens the popup with the
 * collectible id alone.
 */
#include "store/StoreCollectibleItem.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "store/SaleMedallion.h"
#include "world/SpriteAssetLookup.h"

#include "qsdk/JSONNode.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "ui/ScreenIDObject.h"

void StoreCollectibleItem::Initialize(const std::string& itemId, const QSDK::JSONNode& itemTuning)
{
    m_CollectibleID = itemId;
    InitializeProductID(
        ProductID(itemTuning != nullptr ? itemTuning.Get("product_id").GetString() : std::string()));
}

void StoreCollectibleItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
    ShowTitleAndIcon(product,
                     product != nullptr && product->CatalogItem() ? product->CatalogItem()->Icon() : "");
}

void StoreCollectibleItem::OnClick()
{
    if (ScreenIDObject* screen = m_BuyScreen.Get())
        screen->Show({m_CollectibleID});
}

void StoreCollectibleItem::RegisterType()
{
    // The shared registration binds the click to StoreItem::OnClick; that method is virtual, so a
    // click still reaches the override above.
    RegisterItemFields(
        Engine::ComponentRegistry::RegisterComponent<StoreCollectibleItem>("StoreCollectibleItem"));
}
