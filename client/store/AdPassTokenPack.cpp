/*
 * Shows an ad-token pack and carries its purchase from the button to the message about what was
 * added. OnBuy checks that the player can pay, ConfirmThenBuy asks if tuning wants it and hands
 * the product to the catalog, and PresentPurchase handles the catalog's answer. Those last two are
 * static and work only on the product passed in, so other token views can use them without a pack
 * component. OnBuy does nothing until Initialize has found a product.
 */
#include "store/AdPassTokenPack.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsManager.h"
#include "store/CashPack.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/PriceTag.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
void SetActive(const Engine::WeakRef<Engine::GameObject>& part, bool active)
{
    if (Engine::GameObject* object = part.Get())
        object->SetActive(active);
}
} // namespace

// A null product or one without an item counts as 0 tokens, so callers need no check of their own.
double AdPassTokenPack::TokenAmount(const std::shared_ptr<CatalogProduct>& product)
{
    const std::shared_ptr<CatalogItem> item = product != nullptr ? product->CatalogItem() : nullptr;
    return item != nullptr ? static_cast<double>(item->AmountOf(Currency::AD_PASS_TOKEN)) : 0.0;
}

std::string AdPassTokenPack::QuantityText(const std::shared_ptr<CatalogProduct>& product)
{
    return CashPack::AmountText(TokenAmount(product));
}

void AdPassTokenPack::ConfirmThenBuy(const std::shared_ptr<CatalogProduct>& product, PurchaseCallback onDone)
{
    if (product == nullptr)
        return;
    const QSDK::JSONNode confirm = GameManager::GetTuning("game").Get("ShowAdPassTokenPurchaseConfirm");
    // Product and callback are captured by value because the popup can answer after this function
    // has returned, when references to its parameters would dangle.
    auto buy = [product, onDone]
    {
        // An empty std::function throws when called, so a missing onDone is replaced by one that
        // does nothing.
        Catalog::Purchase(
            product, onDone ? onDone : [](bool, const QSDK::JSONNode&) {});
    };
    ScreenManager* screens = ScreenManager::Instance();
    // Only a boolean true in tuning asks first. Without a ScreenManager there is nobody to ask,
    // and the purchase starts at once.
    if (!(confirm.IsBool() && confirm.GetBool()) || screens == nullptr)
    {
        buy();
        return;
    }
    screens->ShowConfirmPopup(
        LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE"),
        StringExtension::FormatSafe(LocalizationManager::Get("ADPASS_TOKEN_PURCHASE_CONFIRM_DESC"),
                                    product->CurrentCost().ToString()),
        ScreenManager::ConfirmCallback(
            [buy](bool yes)
            {
                if (yes)
                    buy();
            }),
        true);
}

void AdPassTokenPack::PresentPurchase(const std::shared_ptr<CatalogProduct>& product, bool success,
                                      const QSDK::JSONNode& receipt)
{
    if (!success || product == nullptr)
        return;
    const double tokens = TokenAmount(product);
    const std::string text = StringExtension::FormatSafe(LocalizationManager::Get("CURRENCY_ADDED"),
                                                         Cost(Currency::AD_PASS_TOKEN, tokens).ToString());
    // Raised before the popup and outside its check, so it happens even when there is no
    // ScreenManager.
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowOkPopup(
            LocalizationManager::Get("ITEM_ADDED_TITLE"), text,
            [] {
                // The balance is read when OK is pressed, not when the pack was bought, so the
                // event carries the amount held at that moment.
                EventManager::Raise(
                    GameEvents::AdPassTokenUpdated(Currency::GetCurrency(Currency::AD_PASS_TOKEN)));
            },
            true);
    // A receipt without this entry, or one that is no object, is reported with an empty node.
    const QSDK::JSONNode piggy = receipt.IsObject() && receipt.HasKey("PiggyBankData")
                                     ? receipt.Get("PiggyBankData")
                                     : QSDK::JSONNode();
    // The price comes from the product's current cost, not from the receipt, and both casts drop
    // fractions: 10 tokens for 50 premium report as 10 and 50.
    AnalyticsManager::PurchaseAdTokensPremium(
        static_cast<std::int64_t>(tokens),
        static_cast<std::int64_t>(product->CurrentCost().GetValue(Currency::PREMIUM)), piggy);
}

void AdPassTokenPack::InitializeInfo()
{
    // The information part and the item part exclude each other; both initializers set both, so
    // neither relies on the layout's starting state.
    SetActive(m_InfoCtrl, true);
    SetActive(m_ItemCtrl, false);
}

void AdPassTokenPack::Initialize(const ProductID& productID)
{
    SetActive(m_InfoCtrl, false);
    SetActive(m_ItemCtrl, true);
    // Stored before the check, so a failed lookup also drops an earlier product and OnBuy then
    // returns at once.
    m_Product = Catalog::GetProduct(productID);
    if (m_Product == nullptr)
    {
        Engine::Debug::LogWarning("AdPassTokenPack: no product " + productID.ToString());
        return;
    }
    // This only warns; the pack is still filled in, with a quantity made from 0.
    if (TokenAmount(m_Product) <= 0.0)
        Engine::Debug::LogWarning("AdPassTokenPack: the pack " + productID.ToString() +
                                  " holds no AdPassToken");
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        // Null unless the lookup supplies a sprite, and it is set either way, so a pack
        // initialized again without a lookup loses its former icon.
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get())
            lookup->TryGetValue(m_Product->ItemID(), sprite);
        icon->SetSprite(sprite);
    }
    if (Engine::UI::Text* name = m_NameLabel.Get())
        name->SetText(m_Product->Name());
    // The key is built from the product id, so it is set here for each product rather than once in
    // the layout.
    if (AnimatedButton* button = m_PanelButton.Get())
        if (UIRegister* registry = button->GetComponent<UIRegister>())
            registry->SetDynamicKeys({AnimationKey(productID.ToString())});
    if (Engine::UI::Text* quantity = m_DescLabel.Get())
        quantity->SetText(QuantityText(m_Product));
    if (PriceTag* price = m_PriceTag.Get())
        price->SetProduct(m_Product);
}

void AdPassTokenPack::OnBuy()
{
    if (m_Product == nullptr)
        return;
    // The purchase callback holds this copy instead of the component, so the answer can still be
    // presented after the pack is destroyed or given another product.
    const std::shared_ptr<CatalogProduct> product = m_Product;
    if (product->CanAfford())
    {
        ConfirmThenBuy(product, [product](bool success, const QSDK::JSONNode& receipt)
                       { PresentPurchase(product, success, receipt); });
        return;
    }
    // Reached when the player cannot pay. The popup below covers premium currency only, so for
    // another currency the press has no effect.
    if (!product->CurrentCost().IsPremium())
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowInsufficientCurrencyPopup(
            Currency::PREMIUM,
            [] { EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium)); }, true,
            nullptr);
}

void AdPassTokenPack::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AdPassTokenPack>("AdPassTokenPack")
        .Field("m_CatalogAssetLookup", &AdPassTokenPack::m_CatalogAssetLookup)
        .Field("m_ItemCtrl", &AdPassTokenPack::m_ItemCtrl)
        .Field("m_Icon", &AdPassTokenPack::m_Icon)
        .Field("m_NameLabel", &AdPassTokenPack::m_NameLabel)
        .Field("m_DescLabel", &AdPassTokenPack::m_DescLabel)
        .Field("m_PriceTag", &AdPassTokenPack::m_PriceTag)
        .Field("m_PanelButton", &AdPassTokenPack::m_PanelButton)
        .Field("m_InfoCtrl", &AdPassTokenPack::m_InfoCtrl);
    Engine::UI::EventMethodRegistry::Register<AdPassTokenPack>("OnBuy", &AdPassTokenPack::OnBuy);
}
