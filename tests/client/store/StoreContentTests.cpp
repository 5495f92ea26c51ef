// The store's bundled content as the package ships it: every text the catalog, the store's popups and
// its code name is in both string tables.

#include "store/BundleHeader.h"
#include "store/CashAdvancePopup.h"
#include "store/IAPManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace
{
// Gathers text ids from three sources into one set: constants the store's code declares, the
// catalog's items and sale medallions, and the m_LocId values found anywhere inside four prefabs.
// The single test then looks the whole set up in the English and the French table. Because a set
// drops repeats, an id shared by several products or prefabs is reported at most once per table.
nlohmann::json Read(const std::string& path)
{
    // A file that does not open gives the parser no input, so parse throws and the test fails
    // instead of carrying on with an empty document.
    std::ifstream in(std::string(MARQUEE_PACKAGE_DIR) + "/" + path);
    return nlohmann::json::parse(in);
}

// Every "m_LocId" of a prefab's text parts.
void CollectLocIds(const nlohmann::json& node, std::set<std::string>& ids)
{
    if (node.is_object())
    {
        for (const auto& [key, value] : node.items())
        {
            // An empty or non-string m_LocId is passed over, since it could not be looked up as a
            // key.
            if (key == "m_LocId" && value.is_string() && !value.get<std::string>().empty())
                ids.insert(value.get<std::string>());
            CollectLocIds(value, ids);
        }
    }
    else if (node.is_array())
    {
        for (const nlohmann::json& element : node)
            CollectLocIds(element, ids);
    }
}

TEST(StoreContentTest, EveryTextOfTheCatalogThePopupsAndTheStoreIsInBothStringTables)
{
    std::set<std::string> ids = {IAPManager::PURCHASE_FAILED_TITLE, IAPManager::PURCHASE_FAILED_DESC,
                                 CashAdvancePopup::CONFIRM_TITLE,   CashAdvancePopup::CONFIRM_DESC,
                                 BundleHeader::BUNDLE_BOOST,        BundleHeader::EVENT_BUNDLE_BOOST,
                                 "NOT_ENOUGH_PREMIUM_TITLE",        "NOT_ENOUGH_PREMIUM_DESC"};
    const nlohmann::json catalog = Read("tuning/catalog.json");
    for (const auto& [id, item] : catalog.at("Items").items())
    {
        // Name and Description are required: at() throws when one is absent, and an empty one is
        // still inserted, whereas medallion texts may be absent or empty.
        ids.insert(item.at("Name").get<std::string>());
        ids.insert(item.at("Description").get<std::string>());
        if (item.contains("BannerTextID") && item.at("BannerTextID").is_string())
            ids.insert(item.at("BannerTextID").get<std::string>());
    }
    for (const auto& [id, product] : catalog.at("Products").items())
        if (product.contains("SaleMedallion"))
            for (const char* key : {"Header", "SubHeader"})
                if (product.at("SaleMedallion").contains(key) &&
                    !product.at("SaleMedallion").at(key).get<std::string>().empty())
                    ids.insert(product.at("SaleMedallion").at(key).get<std::string>());
    for (const char* prefab : {"GemPackPopup", "CashAdvancePopup", "MoreCash", "InsufficientCurrency"})
        CollectLocIds(Read(std::string("resources/ui/prefabs/") + prefab + ".json"), ids);

    for (const char* table : {"english", "french"})
    {
        const nlohmann::json strings = Read(std::string("strings/") + table + ".json");
        // contains() goes first because at() on a const document throws for an absent key; a key
        // with an empty text fails as well.
        for (const std::string& id : ids)
            EXPECT_TRUE(strings.contains(id) && !strings.at(id).get<std::string>().empty())
                << table << " lacks " << id;
    }
}
} // namespace
