#pragma once

// CatalogProduct: one product of tuning "catalog"."Products", what the game sells: the item it sells
// (built with it), its costs, one per level in tuning order (a price ladder), its kind for the
// platform store, its sale badge and the product whose price is shown crossed out beside it. Built
// once by Catalog::GetProduct and kept; CurrentCost, CanAfford and ToString ask the SDK or the store
// again on every call.
//
//   std::shared_ptr<CatalogProduct> pack = Catalog::GetProduct(ProductID("gem_pack_small"));
//   label->SetText(pack->ToString());          // "$4.99" from the store, or the cost's text
//   if (pack->CanAfford()) Catalog::Purchase(pack, onDone);
//
// Tuning that does not fit is logged once, when the record is built: no "Cost", a "Cost" that is
// neither an object nor a list, a rung that is not an object or holds an amount that is not a number
// (that rung is an empty cost, which nothing can afford), a "SaleMedallion"."Color" that is not three
// numbers.

#include "core/Cost.h"
#include "core/ITypeNameDescription.h"
#include "store/ICatalogProduct.h"

#include "Engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
}
class CatalogItem;

class CatalogProduct : public ICatalogProduct, public ITypeNameDescription
{
public:
    // The price of a real-money product whose "Cost" is not an object holding "USD".
    static constexpr double DEFAULT_USD_PRICE = 14.99;

    // From the bare id and the record (which may name no node).
    CatalogProduct(const ::ProductID& id, const QSDK::JSONNode& record);

    // The store's localized price of a real-money product (the tuning price "$<usd> USD", with an
    // error line, while the store cannot answer); the text of CurrentCost otherwise.
    std::string ToString() const override;
    ::ProductID ProductID() const override { return m_ProductID; }
    ::ProductType ProductType() const override { return m_ProductType; }
    bool Active() const override { return m_Active; }
    // Exactly one cost, and it holds "USD".
    bool IsIAP() const override;
    bool CanAfford() const override;
    std::string ItemID() const override { return m_ItemID; }

    std::string Type() const override;
    std::string NameID() const override;
    std::string Name() const override;
    std::string DescriptionID() const override;
    std::string Description() const override;

    std::string StatusEffect() const;
    std::string StatusLocation() const;
    bool IsPoster() const;
    std::string Banner() const;
    std::int64_t Duration() const;
    const std::string& CrossOutID() const { return m_CrossOutID; }
    const std::string& SaleHeader() const { return m_SaleHeader; }
    const std::string& SaleSubHeader() const { return m_SaleSubHeader; }
    // 0-255 per channel; (0,0,0) keeps the badge's own colour.
    Engine::Vector3 SaleMedallionColor() const { return m_SaleMedallionColor; }
    const std::shared_ptr<::CatalogItem>& CatalogItem() const { return m_CatalogItem; }
    const std::string& CategoryID() const { return m_CategoryID; }
    const std::vector<Cost>& Costs() const { return m_Costs; }
    double USDPrice() const { return m_USDPrice; }

    // The rung that applies now: the only cost; else by the item's type the rung of the assistant's
    // level ("Inventory"), of the collectible's level ("Collectible") or of the poster box's purchase
    // count ("Gacha" poster boxes), clamped to the ladder (a negative level takes the first rung, one
    // past the top the last); the first rung for every other type.
    const Cost& CurrentCost() const;

private:
    ::ProductID m_ProductID;
    ::ProductType m_ProductType;
    bool m_Active = false;
    std::string m_ItemID;
    std::string m_CategoryID;
    std::shared_ptr<::CatalogItem> m_CatalogItem;
    std::string m_CrossOutID;
    std::string m_SaleHeader;
    std::string m_SaleSubHeader;
    Engine::Vector3 m_SaleMedallionColor{0.0f, 0.0f, 0.0f};
    std::vector<Cost> m_Costs;
    double m_USDPrice = DEFAULT_USD_PRICE;
};
