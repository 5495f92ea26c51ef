#pragma once

// CatalogItem: one item of tuning "catalog" -> "Items", read when made (a new record per lookup).
// Here: its id and its list of reward item ids; the products, prices and costs arrive with the
// store subsystem.

#include <optional>
#include <string>
#include <vector>

class CatalogItem
{
public:
    CatalogItem(std::string itemId, std::optional<std::vector<std::string>> items)
        : m_ItemId(std::move(itemId)), m_Items(std::move(items))
    {
    }

    const std::string& ItemId() const { return m_ItemId; }
    // A copy of the reward item ids; throws std::logic_error when the item's "Items" is not an array.
    std::vector<std::string> Items() const;

private:
    std::string m_ItemId;
    std::optional<std::vector<std::string>> m_Items;
};
