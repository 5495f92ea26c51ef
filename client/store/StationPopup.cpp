/*
 * Shows one product for purchase and hands its items to the reward presentation once it is bought.
 * OnPush fills the view from m_Product, OnBuy starts the purchase through the base class, and
 * OnPurchaseComplete refreshes the balances and raises the presentation event with what RewardList
 * returns.
 */
#include "store/StationPopup.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/StringExtension.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "world/SpriteLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void StationPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The base handles the push before m_Product is read below; a null product then leaves empty
    // texts and no icon.
    StorePopup::OnPush(screenInitInfo);
    if (Engine::UI::Text* title = m_TitleLabel.Get())
        title->SetText(m_Product != nullptr ? m_Product->Name() : std::string());
    if (Engine::UI::Text* desc = m_DescLabel.Get())
        desc->SetText(m_Product != nullptr ? m_Product->Description() : std::string());
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        // Starts as null, so a product without an entry in the lookup clears the picture instead
        // of keeping the one shown before.
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteLookup* icons = m_StationIconLookup.Get(); icons != nullptr && m_Product != nullptr)
        {
            Engine::WeakRef<Engine::World::Sprite> found;
            if (icons->TryGetValue(m_Product->ItemID(), found))
                sprite = found.Get();
        }
        icon->SetSprite(sprite);
    }
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
}

void StationPopup::OnBuy()
{
    BuyAfterConfirmation();
}

void StationPopup::RefreshCurrencyAndRate()
{
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    EventManager::Raise(GameEvents::CurrencyRateUpdated(
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetProductionRateData")).GetJSONNode()));
}

std::vector<std::string> StationPopup::RewardList(const CatalogProduct& product)
{
    const std::string itemID = product.ItemID();
    std::vector<std::string> rewards;
    const QSDK::JSONNode listed = GameManager::GetTuning("catalog").Get({"Items", itemID, "Items"});
    // A missing list counts as empty, and entries that are not strings are skipped.
    if (listed != nullptr && listed.IsArray())
        for (std::int64_t i = 0; i < listed.GetChildCount(); ++i)
            if (const QSDK::JSONNode id = listed.Get(i); id.IsString())
                rewards.push_back(id.GetString());
    const std::shared_ptr<CatalogItem> item = product.CatalogItem();
    const std::string type = item != nullptr ? item->Type() : std::string();
    // Overrides the list read above: a "Manager" item whose "Items" are "a" and "b" still yields
    // only its own id.
    if (type == "Manager" || type == "Collectible")
        return {itemID};
    // Reached with an empty list, this falls back to the item itself; without an item id the
    // result stays empty.
    if (rewards.empty() && !itemID.empty())
        rewards.push_back(itemID);
    return rewards;
}

void StationPopup::OnPurchaseComplete(bool success, const QSDK::JSONNode&)
{
    // Stands before the success test, so a failed answer refreshes too, and ahead of the
    // presentation event.
    RefreshCurrencyAndRate();
    if (!success || m_Product == nullptr)
        return;
    EventManager::Raise(
        GameEvents::GachaPresentationEvent(RewardList(*m_Product), false, false, m_Product->ProductID().Bare(), ""));
}

void StationPopup::RegisterType()
{
    // RegisterPopupFields returns the registration, so the popup's own fields chain onto the
    // shared ones.
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<StationPopup>("StationPopup"))
        .Field("m_StationIconLookup", &StationPopup::m_StationIconLookup)
        .Field("m_Icon", &StationPopup::m_Icon)
        .Field("m_TitleLabel", &StationPopup::m_TitleLabel)
        .Field("m_DescLabel", &StationPopup::m_DescLabel);
    using Registry = Engine::UI::EventMethodRegistry;
    Registry::Register<StationPopup>("OnBuy", &StationPopup::OnBuy);
    Registry::Register<StationPopup>("Close", &StationPopup::Close);
}
