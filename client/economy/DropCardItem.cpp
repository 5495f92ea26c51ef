/*
 * Fills a store entry from its product and registers the type together with its base's fields.
 */
#include "economy/DropCardItem.h"

#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void DropCardItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    // A null product blanks the title, so a reused entry does not keep the former name.
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(product != nullptr ? product->Name() : std::string());
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
}

void DropCardItem::RegisterType()
{
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<DropCardItem>("DropCardItem"));
}
