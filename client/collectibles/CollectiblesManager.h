#pragma once

// CollectiblesManager: the collectibles feature's state, class-wide. Here: the two unlock flags the
// conditions read. They change only inside the manager (its initialisation and unlock rules arrive
// with the collectibles subsystem); until then both are false.

#include "qsdk/JSONNode.h"

#include <memory>
#include <string>

class CatalogItem;

class CollectiblesManager
{
public:
    CollectiblesManager() = delete;

    static bool IsEnabled();
    static bool IsPostersEnabled();
    // The boot flow's step: on the first call reads "collectibles" -> "global_upgrades" ->
    // "Enabled" and "PoolPercentage"; every call would re-check the active collectibles (they
    // arrive with the collectibles subsystem).
    static void Initialize();
    // Back to the state of a fresh process.
    static void ResetForTests();
    static bool GlobalUpgradesEnabled() { return s_GlobalUpgradesEnabled; }
    static double PoolPercentage() { return s_PoolPercentage; }

    // "collectibles" -> "global_upgrades" -> "Items" (and one entry of it).
    static QSDK::JSONNode GetGlobalUpgradeItems();
    static QSDK::JSONNode GetGlobalUpgradeTuning(const std::string& collectibleID);
    // "collectibles" -> "posters" -> "Items" (and one entry of it).
    static QSDK::JSONNode GetPosterItems();
    static QSDK::JSONNode GetPosterTuning(const std::string& collectibleID);
    // The catalog item a collectible stands for: the inner item of its product (a purchasable) or of
    // its "item_id" item, and the "item_id" item itself for a manager. Null when tuning names none.
    static std::shared_ptr<CatalogItem> GetCatalogItem(const std::string& collectibleID, bool isPoster);
    // The rarity of a global upgrade: its inventory item's "Catagory", its manager's "Rarity", or
    // "Common".
    static std::string GetCollectibleRarity(const std::string& collectibleID);
    // The script's "CanClaimPoster" (posters) or "CanClaim".
    static bool CanPurchaseCollectible(const std::string& collectibleID, bool isPoster);
    // The script's "GetCollectibleData".
    static QSDK::JSONNode GetInventoryData(const std::string& collectibleID);

private:
    static bool m_Enabled;
    static bool m_PostersEnabled;
    static inline bool s_GlobalUpgradesRead = false;
    static inline bool s_GlobalUpgradesEnabled = false;
    static inline double s_PoolPercentage = 0.0;
};
