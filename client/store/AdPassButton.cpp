/*
 * Fills a product display once, in Awake: the ad pass's product id from tuning is looked up in the
 * catalog, and the product found supplies the icon, name and description. The countdown format is
 * fetched before that lookup, so LimitedTimeFormat has its text even when no product is found.
 */
#include "store/AdPassButton.h"

#include "boot/GameManager.h"
#include "economy/AssistantsManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "ui/LocalizationManager.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void AdPassButton::Awake()
{
    m_limitedTimeStr = LocalizationManager::Get("ASSISTANT_TIME_YELLOW");
    const QSDK::JSONNode id = GameManager::GetTuning("assistants")
                                  .Get("assistants")
                                  .Get(AssistantsManager::AD_PASS)
                                  .Get("product_id");
    const std::shared_ptr<CatalogProduct> product =
        id.IsString() ? Catalog::GetProduct(ProductID(id.GetString())) : nullptr;
    // Reached with null when the tuning id is not text or the catalog has no such product; the
    // icon and labels then stay untouched.
    if (product == nullptr)
        return;
    if (Engine::UI::Image* icon = m_IAPIcon.Get())
    {
        // Without a lookup this stays null and SetSprite still runs, so the icon does not keep an
        // earlier picture.
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get())
            lookup->TryGetValue(product->ItemID(), sprite);
        icon->SetSprite(sprite);
    }
    if (Engine::UI::Text* name = m_IAPNameLabel.Get())
        name->SetText(product->Name());
    if (Engine::UI::Text* desc = m_IAPDescLabel.Get())
        desc->SetText(product->Description());
}

void AdPassButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AdPassButton>("AdPassButton")
        .Field("m_IAPIcon", &AdPassButton::m_IAPIcon)
        .Field("m_IAPNameLabel", &AdPassButton::m_IAPNameLabel)
        .Field("m_IAPDescLabel", &AdPassButton::m_IAPDescLabel)
        .Field("m_CatalogAssetLookup", &AdPassButton::m_CatalogAssetLookup);
}
