/*
 * Prepares the popup for one cash pack and takes it through price, optional confirmation, purchase
 * and presentation. OnBuy either calls Buy directly or asks first, in which case
 * OnPurchaseConfirmed decides. Buy hands the product to Catalog, whose answer reaches
 * OnPurchaseComplete. m_Cost carries the price from the click to the presentation, because the
 * purchase answer is presented together with what was paid.
 */
#include "store/CashAdvancePopup.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "core/GameDocuments.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/StringExtension.h"
#include "qsdk/JSONNode.h"
#include "store/CashPack.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/NewPurchaseButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void CashAdvancePopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    StorePopup::OnPush(screenInitInfo);
    // Both values are reset so that nothing from an earlier push remains. Without a catalog item
    // the popup counts one hour.
    m_Hours = 1;
    m_Cost.reset();
    const std::shared_ptr<CatalogItem> item = m_Product != nullptr ? m_Product->CatalogItem() : nullptr;
    if (item != nullptr)
        m_Hours = CashPack::Hours(*item);
    if (m_Product != nullptr)
        m_Cost = m_Product->CurrentCost();
    if (Engine::UI::Text* title = m_TitleLabel.Get())
        title->SetText(m_Product != nullptr ? m_Product->Name() : std::string());
    // The amount is the current hourly rate times the hours: at a rate of 500, a pack of 4 hours
    // shows the text for 2000. It is worked out once per push and does not follow later changes of
    // the rate.
    if (Engine::UI::Text* amount = m_AmountLabel.Get())
        amount->SetText(CashPack::AmountText(GetCurrencyRateByHour(static_cast<float>(m_Hours))));
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get(); lookup != nullptr && item != nullptr)
            lookup->TryGetValue(item->ItemID(), sprite);
        icon->SetSprite(sprite);
    }
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
}

double CashAdvancePopup::GetCurrencyRateByHour(float totalHours) const
{
    return CashPack::GetCurrencyRateByHour(static_cast<double>(totalHours));
}

void CashAdvancePopup::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // Read again at the click, so the confirm text and the later report use the price of this
    // moment and not the one from the push.
    m_Cost = m_Product->CurrentCost();
    const bool confirm = GameDocuments::GetTuning("game").Get("ShowCurrencyPurchaseConfirm").GetBool();
    ScreenManager* screens = ScreenManager::Instance();
    // Real-money products skip this question even when the tuning asks for it. Without a screen
    // manager there is nothing to ask with, so the purchase goes ahead.
    if (m_Product->IsIAP() || !confirm || screens == nullptr)
    {
        Buy();
        return;
    }
    // The player may answer after this popup has been destroyed; the callback then finds null and
    // buys nothing.
    Engine::WeakRef<CashAdvancePopup> self(this);
    screens->ShowConfirmPopup(
        LocalizationManager::Get(CONFIRM_TITLE),
        StringExtension::FormatSafe(LocalizationManager::Get(CONFIRM_DESC), m_Cost->ToString()),
        ScreenManager::ConfirmCallback(
            [self](bool choice)
            {
                if (CashAdvancePopup* popup = self.Get())
                    popup->OnPurchaseConfirmed(choice);
            }),
        true);
}

void CashAdvancePopup::OnPurchaseConfirmed(bool choice)
{
    // Declining leaves the popup open and spends nothing.
    if (choice)
        Buy();
}

void CashAdvancePopup::Buy()
{
    // Guards the purchase answer in the same way: if the popup is gone by then, the answer is
    // dropped and no reward is presented from here.
    Engine::WeakRef<CashAdvancePopup> self(this);
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (CashAdvancePopup* popup = self.Get())
                              popup->OnPurchaseComplete(success, answer);
                      });
}

void CashAdvancePopup::OnPurchaseComplete(bool success, const QSDK::JSONNode& answer)
{
    // A failed purchase presents nothing. The test of m_Cost also protects the dereference below,
    // as the optional is empty until a product has given it a price.
    if (!success || !m_Cost)
        return;
    CashPack::PresentPurchase(answer, *m_Cost);
}

void CashAdvancePopup::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void CashAdvancePopup::RegisterType()
{
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<CashAdvancePopup>("CashAdvancePopup"))
        .Field("m_TitleLabel", &CashAdvancePopup::m_TitleLabel)
        .Field("m_AmountLabel", &CashAdvancePopup::m_AmountLabel)
        .Field("m_Icon", &CashAdvancePopup::m_Icon)
        .Field("m_CatalogAssetLookup", &CashAdvancePopup::m_CatalogAssetLookup);
    Engine::UI::EventMethodRegistry::Register<CashAdvancePopup>("OnBuy", &CashAdvancePopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<CashAdvancePopup>("Close", &CashAdvancePopup::Close);
}
