/*
 * Sells one collectible and presents what the purchase gave. OnPush turns a pushed collectible id
 * into its catalog product, lets the store popup base take it, and then gathers the tuning,
 * inventory entry and script boost that fill the labels, icons and rarity bar. OnBuy splits by
 * payment: a real-money product goes straight to the catalog, anything else asks for confirmation
 * first. Each path has its own completion handler, since one presents the store's answer and the
 * other a reward list built from the catalog. Both report the sale, then raise the presentation
 * and store refresh events. The product held by the popup is shared by all these steps, and each
 * entry point stops when it is null.
 */
#include "collectibles/CollectiblePopup.h"

#include "collectibles/CollectibleJSON.h"
#include "collectibles/CollectiblesManager.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/ProductID.h"
#include "store/SaleMedallion.h"
#include "core/GameDocuments.h"
#include "ui/LeftRightInfoBarScript.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <any>
#include <vector>

namespace
{
using namespace CollectibleJSON;

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// A localized text with "{0}" and "{1}" filled.
std::string Formatted(const std::string& id, const std::vector<std::string>& values)
{
    std::string text = LocalizationManager::Get(id);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const std::string slot = "{" + std::to_string(i) + "}";
        // Continuing after the inserted text keeps a value that holds its own slot from being
        // replaced again without end.
        for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + values[i].size()))
            text.replace(at, slot.size(), values[i]);
    }
    return text;
}

// The store's collectible entry pushes the collectible id: the push then goes on with the product that
// sells it (its "product_id"), and the rest of the arguments as they came.
ScreenInitInfo WithProduct(const ScreenInitInfo& info)
{
    // The pointer form of any_cast gives null instead of throwing when the argument is of another
    // type, so a push that already carries a product passes through unchanged.
    const std::string* id = info.empty() ? nullptr : std::any_cast<std::string>(&info[0]);
    if (id == nullptr)
        return info;
    // The poster list decides which tuning is read; an id found in neither list is treated as a
    // global upgrade.
    const bool poster = Has(CollectiblesManager::GetPosterItems(), id->c_str());
    const QSDK::JSONNode tuning =
        poster ? CollectiblesManager::GetPosterTuning(*id) : CollectiblesManager::GetGlobalUpgradeTuning(*id);
    const std::string productID = Text(tuning, "product_id");
    std::shared_ptr<CatalogProduct> product = productID.empty() ? nullptr : Catalog::GetProduct(ProductID(productID));
    if (product == nullptr)
        GameDebug::LogWarning("CollectiblePopup: the collectible \"" + *id + "\" names no catalog product to sell");
    // A copy is changed because OnPush still reads the pushed id from the original arguments, and
    // the id pointer here points into them. A product that was not found is stored as null, which
    // leaves the popup with nothing to sell.
    ScreenInitInfo rewritten = info;
    rewritten[0] = product;
    return rewritten;
}
// The collectible a product sells: the product's item id itself when it is a collectible id (cars,
// customers and posters are sold as themselves), else the collectible whose "item_id" it is (a mythic
// manager is sold as its manager's catalog item) or whose "product_id" the product is.
std::string CollectibleOf(const CatalogProduct& product)
{
    const std::string itemID = product.ItemID();
    const QSDK::JSONNode upgrades = CollectiblesManager::GetGlobalUpgradeItems();
    const QSDK::JSONNode posters = CollectiblesManager::GetPosterItems();
    if (Has(upgrades, itemID.c_str()) || Has(posters, itemID.c_str()))
        return itemID;
    // Upgrades are searched before posters, each in key order, and the first match on either field
    // wins. For example, with an entry "a" whose "item_id" is "b", a product selling item "b"
    // resolves to "a".
    for (const QSDK::JSONNode& items : {upgrades, posters})
        for (const std::string& id : Keys(items))
            if (Text(At(items, id), "item_id") == itemID || Text(At(items, id), "product_id") == product.ProductID().Bare())
                return id;
    GameDebug::LogWarning("CollectiblePopup: the product \"" + product.ProductID().Bare() +
                          "\" sells no collectible of tuning \"collectibles\"");
    // The item id is still returned so that the popup can open; lookups by it then find no
    // collectible tuning, and the defaults are shown.
    return itemID;
}
} // namespace

void CollectiblePopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The base runs first because it supplies the product that everything below reads.
    StorePopup::OnPush(WithProduct(screenInitInfo));
    // Cleared before the product check, so a popup that is pushed again without a product does not
    // keep the previous collectible's data.
    m_CatalogItem = nullptr;
    m_CollectibleID.clear();
    m_CollectibleType.clear();
    m_CollectibleCatagory.clear();
    m_AudioCue.clear();
    if (m_Product == nullptr)
    {
        GameDebug::LogWarning("CollectiblePopup: pushed without a product; it shows nothing and buys nothing");
        return;
    }
    const std::string* pushedID =
        screenInitInfo.empty() ? nullptr : std::any_cast<std::string>(&screenInitInfo[0]);
    // A pushed id is taken as it is; only a push that began with a product needs the reverse
    // search. The original arguments are read here, since the rewritten ones hold a product in
    // that place.
    m_CollectibleID = pushedID != nullptr ? *pushedID : CollectibleOf(*m_Product);
    // Either source is enough to make it a poster, and this one flag then selects the type name,
    // catalog item, tuning and rarity fallback, which must all agree.
    const bool poster = Has(CollectiblesManager::GetPosterItems(), m_CollectibleID.c_str()) || m_Product->IsPoster();
    m_CollectibleType = poster ? "posters" : "global_upgrades";
    m_CatalogItem = CollectiblesManager::GetCatalogItem(m_CollectibleID, poster);
    const QSDK::JSONNode tuning = poster ? CollectiblesManager::GetPosterTuning(m_CollectibleID)
                                         : CollectiblesManager::GetGlobalUpgradeTuning(m_CollectibleID);
    m_CollectibleCatagory = Text(tuning, "catagory");
    m_AudioCue = Text(tuning, AUDIO_CUE);
    const std::string inventoryID = m_CatalogItem != nullptr ? m_CatalogItem->ItemID() : std::string();
    // Each lookup step turns a missing level into an empty node, so an item without an inventory
    // entry ends up with no station and no rarity rather than an error.
    const QSDK::JSONNode inventory =
        At(At(GameDocuments::GetTuning("inventory"), "Items"), inventoryID);

    SetText(m_TitleLabel, m_Product->Name());
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        // The sprite starts null and is assigned in every case, so the art of an earlier push is
        // not left showing. The icon comes from the product's own catalog item, not from the
        // collectible's.
        Engine::World::Sprite* sprite = nullptr;
        const std::shared_ptr<CatalogItem>& sold = m_Product->CatalogItem();
        if (SpriteAssetLookup* lookup = m_CollectibleIconAssetLookup.Get(); lookup != nullptr && sold != nullptr)
            lookup->TryGetValue(sold->Icon(), sprite);
        icon->SetSprite(sprite);
    }
    const QSDK::JSONNode stations = At(inventory, "Stations");
    std::string station;
    // Only the first station counts: ["a", "b"] gives "a". A missing, empty or non-text list
    // leaves the name empty, and then the description icon is cleared.
    if (stations != nullptr && stations.IsValid() && stations.IsArray() && stations.GetChildCount() > 0 &&
        stations.Get(0).IsString())
        station = stations.Get(0).GetString();
    if (Engine::UI::Image* descIcon = m_DescIcon.Get())
    {
        Engine::WeakRef<Engine::World::Sprite> sprite;
        if (SpriteLookup* lookup = m_SimpleIconLookup.Get(); lookup != nullptr && !station.empty())
            lookup->TryGetValue(station, sprite);
        descIcon->SetSprite(sprite.Get());
    }

    // The collectible's tuning takes precedence over the catalog item for the description.
    std::string descriptionID = Text(tuning, "desc_id");
    if (descriptionID.empty() && m_CatalogItem != nullptr)
        descriptionID = m_CatalogItem->DescriptionID();
    const QSDK::Param boost =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleBoost"), QSDK::Param(m_CollectibleID),
                                       QSDK::Param(m_CatalogItem != nullptr ? m_CatalogItem->ItemID() : std::string()),
                                       QSDK::Param(true));
    // The answer's type is checked before it is read as JSON; anything else becomes an empty node,
    // which is logged while the popup goes on drawing.
    const QSDK::JSONNode boostData =
        boost.IsValid() && boost.GetParamType() == QSDK::ParamType::JSONNode ? boost.GetJSONNode() : QSDK::JSONNode();
    if (!IsObject(boostData))
        GameDebug::LogWarning("CollectiblePopup: \"GetCollectibleBoost\" gave no boost for " + m_CollectibleID);
    // The multiplier is shown as a gain: 1.25 becomes "25" and 1.125 becomes "12.5". Without boost
    // data the default of 1.0 gives "0". The description needs a text variant whose id ends in
    // "_WITH_PCT".
    SetText(m_DescLabel, Formatted(descriptionID + "_WITH_PCT", {Percent(Number(boostData, "next_mult", 1.0))}));

    // The inventory entry's rarity comes first. Its key has a capital C, unlike the lower-case
    // "catagory" of the collectible tuning. Posters fall back to that tuning value, other
    // collectibles to the manager's rarity lookup.
    std::string rarity = Text(inventory, "Catagory");
    if (rarity.empty())
        rarity = poster ? m_CollectibleCatagory : CollectiblesManager::GetCollectibleRarity(m_CollectibleID);
    if (LeftRightInfoBarScript* bar = m_RarityBar.Get())
        bar->Set(Formatted("RARITY", {LocalizationManager::Get(rarity)}),
                 Formatted("STATUS_LOCATION", {LocalizationManager::Get(station)}));
}

void CollectiblePopup::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // Real-money products skip the popup's own confirmation; for the others nothing is bought
    // until the player accepts it.
    if (m_Product->IsIAP())
    {
        ConfirmIAPPurchase();
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    // Without a screen manager the question cannot be asked, so the purchase is not started.
    if (screens == nullptr)
        return;
    // The callback can outlive the popup, so it holds a weak reference and does nothing once the
    // popup is gone.
    const Engine::WeakRef<CollectiblePopup> self = this;
    screens->ShowConfirmPopup(LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE"),
                              Formatted("ADPASS_TOKEN_PURCHASE_CONFIRM_DESC", {m_Product->CurrentCost().ToString()}),
                              [self]
                              {
                                  if (CollectiblePopup* popup = self.Get())
                                      popup->ConfirmPurchase();
                              },
                              nullptr, false);
}

void CollectiblePopup::ConfirmIAPPurchase()
{
    if (m_Product == nullptr)
        return;
    const Engine::WeakRef<CollectiblePopup> self = this;
    // The result arrives later through the callback, so the popup is looked up again then instead
    // of being captured as a raw pointer.
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (CollectiblePopup* popup = self.Get())
                              popup->OnPurchaseComplete(success, answer);
                      });
}

void CollectiblePopup::ConfirmPurchase()
{
    // Checked again because this runs from the confirmation's callback, some time after OnBuy made
    // its own check.
    if (m_Product == nullptr)
        return;
    const Engine::WeakRef<CollectiblePopup> self = this;
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (CollectiblePopup* popup = self.Get())
                              popup->OnPurchaseCompletePremium(success, answer);
                      });
}

// Callers must have checked the product, which is dereferenced here without a test. Outside an
// event the map key is sent empty, and an answer without "PiggyBankData" passes an empty node.
void CollectiblePopup::ReportPurchase(const QSDK::JSONNode& answer)
{
    SalesOffersManager::SetOfferPurchased(m_SaleOfferID);
    AnalyticsManager::OnSAOPurchase(m_SaleOfferID, m_Product->ProductID().Bare(),
                                    EventsManager::IsInEvent() ? EventsManager::GetActiveMapDataKey() : std::string(),
                                    "Store", At(answer, "PiggyBankData"));
}

void CollectiblePopup::OnPurchaseComplete(bool success, const QSDK::JSONNode& answer)
{
    if (!success || m_Product == nullptr)
    {
        GameDebug::LogWarning("CollectiblePopup: the purchase did not succeed; nothing is presented");
        return;
    }
    ReportPurchase(answer);
    // The store's answer is handed over whole here, so the presentation takes the rewards from it;
    // the refresh is raised after the presentation.
    EventManager::Raise(GameEvents::GachaPresentationEvent(answer, false, false, m_Product->ProductID().Bare(), ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

void CollectiblePopup::OnPurchaseCompletePremium(bool success, const QSDK::JSONNode& answer)
{
    if (!success || m_Product == nullptr)
    {
        GameDebug::LogWarning("CollectiblePopup: the purchase did not succeed; nothing is presented");
        return;
    }
    ReportPurchase(answer);
    const std::string itemID = m_Product->ItemID();
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(itemID);
    std::vector<std::string> rewards;
    // The raw catalog data is checked for an actual "Items" array before the item's list is used.
    if (item != nullptr && Has(At(Catalog::ItemsData(), itemID), "Items") &&
        At(At(Catalog::ItemsData(), itemID), "Items").IsArray())
        rewards = item->Items();
    // A manager or collectible is presented as itself even if it lists contents. Another item
    // listing "a" and "b" presents those two, and one with no list, or one unknown to the catalog,
    // falls back to its own id. Only an empty item id can leave the list empty.
    if (item != nullptr && (item->Type() == "Manager" || item->Type() == "Collectible"))
        rewards = {itemID};
    else if (rewards.empty() && !itemID.empty())
        rewards = {itemID};
    EventManager::Raise(GameEvents::GachaPresentationEvent(rewards, false, false, m_Product->ProductID().Bare(), ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

void CollectiblePopup::RegisterType()
{
    // The shared helper adds the popup fields to the new registration first, and this class's own
    // fields are chained onto what it returns.
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<CollectiblePopup>("CollectiblePopup"))
        .Field("m_CollectibleIconAssetLookup", &CollectiblePopup::m_CollectibleIconAssetLookup)
        .Field("m_SimpleIconLookup", &CollectiblePopup::m_SimpleIconLookup)
        .Field("m_Icon", &CollectiblePopup::m_Icon)
        .Field("m_TitleLabel", &CollectiblePopup::m_TitleLabel)
        .Field("m_DescLabel", &CollectiblePopup::m_DescLabel)
        .Field("m_DescIcon", &CollectiblePopup::m_DescIcon)
        .Field("m_RarityBar", &CollectiblePopup::m_RarityBar)
        .Field("m_QuoteLabel", &CollectiblePopup::m_QuoteLabel);
    Engine::UI::EventMethodRegistry::Register<CollectiblePopup>("OnBuy", &CollectiblePopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<CollectiblePopup>("Close", &CollectiblePopup::Close);
}
