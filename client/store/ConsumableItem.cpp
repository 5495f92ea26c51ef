/*
 * Fills a store entry from the boost that its product stands for.
 */
#include "store/ConsumableItem.h"

#include "Engine/UI/Image.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "core/StringExtension.h"
#include "economy/BoostManager.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "ui/LocalizationManager.h"

#include "Engine/UI/Text.h"

void ConsumableItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    // The product's bare id serves as the boost id. A null product gives an empty id, so the
    // lookup still runs and the title and icon are set from its result.
    const BoostInfo info =
        BoostManager::GetBoostInfo(product != nullptr ? product->ProductID().Bare() : std::string(), "");
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(StringExtension::FormatSafe(LocalizationManager::Get("BOOST_NAME"), info.MultiplierText));
    if (Engine::UI::Image* icon = m_Icon.Get())
        icon->SetSprite(info.Icon);
    // The button gets the product itself, null included.
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
}

void ConsumableItem::RegisterType()
{
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<ConsumableItem>("ConsumableItem"));
}
