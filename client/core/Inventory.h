#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
}

class InventoryItem;

// The items of the tuning root "inventory" -> "Items", and what the player holds of them (asked of
// the script's inventory manager on every question; nothing of the holdings is cached).
//
//   std::shared_ptr<InventoryItem> ticket = Inventory::GetItem("golden_ticket");
//   if (ticket && ticket->HasItem()) ...
class Inventory
{
public:
    static constexpr const char* UTILITY = "Utility";
    static constexpr const char* MANAGER = "Manager";
    static constexpr const char* GET_INVENTORY_MANAGER = "get_inventory_manager";
    static constexpr const char* HAS_ITEM = "has_item";
    static constexpr const char* GET_QUANTITY = "get_quantity";
    static constexpr const char* INVENTORY = "inventory";
    static constexpr const char* ITEMS = "Items";

    static void Initialize();

    // The item of that id, made from tuning on first request and kept for the process (it keeps
    // the tuning it had then); never null. An id that tuning lacks logs an error and gives an item
    // without type or texts, limit 1 and duration 0, which is not kept.
    static std::shared_ptr<InventoryItem> GetItem(const std::string& inventoryId);
    // Whether tuning "inventory" lists the item (GetItem answers a blank item, with an error, when not).
    static bool InTuning(const std::string& inventoryId);
    // The items a node names: the strings of arrays, the keys of objects whose values are neither
    // arrays nor objects, and nested arrays and objects walked in order. Duplicates are kept.
    static std::vector<std::shared_ptr<InventoryItem>> GetItems(const QSDK::JSONNode& node);
    // Every item of the given type, in tuning key order.
    static std::vector<std::shared_ptr<InventoryItem>> GetItemsFromType(const std::string& type);

    static bool HasItem(const std::string& inventoryId, std::int64_t quantity);
    static std::int64_t GetQuantity(const std::string& inventoryId);
};
