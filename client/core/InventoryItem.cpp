/*
 * Answers what the player holds of one item by passing the stored id to Inventory on each call; no
 * count is kept here that could go stale.
 */
#include "core/InventoryItem.h"

#include "core/Inventory.h"

#include <utility>

InventoryItem::InventoryItem(std::string inventoryId, TypeNameDescription typeNameDescription,
                             std::int64_t limit, std::int64_t duration)
    : m_TypeNameDescription(std::move(typeNameDescription)), m_Limit(limit), m_Duration(duration),
      m_InventoryID(std::move(inventoryId))
{
}

bool InventoryItem::HasItem() const
{
    return Inventory::HasItem(m_InventoryID, 1);
}

std::int64_t InventoryItem::Quantity() const
{
    return Inventory::GetQuantity(m_InventoryID);
}
