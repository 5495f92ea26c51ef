#pragma once

// StoreItem: the base of every entry of a store section, bound to one catalog product. It shows the
// product (SetUpProductInfo, each kind's own), gives its purchase button's registry element the
// product id as its dynamic key (so that tutorials and UI events can address the button by product),
// shows the sale badge, and opens its purchase popup when clicked with the push arguments
// [product, "sale_offer", offer id, "template", template]. An entry bound to a sales offer
// (InitializeSaleOfferID) carries the offer and its screen template; one bound to a plain product
// carries empty ones.
//
//   item->InitializeProductID(ProductID("gems_small"));     // the scene binds the click to OnClick

#include "store/ProductID.h"

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class CatalogProduct;
class NewPurchaseButton;
class SaleMedallion;
class ScreenIDObject;
class SpriteAssetLookup;

class StoreItem : public Engine::Behaviour
{
public:
    static constexpr const char* TUNING_ROOT_SALES_OFFERS = "sales_offers";

    virtual void InitializeProductID(const ProductID& id);
    virtual void InitializeSaleOfferID(const std::string& offerId);
    virtual void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) = 0;
    // Shows the purchase popup.
    virtual void OnClick();
    void Initialize();

    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }
    const ProductID& GetProductID() const { return m_ProductID; }
    const std::string& SaleOfferID() const { return m_SaleOfferID; }
    const std::string& Template() const { return m_Template; }

    // Registers the fields every store item kind shares and OnClick as an event method.
    template <class T> static Engine::TypeBuilder<T>& RegisterItemFields(Engine::TypeBuilder<T>&& builder)
    {
        return RegisterItemFields(builder);
    }
    template <class T> static Engine::TypeBuilder<T>& RegisterItemFields(Engine::TypeBuilder<T>& builder)
    {
        Engine::UI::EventMethodRegistry::Register<T>("OnClick", &StoreItem::OnClick);
        return builder.Field("m_BuyScreen", &StoreItem::m_BuyScreen)
            .Field("m_IconAssetLookup", &StoreItem::m_IconAssetLookup)
            .Field("m_Title", &StoreItem::m_Title)
            .Field("m_Icon", &StoreItem::m_Icon)
            .Field("m_PurchaseButton", &StoreItem::m_PurchaseButton)
            .Field("m_SaleMedallion", &StoreItem::m_SaleMedallion);
    }

    Engine::WeakRef<ScreenIDObject> m_BuyScreen;
    Engine::WeakRef<SpriteAssetLookup> m_IconAssetLookup;
    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<NewPurchaseButton> m_PurchaseButton;
    Engine::WeakRef<SaleMedallion> m_SaleMedallion;

protected:
    StoreItem() = default;

    // Shared by the kinds' SetUpProductInfo: title = the product's name, icon = the lookup's sprite
    // of the key (none when the lookup lacks it).
    void ShowTitleAndIcon(const std::shared_ptr<CatalogProduct>& product, const std::string& iconKey);

    ProductID m_ProductID;
    std::string m_SaleOfferID;
    std::string m_Template;
    std::shared_ptr<CatalogProduct> m_Product;
};
