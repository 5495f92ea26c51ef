/*
 * Turns one record of "Products" into a sellable product and answers what it costs now. The
 * constructor reads the costs into m_Costs, one entry per rung, and builds the item being sold;
 * neither changes afterwards. CurrentCost picks the rung on each call from levels held by the SDK
 * scripts, and CanAfford and ToString build on it, while a real-money product takes its text from
 * IAPManager. Names, texts and status come from the item.
 */
#include "store/CatalogProduct.h"

#include "core/Currency.h"
#include "core/StringExtension.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/IAPManager.h"
#include "tuning/JSONNodeExtension.h"

#include "Engine/Debug.h"

#include <algorithm>

namespace
{
// Opens each report with the product's id, so that the same problem in two products gives two
// different texts and ReportOnce logs both.
std::string Named(const ProductID& id)
{
    return "Catalog product \"" + id.Bare() + "\"";
}

// One rung of the ladder: an object of currency to amount. Anything else, or an amount that is not a
// number, is an empty cost (which nothing can afford) rather than a price of 0.
Cost ReadCost(const ProductID& id, const QSDK::JSONNode& node, const std::string& where)
{
    if (!node.IsObject())
    {
        Catalog::ReportOnce(Named(id) + ": " + where + " is " + node.WriteJson(false) +
                            ", not an object of amounts; the cost is empty");
        return Cost(QSDK::JSONNode());
    }
    // Every amount is checked before the Cost is built, so one bad amount empties the whole rung:
    // {"A": 5, "B": "x"} does not become a price of 5 A.
    for (const std::string& currency : node.GetKeys())
    {
        const QSDK::JSONNode amount = node.Get(currency);
        if (!amount.IsNumber())
        {
            Catalog::ReportOnce(Named(id) + ": the amount of \"" + currency + "\" in " + where + " is " +
                                amount.WriteJson(false) + ", not a number; the cost is empty");
            return Cost(QSDK::JSONNode());
        }
    }
    return Cost(node);
}

std::int64_t CallForLevel(const char* function, const std::string& itemID)
{
    return QSDK::Plugin::CallQSDKFunction(function, itemID).GetLong();
}
} // namespace

CatalogProduct::CatalogProduct(const ::ProductID& id, const QSDK::JSONNode& record) : m_ProductID(id)
{
    // An invalid record does not stop the constructor: the reads below go on, and the product ends
    // with one empty cost.
    if (!record.IsValid())
        Catalog::ReportOnce(Named(id) + " is not in tuning \"catalog\".\"Products\"; it cannot be bought");
    else if (!record.HasKey("Cost"))
        Catalog::ReportOnce(Named(id) + " has no \"Cost\"; the cost is empty");

    const QSDK::JSONNode cost = record.Get("Cost");
    if (cost.IsArray())
    {
        const std::int64_t count = cost.GetChildCount();
        // A bad rung stays in the list as an empty cost, so the index still equals the level: with
        // a bad second entry of three, level 2 still finds the third.
        for (std::int64_t i = 0; i < count; ++i)
            m_Costs.push_back(ReadCost(id, cost.Get(i), "\"Cost\"[" + std::to_string(i) + "]"));
        if (m_Costs.empty())
            Catalog::ReportOnce(Named(id) + ": \"Cost\" is an empty list; the cost is empty");
    }
    else if (cost.IsObject())
    {
        m_Costs.push_back(ReadCost(id, cost, "\"Cost\""));
    }
    else if (cost.IsValid())
    {
        Catalog::ReportOnce(Named(id) + ": \"Cost\" is " + cost.WriteJson(false) +
                            ", neither an object nor a list; the cost is empty");
    }
    // Keeps m_Costs from ever being empty. IsIAP, CurrentCost and its clamp to count - 1 rely on
    // at least one entry.
    if (m_Costs.empty())
        m_Costs.emplace_back(QSDK::JSONNode());

    // Only the object form sets the price: {"USD": 4.99} gives 4.99, while a list leaves
    // DEFAULT_USD_PRICE.
    if (cost.IsObject() && cost.HasKey(Currency::IAP) && cost.Get(Currency::IAP).IsNumber())
        m_USDPrice = cost.Get(Currency::IAP).GetDouble();

    m_ProductType = ::ProductType::FromString(record.Get("Type").GetString());
    m_Active = record.Get("Active").GetBool();
    m_ItemID = record.Get("Item").GetString();
    if (record.HasKey("Category"))
        m_CategoryID = record.Get("Category").GetString();
    if (record.HasKey("CrossOutProductID"))
        m_CrossOutID = record.Get("CrossOutProductID").GetString();
    if (record.HasKey("SaleMedallion"))
    {
        const QSDK::JSONNode medallion = record.Get("SaleMedallion");
        if (medallion.HasKey("Header"))
            m_SaleHeader = medallion.Get("Header").GetString();
        if (medallion.HasKey("SubHeader"))
            m_SaleSubHeader = medallion.Get("SubHeader").GetString();
        if (medallion.HasKey("Color"))
            m_SaleMedallionColor = JSONNodeExtension::GetVector3(medallion.Get("Color"));
    }
    // Needs m_ItemID, read above. GetItem makes a new item on each call, so this one belongs to
    // the product and lives as long as it is held here.
    m_CatalogItem = Catalog::GetItem(m_ItemID);
}

bool CatalogProduct::IsIAP() const
{
    // A ladder of two or more rungs is never a real-money product, even if a rung holds "USD".
    return m_Costs.size() == 1 && m_Costs.front().IsIAP();
}

bool CatalogProduct::CanAfford() const
{
    return CurrentCost().CanAfford();
}

std::string CatalogProduct::ToString() const
{
    if (!IsIAP())
        return CurrentCost().ToString();
    std::string price;
    // The store fills price and returns true; otherwise the tuning price replaces it, so 4.99
    // reads "$4.99 USD". The error goes straight to the log and is repeated on each such call,
    // unlike the ReportOnce texts.
    if (IAPManager::GetProductPriceOf(m_ProductID, price))
        return price;
    price = StringExtension::FormatSafe("${0} USD", m_USDPrice);
    Engine::Debug::LogError("IAP Manager not initialized, default to tuning price: " + m_ProductID.Bare() +
                            " " + price);
    return price;
}

// The reference points into m_Costs, so it is valid only while the product lives.
const Cost& CatalogProduct::CurrentCost() const
{
    const std::int64_t count = static_cast<std::int64_t>(m_Costs.size());
    // With a single cost there is nothing to choose, which saves the script calls below.
    if (count == 1)
        return m_Costs.front();
    const std::string type = m_CatalogItem ? m_CatalogItem->Type() : std::string();
    std::int64_t rung = 0;
    // Only these types climb the ladder. A "Gacha" item is first asked whether it is a poster box;
    // other boxes stay on rung 0, as does a product without an item.
    if (type == CatalogItem::TYPE_INVENTORY)
        rung = CallForLevel("GetAssistantLevel", m_ItemID);
    else if (type == CatalogItem::TYPE_COLLECTIBLE)
        rung = CallForLevel("GetCollectibleItemLevel", m_ItemID);
    else if (type == CatalogItem::TYPE_GACHA &&
             QSDK::Plugin::CallQSDKFunction("IsGachaPosterBox", m_ItemID).GetBool())
        rung = CallForLevel("GetGachaPosterBoxPurchaseStat", m_ItemID);
    // Clamped while still signed, because a negative rung cast to std::size_t would become a huge
    // index. With three costs, rung 5 gives index 2 and rung -1 gives index 0.
    return m_Costs[static_cast<std::size_t>(std::clamp<std::int64_t>(rung, 0, count - 1))];
}

// This and the getters below forward to the item and give an empty text, false or 0 when there is
// none.
std::string CatalogProduct::Type() const
{
    return m_CatalogItem ? m_CatalogItem->Type() : std::string();
}
std::string CatalogProduct::NameID() const
{
    return m_CatalogItem ? m_CatalogItem->NameID() : std::string();
}
std::string CatalogProduct::Name() const
{
    return m_CatalogItem ? m_CatalogItem->Name() : std::string();
}
std::string CatalogProduct::DescriptionID() const
{
    return m_CatalogItem ? m_CatalogItem->DescriptionID() : std::string();
}
std::string CatalogProduct::Description() const
{
    return m_CatalogItem ? m_CatalogItem->Description() : std::string();
}
std::string CatalogProduct::StatusEffect() const
{
    return m_CatalogItem ? m_CatalogItem->StatusEffect() : std::string();
}
std::string CatalogProduct::StatusLocation() const
{
    return m_CatalogItem ? m_CatalogItem->StatusLocation() : std::string();
}
bool CatalogProduct::IsPoster() const
{
    return m_CatalogItem && m_CatalogItem->IsPoster();
}
std::string CatalogProduct::Banner() const
{
    return m_CatalogItem ? m_CatalogItem->Banner() : std::string();
}
std::int64_t CatalogProduct::Duration() const
{
    return m_CatalogItem ? m_CatalogItem->Duration() : 0;
}
