/*
 * Binds a store entry to a product and fills its widgets. Both binding methods store the ids first
 * and then call Initialize, which looks the product up and hands it to the sale badge and to the
 * subclass's SetUpProductInfo. OnClick later sends what was stored.
 */
#include "store/StoreItem.h"

#include "core/GameDocuments.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void StoreItem::InitializeProductID(const ProductID& id)
{
    // An entry may be bound again, so a previous offer must not stay behind for OnClick to pass
    // on.
    m_SaleOfferID.clear();
    m_Template.clear();
    m_ProductID = id;
    Initialize();
}

void StoreItem::InitializeSaleOfferID(const std::string& offerId)
{
    const QSDK::JSONNode offers = GameDocuments::GetTuning(TUNING_ROOT_SALES_OFFERS);
    const QSDK::JSONNode offer = offers.IsValid() ? offers.Get({"Offers", offerId}) : QSDK::JSONNode();
    m_Template = offer != nullptr && offer.IsObject() && offer.HasKey("template")
                     ? offer.Get("template").GetString()
                     : std::string();
    // The fields are set here directly because InitializeProductID would clear the offer id and
    // template.
    m_SaleOfferID = offerId;
    m_ProductID = ProductID(SalesOffersManager::GetOfferProductId(offerId));
    Initialize();
}

void StoreItem::Initialize()
{
    m_Product = Catalog::GetProduct(m_ProductID);
    if (NewPurchaseButton* purchase = m_PurchaseButton.Get())
        if (AnimatedButton* button = purchase->m_Button.Get())
            if (UIAnimator* animator = button->Animator())
                if (::UIRegister* entry = animator->UIRegister())
                    entry->SetDynamicKeys({AnimationKey(m_ProductID.Bare())});
    if (SaleMedallion* medallion = m_SaleMedallion.Get())
        medallion->Initialize(m_Product);
    // Overrides receive the lookup's result unchecked, so they must accept a null product.
    SetUpProductInfo(m_Product);
}

void StoreItem::OnClick()
{
    if (ScreenIDObject* screen = m_BuyScreen.Get())
        screen->Show(
            {m_Product, std::string("sale_offer"), m_SaleOfferID, std::string("template"), m_Template});
}

void StoreItem::ShowTitleAndIcon(const std::shared_ptr<CatalogProduct>& product, const std::string& iconKey)
{
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(product != nullptr ? product->Name() : std::string());
    Engine::UI::Image* icon = m_Icon.Get();
    SpriteAssetLookup* lookup = m_IconAssetLookup.Get();
    if (icon == nullptr)
        return;
    // Starting from null means that a missing lookup clears the icon instead of leaving the sprite
    // of an earlier binding.
    Engine::World::Sprite* sprite = nullptr;
    if (lookup != nullptr)
        lookup->TryGetValue(iconKey, sprite);
    icon->SetSprite(sprite);
}
