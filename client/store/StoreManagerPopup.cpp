/*
 * Fills a purchase popup for one manager product and reacts to its purchase. OnPush lets the base
 * read the push arguments, then goes from the product to its catalog item, to the first id that
 * item lists, and to the current map's manager with that id, filling portrait, title and
 * description from what it finds. Buying runs through the base's confirmation and purchase steps,
 * whose answer returns to OnPurchaseComplete.
 */
#include "store/StoreManagerPopup.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "core/StringExtension.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/StationPopup.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "world/SpriteLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cstdio>

void StoreManagerPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Must come first: the base resets and refills m_Product, which everything below reads. Before
    // it, m_Product would still be the one of an earlier push.
    StorePopup::OnPush(screenInitInfo);
    // Two ids are in play. m_ManagerID is the catalog item's id and keys the collectible tuning;
    // m_ManagerKey is the first id listed by that item and keys the map's manager and the
    // portrait. Both are empty without a product.
    m_ManagerID = m_Product != nullptr ? m_Product->ItemID() : std::string();
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(m_ManagerID);
    const std::vector<std::string> items = item != nullptr ? item->Items() : std::vector<std::string>();
    const std::string managerID = items.empty() ? std::string() : items.front();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    m_ManagerKey = managerID;
    const MapsTuning::Manager* manager = map != nullptr ? map->GetManager(managerID) : nullptr;

    const QSDK::JSONNode posters = CollectiblesManager::GetPosterItems();
    // A poster entry wins; without one, the global upgrade with the same item id is asked for.
    m_CollectibleTuning = posters != nullptr && posters.IsObject() && posters.HasKey(m_ManagerID)
                              ? CollectiblesManager::GetPosterTuning(m_ManagerID)
                              : CollectiblesManager::GetGlobalUpgradeTuningWithItemID(m_ManagerID);

    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::World::Sprite* sprite = nullptr;
        const QSDK::JSONNode portrait =
            GameManager::GetTuning("managers").Get({"Managers", managerID, "PortraitID"});
        if (SpriteLookup* icons = m_ManagerIconLookup.Get(); icons != nullptr && portrait.IsString())
        {
            Engine::WeakRef<Engine::World::Sprite> found;
            if (icons->TryGetValue(portrait.GetString(), found))
                sprite = found.Get();
        }
        // Set even when no portrait was found, so that a null sprite replaces the picture of an
        // earlier push.
        icon->SetSprite(sprite);
    }
    if (Engine::UI::Text* title = m_TitleLabel.Get())
        title->SetText(manager != nullptr ? manager->Title() : std::string());
    if (Engine::UI::Text* desc = m_DescLabel.Get())
    {
        std::string text = manager != nullptr ? manager->Description() : std::string();
        const QSDK::JSONNode descID = m_CollectibleTuning != nullptr && m_CollectibleTuning.IsObject()
                                          ? m_CollectibleTuning.Get("desc_id")
                                          : QSDK::JSONNode();
        // A collectible's text replaces the manager's own description instead of being added to
        // it.
        if (descID != nullptr && descID.IsString())
        {
            double multiplier = 0.0;
            if (manager != nullptr && manager->Power() != nullptr)
            {
                const int level = manager->GetManagerStats().Level;
                // Levels count from 1 and power stats from 0: level 3 reads index 2. Level 0 is
                // clamped to index 0, since -1 cast to std::size_t would become a huge index.
                if (const auto stats =
                        manager->Power()->GetPowerStats(static_cast<std::size_t>(std::max(0, level - 1))))
                    multiplier = stats->StrengthMultiplier;
            }
            char fixed[32];
            std::snprintf(fixed, sizeof fixed, "%.2fx", multiplier);
            text = LocalizationManager::Get(descID.GetString()) + " " + fixed;
        }
        desc->SetText(text);
    }
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
}

void StoreManagerPopup::OnBuy()
{
    BuyAfterConfirmation();
}

void StoreManagerPopup::OnPurchaseComplete(bool, const QSDK::JSONNode&)
{
    // Runs for success and failure alike, and before Close.
    StationPopup::RefreshCurrencyAndRate();
    Close();
}

void StoreManagerPopup::RegisterType()
{
    // RegisterPopupFields returns a reference to the builder it is given, so the chain stays one
    // statement: a temporary builder would be gone after it.
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<StoreManagerPopup>("StoreManagerPopup"))
        .Field("m_ManagerIconLookup", &StoreManagerPopup::m_ManagerIconLookup)
        .Field("m_Icon", &StoreManagerPopup::m_Icon)
        .Field("m_TitleLabel", &StoreManagerPopup::m_TitleLabel)
        .Field("m_DescLabel", &StoreManagerPopup::m_DescLabel);
    using Registry = Engine::UI::EventMethodRegistry;
    Registry::Register<StoreManagerPopup>("OnBuy", &StoreManagerPopup::OnBuy);
    Registry::Register<StoreManagerPopup>("Close", &StoreManagerPopup::Close);
}
