/*
 * Turns tuning entries into shared item objects and asks the script's inventory manager what the
 * player holds. Item lookups go through GetItem, which fills a process-wide cache, so repeated
 * requests for a tuned id share one object. The list builders call it for each id they find,
 * whereas the holdings queries go to the script without touching the cache.
 */
#include "core/Inventory.h"

#include "core/GameDocuments.h"
#include "core/InventoryItem.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"

#include <map>

namespace
{
constexpr const char* DURATION = "Duration";
constexpr const char* LIMIT = "Limit";

// The map is built on the first call, so it is ready even if another static initializer asks for
// an item.
std::map<std::string, std::shared_ptr<InventoryItem>>& ItemCache()
{
    static std::map<std::string, std::shared_ptr<InventoryItem>> m_ItemCache;
    return m_ItemCache;
}

std::shared_ptr<InventoryItem> MakeItem(const std::string& inventoryId, const QSDK::JSONNode& node)
{
    const std::int64_t duration = node.HasKey(DURATION) ? node.Get(DURATION).GetLong() : 0;
    // Only a missing key gives 1; an entry that states 0 keeps 0.
    const std::int64_t limit = node.HasKey(LIMIT) ? node.Get(LIMIT).GetLong() : 1;
    return std::make_shared<InventoryItem>(inventoryId, TypeNameDescription(node, false), limit, duration);
}

// Appends depth first: {"a": 2, "b": ["c", "d"]}, with keys in that order, adds a, c and d, but
// not b, whose value is a container.
void Walk(const QSDK::JSONNode& node, std::vector<std::shared_ptr<InventoryItem>>& items)
{
    if (node.IsArray())
    {
        const std::int64_t count = node.GetChildCount();
        for (std::int64_t i = 0; i < count; ++i)
        {
            const QSDK::JSONNode element = node.Get(i);
            if (element.IsString())
            {
                // An id that tuning lacks still adds an entry, the blank item from GetItem.
                items.push_back(Inventory::GetItem(element.GetString()));
            }
            else
            {
                // Numbers and other plain values come here too, match neither branch and add
                // nothing, so [5, "a"] yields only a.
                Walk(element, items);
            }
        }
        return;
    }
    if (node.IsObject())
    {
        for (const std::string& key : node.GetKeys())
        {
            const QSDK::JSONNode value = node.Get(key);
            if (value.IsArray() || value.IsObject())
            {
                Walk(value, items);
            }
            else
            {
                // The value is not looked at, so {"a": 0} still lists a.
                items.push_back(Inventory::GetItem(key));
            }
        }
    }
}

QSDK::QSDKObject InventoryManager()
{
    return QSDK::Plugin::CallQSDKFunction(Inventory::GET_INVENTORY_MANAGER).GetQSDKObject();
}
} // namespace

void Inventory::Initialize() {}

std::shared_ptr<InventoryItem> Inventory::GetItem(const std::string& inventoryId)
{
    auto& cache = ItemCache();
    const auto cached = cache.find(inventoryId);
    if (cached != cache.end())
    {
        return cached->second;
    }
    const QSDK::JSONNode items = GameDocuments::GetTuning(INVENTORY).Get(ITEMS);
    if (!items.HasKey(inventoryId))
    {
        // Made from the absent node (no type or texts, limit 1, duration 0) so that callers always get
        // an item, and not cached, so that the item is found once tuning has it.
        Engine::Debug::LogError("Inventory item not in tuning: " + inventoryId);
        return MakeItem(inventoryId, items.Get(inventoryId));
    }
    auto item = MakeItem(inventoryId, items.Get(inventoryId));
    cache.emplace(inventoryId, item);
    return item;
}

bool Inventory::InTuning(const std::string& inventoryId)
{
    // Only ids found in tuning enter the cache, so a hit settles the answer without reading the
    // document.
    return ItemCache().contains(inventoryId) || GameDocuments::GetTuning(INVENTORY).Get(ITEMS).HasKey(inventoryId);
}

std::vector<std::shared_ptr<InventoryItem>> Inventory::GetItems(const QSDK::JSONNode& node)
{
    std::vector<std::shared_ptr<InventoryItem>> items;
    // A null node gives an empty list.
    if (node != nullptr)
    {
        Walk(node, items);
    }
    return items;
}

std::vector<std::shared_ptr<InventoryItem>> Inventory::GetItemsFromType(const std::string& type)
{
    std::vector<std::shared_ptr<InventoryItem>> result;
    const QSDK::JSONNode items = GameDocuments::GetTuning(INVENTORY).Get(ITEMS);
    for (const std::string& key : items.GetKeys())
    {
        // The key comes from tuning itself, so the lookup avoids the blank-item path. It also
        // caches items whose type does not match.
        auto item = GetItem(key);
        if (item->Type() == type)
        {
            result.push_back(std::move(item));
        }
    }
    return result;
}

bool Inventory::HasItem(const std::string& inventoryId, std::int64_t quantity)
{
    return QSDK::Plugin::CallQSDKMethod(InventoryManager(), HAS_ITEM, inventoryId, quantity).GetBool();
}

std::int64_t Inventory::GetQuantity(const std::string& inventoryId)
{
    return QSDK::Plugin::CallQSDKMethod(InventoryManager(), GET_QUANTITY, inventoryId).GetLong();
}
