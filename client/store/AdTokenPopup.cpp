/*
 * Fills the purchase popup from m_Product when the screen is pushed, then carries one purchase
 * from the buy event to the closing of the popup. OnBuy hands the product to AdPassTokenPack,
 * whose callback leads back to OnPurchaseComplete. Widgets are held by weak references and tested
 * before use, so a layout that lacks one still shows the rest.
 */
#include "store/AdTokenPopup.h"

#include "store/AdPassTokenPack.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void AdTokenPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Must run first: everything below reads m_Product, which this class never sets itself.
    StorePopup::OnPush(screenInitInfo);
    m_ProductCost.reset();
    if (m_Product != nullptr)
        m_ProductCost.emplace(m_Product->CurrentCost());
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        // Stays null when there is no lookup or no product, so the image is cleared instead of
        // keeping an earlier icon.
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get(); lookup != nullptr && m_Product != nullptr)
            lookup->TryGetValue(m_Product->ItemID(), sprite);
        icon->SetSprite(sprite);
    }
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(m_Product != nullptr ? m_Product->Name() : std::string());
    if (Engine::UI::Text* quantity = m_Quantity.Get())
        quantity->SetText(AdPassTokenPack::QuantityText(m_Product));
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
}

void AdTokenPopup::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // The answer may arrive after the popup is gone. The weak reference then yields null and the
    // callback does nothing, where a captured this would dangle.
    const Engine::WeakRef<AdTokenPopup> self(this);
    AdPassTokenPack::ConfirmThenBuy(m_Product,
                                    [self](bool success, const QSDK::JSONNode& receipt)
                                    {
                                        if (AdTokenPopup* popup = self.Get())
                                            popup->OnPurchaseComplete(success, receipt);
                                    });
}

void AdTokenPopup::OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt)
{
    // Success and failure both pass through here, and the popup closes in either case.
    AdPassTokenPack::PresentPurchase(m_Product, success, receipt);
    Close();
}

void AdTokenPopup::RegisterType()
{
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<AdTokenPopup>("AdTokenPopup"))
        .Field("m_CatalogAssetLookup", &AdTokenPopup::m_CatalogAssetLookup)
        .Field("m_Icon", &AdTokenPopup::m_Icon)
        .Field("m_Title", &AdTokenPopup::m_Title)
        .Field("m_Quantity", &AdTokenPopup::m_Quantity);
    Engine::UI::EventMethodRegistry::Register<AdTokenPopup>("OnBuy", &AdTokenPopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<AdTokenPopup>("Close", &AdTokenPopup::Close);
}
