#pragma once

// StorePopup: the base of every popup that shows one catalog product and buys it. Push arguments:
// element 0 is the product (a std::shared_ptr<CatalogProduct>); after it, key/value pairs
// "template" + screen template and "sale_offer" + sales offer id, in either order (a value that is
// not a text reads as none). Elements that are not texts are skipped; a text that is neither key is
// skipped alone. The popup shows the comparison product's price crossed out (the product's
// "CrossOutProductID"; hidden without one) and the sale badge. Kinds call OnPush of the base first.
//
//   StoreItem::OnClick:  m_BuyScreen->Show({product, "sale_offer", offerID, "template", templateID});

#include "ui/ScreenBase.h"

#include <memory>
#include <string>

namespace Engine::UI
{
class ContentSizeFitter;
class RectTransform;
class Text;
} // namespace Engine::UI
class CatalogProduct;
class NewPurchaseButton;
class SaleMedallion;
namespace QSDK
{
class JSONNode;
}

class StorePopup : public ScreenBase
{
public:
    static constexpr const char* TEMPLATE = "template";
    static constexpr const char* SALE_OFFER = "sale_offer";

    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }
    const std::shared_ptr<CatalogProduct>& CrossOutProduct() const { return m_CrossOutProduct; }
    const std::string& SaleOfferID() const { return m_SaleOfferID; }
    const std::string& Template() const { return m_Template; }

    // Registers the fields every store popup kind shares.
    template <class T> static Engine::TypeBuilder<T>& RegisterPopupFields(Engine::TypeBuilder<T>&& builder)
    {
        return RegisterPopupFields(builder);
    }
    template <class T> static Engine::TypeBuilder<T>& RegisterPopupFields(Engine::TypeBuilder<T>& builder)
    {
        return RegisterScreenFields(builder)
            .Field("m_PurchaseButton", &StorePopup::m_PurchaseButton)
            .Field("m_CrossOutCostText", &StorePopup::m_CrossOutCostText)
            .Field("m_CrossOutCostFitter", &StorePopup::m_CrossOutCostFitter)
            .Field("m_CrossOutCostContainer", &StorePopup::m_CrossOutCostContainer)
            .Field("m_SaleMedallion", &StorePopup::m_SaleMedallion);
    }

    Engine::WeakRef<NewPurchaseButton> m_PurchaseButton;
    Engine::WeakRef<Engine::UI::Text> m_CrossOutCostText;
    // Fits the crossed-out text's width (design data).
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_CrossOutCostFitter;
    Engine::WeakRef<Engine::UI::RectTransform> m_CrossOutCostContainer;
    Engine::WeakRef<SaleMedallion> m_SaleMedallion;

protected:
    StorePopup() = default;

    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void SetUpCrossOutCost();
    // Buys the product: a real-money one at once, any other once the player has confirmed its price.
    // The answer reaches OnPurchaseComplete.
    void BuyAfterConfirmation();
    // Buys the product through the catalog, without asking.
    void ConfirmPurchase();
    virtual void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt);

    std::shared_ptr<CatalogProduct> m_Product;
    std::shared_ptr<CatalogProduct> m_CrossOutProduct;
    std::string m_SaleOfferID;
    std::string m_Template;
};
