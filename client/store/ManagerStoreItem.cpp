/*
 * Binds a list entry to one catalog product and carries its purchase through to the announcement.
 * Initialize stores the product that the other steps read, so it has to run first. Buying hands
 * the catalog a callback that leads to OnPurchaseComplete, which works out the manager id from the
 * stored product again instead of keeping a copy.
 */
#include "store/ManagerStoreItem.h"

#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/PriceTag.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

std::string ManagerStoreItem::ManagerID() const
{
    // A missing product, a product without a catalog item and an empty item list all end in the
    // empty string.
    const std::shared_ptr<CatalogItem> item = m_Product != nullptr ? m_Product->CatalogItem() : nullptr;
    const std::vector<std::string> items = item != nullptr ? item->Items() : std::vector<std::string>();
    return items.empty() ? std::string() : items.front();
}

void ManagerStoreItem::Initialize(const ProductID& id)
{
    m_Product = Catalog::GetProduct(id);
    if (m_Product == nullptr)
    {
        GameDebug::LogWarning("ManagerStoreItem: \"" + id.Bare() + "\" is no product of the catalog");
        // The entry now has no product, so OnBuy does nothing until a later call binds a known
        // one.
        return;
    }
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        // Stays null when the map, the manager, the icon table or the portrait is missing. It is
        // set on the image even then, so a reused entry doesn't keep the portrait of its previous
        // manager.
        Engine::World::Sprite* sprite = nullptr;
        const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        const auto manager = map != nullptr ? map->GetManager(ManagerID()) : nullptr;
        if (SpriteLookup* icons = m_ManagerIcons.Get(); icons != nullptr && manager != nullptr)
        {
            Engine::WeakRef<Engine::World::Sprite> found;
            if (icons->TryGetValue(manager->PortraitID(), found))
                sprite = found.Get();
        }
        icon->SetSprite(sprite);
    }
    if (Engine::UI::Text* name = m_NameLabel.Get())
        name->SetText(m_Product->Name());
    if (PriceTag* price = m_PriceTag.Get())
        price->SetProduct(m_Product);
}

void ManagerStoreItem::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // Real-money products pass without a balance check, since they are paid in the platform store.
    if (m_Product->IsIAP() || m_Product->CanAfford())
    {
        // The purchase may finish after this entry is gone; the weak reference then turns the
        // callback into a no-op.
        Engine::WeakRef<ManagerStoreItem> self(this);
        Catalog::Purchase(m_Product,
                          [self](bool success, const QSDK::JSONNode& receipt)
                          {
                              if (ManagerStoreItem* item = self.Get())
                                  item->OnPurchaseComplete(success, receipt);
                          });
        return;
    }
    if (!m_Product->CurrentCost().IsPremium())
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowInsufficientCurrencyPopup(
            Currency::PREMIUM,
            [] { EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium)); }, true,
            nullptr);
}

void ManagerStoreItem::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void ManagerStoreItem::OnPurchaseComplete(bool success, const QSDK::JSONNode&)
{
    if (!success)
        return;
    const std::string managerID = ManagerID();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushPopup(m_ManagerPurchasedScreenId.Get(), ScreenInitInfo{managerID});
    EventManager::Raise(
        GameEvents::ManagerAvailabilityChanged(MapsTuning::CurrentMapTuningID(), managerID, "", -1, true));
}

void ManagerStoreItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerStoreItem>("ManagerStoreItem")
        .Field("m_ManagerPurchasedScreenId", &ManagerStoreItem::m_ManagerPurchasedScreenId)
        .Field("m_ManagerIcons", &ManagerStoreItem::m_ManagerIcons)
        .Field("m_Icon", &ManagerStoreItem::m_Icon)
        .Field("m_NameLabel", &ManagerStoreItem::m_NameLabel)
        .Field("m_PriceTag", &ManagerStoreItem::m_PriceTag);
    Engine::UI::EventMethodRegistry::Register<ManagerStoreItem>("OnBuy", &ManagerStoreItem::OnBuy);
}
