/*
 * Shows one premium pack and sells it. OnPush fills the widgets and hands the product to the
 * purchase button; OnBuy starts the purchase, and its answer reaches OnPurchaseComplete, which
 * reports the offer, presents the amounts and closes the popup. The product and the sale offer id
 * are not assigned here: they come from the StorePopup base.
 */
#include "store/GemPackPopup.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "core/GameEvents/UIEvents.h"
#include "offers/SpecialOfferPurchase.h"
#include "store/CashPack.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void GemPackPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Must come first: m_Product, which this class never assigns itself, is read right after it.
    StorePopup::OnPush(screenInitInfo);
    // Null when either the product or its item is missing; the amount then falls back to 0 and the
    // icon to no sprite.
    const std::shared_ptr<CatalogItem> item = m_Product != nullptr ? m_Product->CatalogItem() : nullptr;
    if (Engine::UI::Text* title = m_TitleLabel.Get())
        title->SetText(m_Product != nullptr ? m_Product->Name() : std::string());
    if (Engine::UI::Text* amount = m_AmountLabel.Get())
        amount->SetText(
            CashPack::AmountText(item != nullptr ? static_cast<double>(item->AmountOf("Premium")) : 0.0));
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get(); lookup != nullptr && item != nullptr)
            lookup->TryGetValue(item->ItemID(), sprite);
        // Set even when the lookup found nothing, so a popup pushed again does not show the
        // previous pack's icon.
        icon->SetSprite(sprite);
    }
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
}

void GemPackPopup::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // The answer may come after the popup has been destroyed; the weak reference then yields null
    // and neither the report nor the rewards run.
    Engine::WeakRef<GemPackPopup> self(this);
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (GemPackPopup* popup = self.Get())
                              popup->OnPurchaseComplete(success, answer);
                      });
}

void GemPackPopup::OnPurchaseComplete(bool success, const QSDK::JSONNode& answer)
{
    // Sold as a sales offer, the pack marks that offer bought, as every offer screen does; a pack of the
    // store's premium section names no offer.
    if (success && !m_SaleOfferID.empty())
        SpecialOfferPurchase::Report(m_SaleOfferID, m_Product, answer);
    // Needs the catalog item because the rewards shown are its own amounts, not those in the
    // answer; the answer is used only for the offer report above.
    if (success && m_Product != nullptr && m_Product->CatalogItem() != nullptr)
        EventManager::Raise(GameEvents::ShowRewardsEvent(m_Product->CatalogItem()->AmountsMap(), true));
    // Outside both conditions, so a failed purchase closes the popup too.
    Close();
}

void GemPackPopup::RegisterType()
{
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<GemPackPopup>("GemPackPopup"))
        .Field("m_TitleLabel", &GemPackPopup::m_TitleLabel)
        .Field("m_AmountLabel", &GemPackPopup::m_AmountLabel)
        .Field("m_Icon", &GemPackPopup::m_Icon)
        .Field("m_CatalogAssetLookup", &GemPackPopup::m_CatalogAssetLookup);
    Engine::UI::EventMethodRegistry::Register<GemPackPopup>("OnBuy", &GemPackPopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<GemPackPopup>("Close", &GemPackPopup::Close);
}
