#include "offers/SpecialOfferPurchase.h"

#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/ITimer.h"
#include "core/StringExtension.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"

#include "Engine/UI/Text.h"

namespace
{
constexpr const char* SCREEN_NAME = "Store";
}

void SpecialOfferPurchase::Confirm(const std::shared_ptr<CatalogProduct>& product, Callback onDone)
{
    ScreenManager* screens = ScreenManager::Instance();
    if (product == nullptr || screens == nullptr)
        return;
    screens->ShowConfirmPopup(
        LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE"),
        StringExtension::FormatSafe(LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_DESC"),
                                    product->CurrentCost().ToString()),
        ScreenManager::ConfirmCallback(
            [product, onDone](bool yes)
            {
                if (yes)
                    Catalog::Purchase(product, onDone ? onDone : [](bool, const QSDK::JSONNode&) {});
            }),
        true);
}

void SpecialOfferPurchase::Report(const std::string& offerID, const std::shared_ptr<CatalogProduct>& product,
                                  const QSDK::JSONNode& grants)
{
    if (offerID.empty())
    {
        GameDebug::LogWarning("SpecialOfferPurchase: the product \"" +
                              (product != nullptr ? product->ProductID().Bare() : std::string()) +
                              "\" was bought on a screen that names no sales offer; no offer is marked bought");
        return;
    }
    SalesOffersManager::SetOfferPurchased(offerID);
    const std::string eventID = EventsManager::IsInEvent() ? EventsManager::GetActiveMapDataKey() : std::string();
    AnalyticsManager::OnSAOPurchase(offerID, product != nullptr ? product->ProductID().Bare() : std::string(),
                                    eventID, SCREEN_NAME,
                                    grants != nullptr && grants.IsObject() ? grants.Get("PiggyBankData")
                                                                           : QSDK::JSONNode());
}

std::vector<std::string> SpecialOfferPurchase::PremiumRewardList(const CatalogProduct& product)
{
    const std::string itemID = product.ItemID();
    const std::shared_ptr<CatalogItem> item = product.CatalogItem();
    std::vector<std::string> list;
    if (item != nullptr)
    {
        if (item->Type() == "Manager" || item->Type() == CatalogItem::TYPE_COLLECTIBLE)
            return {itemID};
        list = item->Items();
    }
    if (list.empty() && !itemID.empty())
        list.push_back(itemID);
    return list;
}

void SpecialOfferPurchase::StepTimer(std::unique_ptr<ITimer>& timer, Engine::UI::Text* label)
{
    if (timer == nullptr)
        return;
    if (timer->Elapsed())
    {
        timer.reset();
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        return;
    }
    const std::string text = timer->ToStringModified(false);
    if (label != nullptr && label->GetText() != text)
        label->SetText(text);
}
