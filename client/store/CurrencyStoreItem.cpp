/*
 * Fills the item's widgets from a catalog product and carries a press of its button through to the
 * purchase. Initialize must run first, because OnBuy does nothing until it has set m_Product.
 * OnBuy decides between three ends: buy at once, ask first, or stop because the player cannot pay.
 * Both buying paths meet in Buy, whose answer comes back through OnPurchaseComplete. m_Cost, read
 * again at each press, links the steps: it feeds the premium test, the confirmation text and the
 * presentation of the granted cash.
 */
#include "store/CurrencyStoreItem.h"

#include "core/Currency.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/StringExtension.h"
#include "qsdk/JSONNode.h"
#include "store/CashAdvancePopup.h"
#include "store/CashPack.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/PriceTag.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void CurrencyStoreItem::Initialize(const ProductID& id)
{
    m_Product = Catalog::GetProduct(id);
    const std::shared_ptr<CatalogItem> item = m_Product->CatalogItem();
    // A product with no catalog item counts as one hour, so the amount below is then the cash of a
    // single hour and the hours label reads "1hr".
    m_Hours = item != nullptr ? CashPack::Hours(*item) : 1;
    m_Cost = m_Product->CurrentCost();
    if (Engine::UI::Text* name = m_NameLabel.Get())
        name->SetText(m_Product->Name());
    if (Engine::UI::Text* amount = m_AmountLabel.Get())
        amount->SetText(CashPack::AmountText(GetCurrencyRateByHour(static_cast<float>(m_Hours))));
    if (Engine::UI::Text* hours = m_HoursLabel.Get())
        hours->SetText(std::to_string(m_Hours) + "hr");
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        // Stays null when there is no lookup, no item or no match, and is still set below, so the
        // icon of an earlier Initialize does not remain.
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CurrencyIcons.Get(); lookup != nullptr && item != nullptr)
            lookup->TryGetValue(item->ItemID(), sprite);
        icon->SetSprite(sprite);
    }
    if (PriceTag* price = m_PriceTag.Get())
        price->SetProduct(m_Product);
}

double CurrencyStoreItem::GetCurrencyRateByHour(float totalHours) const
{
    return CashPack::GetCurrencyRateByHour(static_cast<double>(totalHours));
}

void CurrencyStoreItem::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // Read again because the cost may differ from the one Initialize saw; without this the test,
    // the question and the presentation could use an old price.
    m_Cost = m_Product->CurrentCost();
    // An IAP product skips both the affordability test and the confirmation and goes straight to
    // the purchase.
    if (m_Product->IsIAP())
    {
        Buy();
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    if (!m_Product->CanAfford())
    {
        // Only a premium shortfall opens the popup; when any other cost cannot be paid, the press
        // ends here without a message.
        if (m_Cost->IsPremium() && screens != nullptr)
            screens->ShowInsufficientCurrencyPopup(
                Currency::PREMIUM,
                [] { EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium)); }, false,
                nullptr);
        return;
    }
    // With no screen manager there is nobody to ask, so the purchase goes ahead as if the
    // confirmation were switched off.
    if (!GameDocuments::GetTuning("game").Get("ShowCurrencyPurchaseConfirm").GetBool() || screens == nullptr)
    {
        Buy();
        return;
    }
    // The popup may be answered after this item is destroyed; the weak reference then yields null
    // and the answer is dropped.
    Engine::WeakRef<CurrencyStoreItem> self(this);
    screens->ShowConfirmPopup(
        LocalizationManager::Get(CashAdvancePopup::CONFIRM_TITLE),
        StringExtension::FormatSafe(LocalizationManager::Get(CashAdvancePopup::CONFIRM_DESC),
                                    m_Cost->ToString()),
        ScreenManager::ConfirmCallback(
            [self](bool choice)
            {
                if (CurrencyStoreItem* item = self.Get())
                    item->OnPurchaseConfirmed(choice);
            }),
        true);
}

void CurrencyStoreItem::OnPurchaseConfirmed(bool choice)
{
    if (choice)
        Buy();
}

void CurrencyStoreItem::Buy()
{
    // Weak for the same reason as in OnBuy: the purchase can finish after the item has gone, and
    // nothing is then presented.
    Engine::WeakRef<CurrencyStoreItem> self(this);
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (CurrencyStoreItem* item = self.Get())
                              item->OnPurchaseComplete(success, answer);
                      });
}

void CurrencyStoreItem::OnPurchaseComplete(bool success, const QSDK::JSONNode& answer)
{
    if (success && m_Cost)
        CashPack::PresentPurchase(answer, *m_Cost);
}

void CurrencyStoreItem::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void CurrencyStoreItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CurrencyStoreItem>("CurrencyStoreItem")
        .Field("m_NameLabel", &CurrencyStoreItem::m_NameLabel)
        .Field("m_AmountLabel", &CurrencyStoreItem::m_AmountLabel)
        .Field("m_HoursLabel", &CurrencyStoreItem::m_HoursLabel)
        .Field("m_Icon", &CurrencyStoreItem::m_Icon)
        .Field("m_CurrencyIcons", &CurrencyStoreItem::m_CurrencyIcons)
        .Field("m_PriceTag", &CurrencyStoreItem::m_PriceTag);
    Engine::UI::EventMethodRegistry::Register<CurrencyStoreItem>("OnBuy", &CurrencyStoreItem::OnBuy);
}
