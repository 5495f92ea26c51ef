#pragma once

// CollectiblesManager: the client's gateway to the collectibles feature (collectible cars and customers
// and mythic managers, the "global upgrades", and posters). It answers whether the feature and its
// posters are unlocked (condition sets of tuning "collectibles"), where a collectible's tuning is, which
// catalog item, rarity and kind a collectible has, and which collectible car and customer models the park
// may show and how often. Levels, progress and claims belong to the scripts; the manager only asks them.
//
//   CollectiblesManager::Initialize();                       // the boot flow, and every map switch
//   if (CollectiblesManager::IsEnabled()) ...                 // the feature is unlocked
//   std::vector<std::string> cars = CollectiblesManager::GetCollectibleVehiclesList(false, true);
//
// Everything but the bus subscriptions is class-wide, so the questions work whether or not an instance
// exists; Initialize makes the instance (a Vantor::Singleton component) when an engine runtime runs, and
// the instance re-runs the activation check on WarmBootCompleteEvent and MapChangedEvent and rebuilds
// the visual lists on CollectiblesStateChanged and CollectibleLevelChanged (all on channel "").
//
// Unlocking: the sets of "collectibles"."UnlockConditions" are alternatives, armed under
// "CollectiblesUnlock" + index; the first met unlocks the feature and raises CollectiblesStateChanged
// (each later met set raises it again); no sets unlock it silently. Posters likewise with
// "collectibles"."posters"."UnlockConditions" under "PostersUnlock" + index and PosterUnlockStateChanged.
// Both flags only go from false to true within a process. Until the feature unlocks, every activation
// check re-arms all sets from the current tuning; afterwards only the poster sets, until posters unlock.
//
// "global_upgrades"."Enabled" and "PoolPercentage" are read at every Initialize while "Enabled" reads
// false, and fixed from the first Initialize that reads it true. The pool percentage is kept as the
// spawn threshold (100 - p) / 10: a spawn draws r in [0, 10] and wears a collectible model when r is at
// least the threshold. A percentage outside 0 to 100 is taken as the nearest bound, with a warning.
//
// Bad tuning: an item without "type" or "catagory" reads as levelled and of no category, a catalog item
// without "Items" gives no inner item (null), and an unknown rarity reads "Common"; each is logged once.
// Main thread only.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "vantor/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GameEvents
{
struct CollectibleLevelChanged;
struct CollectiblesStateChanged;
struct MapChangedEvent;
struct WarmBootCompleteEvent;
} // namespace GameEvents
class CatalogItem;
template <class T> class UnlockConditions;

class CollectiblesManager final : public Vantor::Singleton<CollectiblesManager>
{
public:
    static constexpr const char* TUNING_ROOT = "collectibles";
    static constexpr const char* GLOBAL_UPGRADES = "global_upgrades";
    static constexpr const char* POSTERS = "posters";
    static constexpr const char* ITEMS = "Items";
    static constexpr const char* ACTIVE_LIST = "ActiveList";
    static constexpr const char* ENABLED = "Enabled";
    static constexpr const char* POOL_PERCENTAGE = "PoolPercentage";
    static constexpr const char* LEVEL_UP_ENABLED = "LevelUpEnabled";
    static constexpr const char* UNLOCK_CONDITIONS = "UnlockConditions";
    static constexpr const char* COLLECTIBLES_UNLOCK = "CollectiblesUnlock";
    static constexpr const char* POSTERS_UNLOCK = "PostersUnlock";
    static constexpr const char* TYPE = "type";
    static constexpr const char* CATAGORY = "catagory";
    static constexpr const char* PRODUCT_ID = "product_id";
    static constexpr const char* ITEM_ID = "item_id";
    static constexpr const char* PURCHASABLE = "Purchasable";
    static constexpr const char* COMING_SOON = "ComingSoon";
    static constexpr const char* MANAGERS = "Managers";
    static constexpr const char* CARS = "Cars";
    static constexpr const char* CUSTOMERS = "Customers";
    static constexpr const char* COMMON = "Common";

    // One collectible model: "Cars" or "Customers", the model's name (the script's key), its path below
    // the collectibles model folder, and whether it may appear in the park (the player owns it).
    struct CollectibleVisual
    {
        std::string type;
        std::string prefab_name;
        std::string prefab_path;
        bool active = false;
    };

    // Reads the feature switch and the pool percentage (see above), runs the activation check and
    // rebuilds the visual lists; makes the instance for the bus reactions when a runtime runs.
    static void Initialize();

    static bool IsFeatureEnabled() { return m_FeatureEnabled; }
    static bool IsEnabled() { return m_Enabled; }
    static bool IsLevelUpEnabled() { return m_LevelUpEnabled; }
    // The spawn threshold (100 - "PoolPercentage") / 10.
    static float PoolPercentage() { return m_PoolPercentage; }
    static bool IsPostersEnabled() { return m_PostersEnabled; }

    // The activation check; answers IsEnabled afterwards (false, changing nothing, while the feature
    // switch is off).
    static bool IsCollectiblesActive();
    // Re-arms the poster unlock sets.
    static void CheckPosterConditions();
    // Rebuilds both visual lists from "GetCollectibleVisuals".
    static void CheckForVisualUpgrades();

    static QSDK::JSONNode GetGlobalUpgradeItems();
    static QSDK::JSONNode GetGlobalUpgradeTuning(const std::string& collectibleID);
    static QSDK::JSONNode GetPosterItems();
    static QSDK::JSONNode GetPosterTuning(const std::string& collectibleID);
    // The first item of "ActiveList" whose "item_id" is itemID; a null node when none is.
    static QSDK::JSONNode GetGlobalUpgradeTuningWithItemID(const std::string& itemID);
    // A purchasable's: the first item of what its product sells; a manager's: its "item_id" item; other
    // collectibles': the first item of their "item_id" item. Null when there is no such item.
    static std::shared_ptr<CatalogItem> GetCatalogItem(const std::string& collectibleID, bool isPoster);
    // From the global-upgrade side: an "Inventory" item's "inventory"."Items".<id>."Catagory", a
    // "Manager" item's "managers"."Managers".<manager>."Rarity"; otherwise "Common".
    static std::string GetCollectibleRarity(const std::string& collectibleID);
    // The same rule for a catalog item id: the first item it holds, or a "Manager" item itself (its first
    // entry is a manager id, not an item).
    static std::string GetCollectibleItemRarity(const std::string& itemID);

    // "CanClaimPoster" when isPoster, else "CanClaim".
    static bool CanPurchaseCollectible(const std::string& collectibleID, bool isPoster);
    // "GetCollectibleType": "posters" or "global_upgrades".
    static std::string GetCollectibleType(const std::string& collectibleID);
    // "GetPosterGU": the global upgrade the poster earns.
    static std::string GetRewardCollectibleID(const std::string& collectibleID);
    // "GetCollectibleData".
    static QSDK::JSONNode GetInventoryData(const std::string& collectibleID);

    // The models' paths (usePath) or names, of every model or only the active ones, in answer order.
    static std::vector<std::string> GetCollectibleCustomersList(bool usePath, bool onlyActive);
    static std::vector<std::string> GetCollectibleCustomers(bool usePath, bool onlyActive);
    static std::vector<std::string> GetCollectibleVehiclesList(bool usePath, bool onlyActive);
    static std::vector<std::string> GetCollectibleVehicles(bool usePath, bool onlyActive);

    // Callbacks of a met feature set and a met poster set.
    static void OnShowConditionsMet(const std::string& id);
    static void OnShowPostersConditionsMet(const std::string& id);

    // The sets still armed (for the developer menu and tests).
    static std::vector<std::string> ArmedConditionIDs();
    static std::vector<std::string> ArmedPosterConditionIDs();

    // Forgets everything read (a new process's state): for tests.
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Rules = std::map<std::string, std::unique_ptr<UnlockConditions<std::string>>>;

    void Subscribe();
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);
    void OnMapChanged(const GameEvents::MapChangedEvent& e);
    void OnCollectiblesStateChanged(const GameEvents::CollectiblesStateChanged& e);
    void OnCollectibleLevelChanged(const GameEvents::CollectibleLevelChanged& e);

    static std::vector<std::string> Entries(const std::vector<CollectibleVisual>* visuals, bool usePath,
                                            bool onlyActive, bool cars);
    static std::string RarityOf(const std::shared_ptr<CatalogItem>& item, const std::string& what);

    static bool m_FeatureEnabled;
    static bool m_Enabled;
    static bool m_LevelUpEnabled;
    static float m_PoolPercentage;
    static bool m_PostersEnabled;
    static std::unique_ptr<std::vector<CollectibleVisual>> m_CollectibleCars;
    static std::unique_ptr<std::vector<CollectibleVisual>> m_CollectibleCustomers;
    static std::unique_ptr<Rules> m_DisplayConditions;
    static std::unique_ptr<Rules> m_PosterDisplayConditions;

    std::vector<EventManager::EventListenerHandle> m_Handles;
};
