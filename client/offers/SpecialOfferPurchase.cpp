/*
 * Carries a sale from the question to its aftermath, as static steps that keep no state of their
 * own. A premium sale goes through the confirm popup to the catalog, which answers through the
 * caller's callback; the caller then reports the purchase and picks one of the reward lists to
 * present. The countdown and the reward rows work on a timer and objects owned by the screen that
 * passes them in.
 */
#include "offers/SpecialOfferPurchase.h"

#include "core/BigNumber.h"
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

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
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
                // An empty callback is replaced by one that does nothing, because calling an empty
                // std::function throws.
                if (yes)
                    Catalog::Purchase(
                        product, onDone ? onDone : [](bool, const QSDK::JSONNode&) {});
            }),
        true);
}

void SpecialOfferPurchase::Report(const std::string& offerID, const std::shared_ptr<CatalogProduct>& product,
                                  const QSDK::JSONNode& grants)
{
    if (offerID.empty())
    {
        GameDebug::LogWarning(
            "SpecialOfferPurchase: the product \"" +
            (product != nullptr ? product->ProductID().Bare() : std::string()) +
            "\" was bought on a screen that names no sales offer; no offer is marked bought");
        return;
    }
    SalesOffersManager::SetOfferPurchased(offerID);
    // Outside an event the id stays empty, which marks the sale as not belonging to one.
    const std::string eventID =
        EventsManager::IsInEvent() ? EventsManager::GetActiveMapDataKey() : std::string();
    // A named record can only be asked of an object; grants that are an array or missing send an
    // empty node instead.
    AnalyticsManager::OnSAOPurchase(
        offerID, product != nullptr ? product->ProductID().Bare() : std::string(), eventID, SCREEN_NAME,
        grants != nullptr && grants.IsObject() ? grants.Get("PiggyBankData") : QSDK::JSONNode());
}

std::vector<std::string> SpecialOfferPurchase::PremiumRewardList(const CatalogProduct& product)
{
    const std::string itemID = product.ItemID();
    const std::shared_ptr<CatalogItem> item = product.CatalogItem();
    std::vector<std::string> list;
    if (item != nullptr)
    {
        // These types return before their items are read, so a filled list on such an item has no
        // effect.
        if (item->Type() == "Manager" || item->Type() == CatalogItem::TYPE_COLLECTIBLE)
            return {itemID};
        list = item->Items();
    }
    // Also covers a product without a catalog item. With no item id either, the result is an empty
    // list, so callers cannot count on a first element.
    if (list.empty() && !itemID.empty())
        list.push_back(itemID);
    return list;
}

std::vector<std::string> SpecialOfferPurchase::GrantedRewardList(const QSDK::JSONNode& grants,
                                                                 const CatalogProduct& product)
{
    std::vector<std::string> list;
    const std::int64_t count =
        grants != nullptr && grants.IsValid() && grants.IsArray() ? grants.GetChildCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode grant = grants.Get(i);
        // An entry of another kind becomes an empty node and is dropped by the check below. For
        // example, ["a", {"ItemID": "b"}, 5] gives a and b.
        const QSDK::JSONNode id = grant.IsString()                             ? grant
                                  : grant.IsObject() && grant.HasKey("ItemID") ? grant.Get("ItemID")
                                                                               : QSDK::JSONNode();
        if (id != nullptr && id.IsString() && !id.GetString().empty())
            list.push_back(id.GetString());
    }
    // One usable id is enough to keep the receipt's list; the catalog is not used to fill in the
    // entries that were dropped.
    if (!list.empty())
        return list;
    GameDebug::LogWarning(
        "SpecialOfferPurchase: the grants of \"" + product.ProductID().Bare() + "\" (" +
        (grants != nullptr && grants.IsValid() ? grants.WriteJson(false) : std::string("none")) +
        ") name no item; the catalog's list of the product is presented");
    return PremiumRewardList(product);
}

void SpecialOfferPurchase::StepTimer(std::unique_ptr<ITimer>& timer, Engine::UI::Text* label)
{
    if (timer == nullptr)
        return;
    if (timer->Elapsed())
    {
        // The timer is dropped before the event is raised, so a handler that leads back here finds
        // none and returns. The same null check keeps later frames from raising the event again.
        timer.reset();
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        return;
    }
    const std::string text = timer->ToStringModified(false);
    // This runs each frame while the shown text changes less often, so an equal text is not
    // written again.
    if (label != nullptr && label->GetText() != text)
        label->SetText(text);
}

void SpecialOfferPurchase::BuildRewardRows(Engine::Transform* list, Engine::GameObject* rowTemplate,
                                           const CatalogProduct& product)
{
    if (list == nullptr || rowTemplate == nullptr)
        return;
    for (const auto& [rewardID, row] : SalesOffersManager::ParseRewards(product))
    {
        Engine::GameObject* made = Engine::Instantiate(rowTemplate, list);
        made->SetName(rewardID);
        // The copy starts with the template's active state, so a template kept inactive still
        // gives visible rows.
        made->SetActive(true);
        if (Engine::Transform* icon = made->GetTransform()->Find("Icon"))
            if (auto* image = icon->GetGameObject()->GetComponent<Engine::UI::Image>())
                image->SetSprite(row.m_icon);
        Engine::Transform* container = made->GetTransform()->Find("Container");
        Engine::Transform* quantity = container != nullptr ? container->Find("Quantity") : nullptr;
        if (auto* text =
                quantity != nullptr ? quantity->GetGameObject()->GetComponent<Engine::UI::Text>() : nullptr)
        {
            text->SetText("+" + BigNumber(static_cast<double>(row.m_quantity)).ToString(false, true, false));
            const float width = text->GetPreferredWidth();
            // The container is known to exist here, since the quantity was found through it. Both
            // take the width measured after the text was set.
            Engine::UI::RectTransform::Of(text->GetGameObject())
                ->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, width);
            Engine::UI::RectTransform::Of(container->GetGameObject())
                ->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, width);
        }
    }
}
