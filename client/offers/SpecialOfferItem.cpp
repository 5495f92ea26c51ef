/*
 * Fills a store grid entry from a catalog product and remembers the offer behind it.
 * SetUpProductInfo sets the icon, title and purchase button and keeps the product in
 * m_FinalProduct. OnClick combines that product with the template and offer id stored by
 * Initialize, so a click does nothing until a product has been set.
 */
#include "offers/SpecialOfferItem.h"

#include "core/GameDocuments.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <algorithm>

namespace
{
// Returns null for a missing lookup, an empty key or an unknown key, so the branches of IconOf can
// pass optional values straight in.
Engine::World::Sprite* FromAssets(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::World::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty())
        lookup->TryGetValue(key, sprite);
    return sprite;
}
} // namespace

void SpecialOfferItem::Initialize(const ProductID& productID, const std::string& offerTemplate,
                                  const std::string& offerID)
{
    // Runs before the two assignments, so code reached from this call still sees the earlier
    // template and offer id.
    InitializeProductID(productID);
    m_Template = offerTemplate;
    // The default empty offerID overwrites an id bound before. InitializeSaleOfferID therefore has
    // to come after this call, not ahead of it.
    m_SaleOfferID = offerID;
}

// Each product type has its own source and key for the picture. The pointer returned is not owned
// by the caller and is null when the picture is not found.
Engine::World::Sprite* SpecialOfferItem::IconOf(const CatalogProduct& product) const
{
    const std::string type = product.Type();
    const std::string itemID = product.ItemID();
    const std::shared_ptr<CatalogItem> item = product.CatalogItem();
    SpriteAssetLookup* store = m_IconAssetLookup.Get();
    if (type == "Currency")
        return FromAssets(store, itemID);
    if (type == "Boosts")
        return BoostManager::GetBoostInfo(product.ProductID().Bare(), "").Icon;
    if (type == "Gacha")
    {
        // The box's own product id is tried first, and the icon named by its catalog item is the
        // fallback.
        Engine::World::Sprite* sprite = FromAssets(store, product.ProductID().Bare());
        return sprite != nullptr ? sprite : FromAssets(store, item != nullptr ? item->Icon() : std::string());
    }
    // A store version of the picture is preferred: for an item "Mop" the key "Mop_StoreIcon" is
    // tried before "Mop".
    if (type == "Inventory")
        return store != nullptr && store->ContainsKey(itemID + "_StoreIcon")
                   ? FromAssets(store, itemID + "_StoreIcon")
                   : FromAssets(store, itemID);
    if (type == "Station")
    {
        MapStationIconsLookup* maps = m_MapStationIconLookup.Get();
        return FromAssets(maps != nullptr ? maps->GetLookup() : nullptr, itemID);
    }
    if (type == "Manager")
    {
        // The portrait takes three steps: the catalog item lists manager ids, the first id leads
        // to a "PortraitID" in the managers tuning, and that id is the key in m_ManagerIconLookup.
        // A gap at any step gives null.
        const std::shared_ptr<CatalogItem> managers = Catalog::GetItem(itemID);
        const std::vector<std::string> ids =
            managers != nullptr ? managers->Items() : std::vector<std::string>();
        const QSDK::JSONNode portrait =
            ids.empty()
                ? QSDK::JSONNode()
                : GameDocuments::GetTuning("managers").Get({"Managers", ids.front().c_str(), "PortraitID"});
        Engine::WeakRef<Engine::World::Sprite> sprite;
        if (SpriteLookup* lookup = m_ManagerIconLookup.Get();
            lookup != nullptr && portrait != nullptr && portrait.IsString())
            lookup->TryGetValue(portrait.GetString(), sprite);
        return sprite.Get();
    }
    if (type == CatalogItem::TYPE_COLLECTIBLE)
        return FromAssets(m_CollectibleIconAssetLookup.Get(), item != nullptr ? item->Icon() : std::string());
    return nullptr;
}

void SpecialOfferItem::SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product)
{
    // Stored even when null, which is what makes OnClick ignore an entry without a product.
    m_FinalProduct = product;
    if (product != nullptr)
        if (Engine::UI::Image* icon = m_Icon.Get())
        {
            // Must stay in step with the branches of IconOf. A type added only there never reaches
            // the icon, while a type listed here whose picture is missing sets a null sprite.
            static const char* const known[] = {"Currency",
                                                "Boosts",
                                                "Gacha",
                                                "Inventory",
                                                "Station",
                                                "Manager",
                                                CatalogItem::TYPE_COLLECTIBLE};
            const std::string type = product->Type();
            // Another type leaves the icon as the prefab has it.
            if (std::find(std::begin(known), std::end(known), type) != std::end(known))
                icon->SetSprite(IconOf(*product));
        }
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(product != nullptr ? product->Name() : std::string());
    // Also called with a null product, just as the title is then emptied, so a reused entry does
    // not keep the old product's name or button.
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(product, "");
}

void SpecialOfferItem::OnClick()
{
    if (m_FinalProduct == nullptr)
        return;
    SalesOffersManager::ShowOfferScreen(m_Template, m_FinalProduct->ProductID().Bare(), m_SaleOfferID);
}

void SpecialOfferItem::RegisterType()
{
    // RegisterItemFields adds the fields shared with StoreItem and returns the registration, to
    // which this class's own lookups are chained.
    RegisterItemFields(Engine::ComponentRegistry::RegisterComponent<SpecialOfferItem>("SpecialOfferItem"))
        .Field("m_MapStationIconLookup", &SpecialOfferItem::m_MapStationIconLookup)
        .Field("m_CollectibleIconAssetLookup", &SpecialOfferItem::m_CollectibleIconAssetLookup)
        .Field("m_ManagerIconLookup", &SpecialOfferItem::m_ManagerIconLookup);
}
