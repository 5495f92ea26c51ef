#pragma once

// AnalyticsReadings: everything the event catalogue reads from the rest of the game, in one place:
// balances, the catalog's records, the current map's stations and managers, boosts, collectibles,
// live events, the quest and act records, the active screen and the script calls the reports make.
// Each reading says whose record it stands for; where that feature's record is not in the game yet,
// the reading asks the script or tuning the way that feature does, so the reports are right today
// and the reading moves onto the feature's own call when the feature lands.
//
//   std::int32_t gems = AnalyticsReadings::Balance32("Premium");
//   AnalyticsReadings::CatalogItemView item = AnalyticsReadings::ReadItem(*Catalog::GetItem("gems_80"));
//
// Nothing here changes game state. Main thread only.

#include "core/Cost.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CatalogItem;

class AnalyticsReadings
{
public:
    // A catalog item as the transaction-list builder reads it.
    struct CatalogItemView
    {
        std::string ItemID;
        std::string Type;
        // The item's own inner id (the boost id of boost and station items).
        std::string BoostItemID;
        // The array form of "Items"; none without one.
        std::optional<std::vector<std::string>> Items;
        // The object form of "Items", in tuning order; none without one.
        std::optional<std::vector<std::pair<std::string, std::int64_t>>> Amounts;
    };

    // A catalog product as the purchase reports read it.
    struct CatalogProductView
    {
        bool Exists = false;
        std::string ItemID;
        // The cost that applies now (the first rung of a price ladder).
        Cost CurrentCost{QSDK::JSONNode()};
        // "Cost"."USD" in dollars; 0 without it.
        double USDPrice = 0.0;
        std::int64_t Duration = 0;
        bool IsIAP() const { return CurrentCost.IsIAP(); }
    };

    // The goals features' records of quests and acts: the optional flag of an active record, none
    // without a record. Until those features keep records the readers answer none; they set their
    // reader when they land (tests set fixtures).
    using OptionalFlagReader = std::function<std::optional<bool>(const std::string& id)>;

    AnalyticsReadings() = delete;

    // ---- balances --------------------------------------------------------------------------------
    static double CurrencyAmount(const std::string& currency);
    // Converted toward zero, saturated at the 32-bit (64-bit) range.
    static std::int32_t Balance32(const std::string& currency);
    static std::int64_t Balance64(const std::string& currency);
    static std::int32_t Saturate32(double value);
    static std::int64_t Saturate64(double value);
    // The low 32 bits, as the library's 32-bit parameters take a 64-bit count.
    static std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(value); }

    // ---- catalog ---------------------------------------------------------------------------------
    static CatalogItemView ReadItem(const CatalogItem& item);
    // Whether tuning "catalog"."Items" holds the id.
    static bool CatalogHasItem(const std::string& itemId);
    // Tuning "catalog"."Items".<id>."Type", "" without it.
    static std::string CatalogItemType(const std::string& itemId);
    // Tuning "catalog"."Products".<bare id> (the full store id is accepted too).
    static CatalogProductView ReadProduct(const std::string& productId);
    // The store's id of a product: the app's identifier, ".", the bare id.
    static std::string FullStoreID(const std::string& productId);
    static std::string BareProductID(const std::string& productId);

    // ---- the builder's balances ------------------------------------------------------------------
    // The piggy bank's "Currency" (PiggyBankManager::GetBankTuning), "" without one.
    static std::string BankCurrency(const std::string& bankId);
    // BoostManager's count of the id: owned units plus running ones ("GetTeamDocBoostData").
    static std::int32_t BoostCount(const std::string& boostId);
    // CollectiblesManager's type of a collectible ("GetCollectibleType"): "posters", "global_upgrades".
    static std::string CollectibleType(const std::string& collectibleId);
    // Tuning "collectibles"."global_upgrades"."Items".<id>."catagory".
    static std::string GlobalUpgradeCategory(const std::string& collectibleId);
    static std::int64_t InventoryQuantity(const std::string& inventoryId);
    // The current map's manager of that id: its duplicate count; none when the map has no such manager.
    static std::optional<std::int32_t> ManagerDupeCount(const std::string& managerId);
    // The current map's station of that id: its count; none when the map has no such station.
    static std::optional<std::int32_t> StationCount(const std::string& stationId);

    // ---- maps, screens, live events --------------------------------------------------------------
    // The current map record's tuning id ("" before the first map).
    static std::string CurrentMapTuningID();
    static std::string CurrentMapDataID();
    // The script's "GetActiveMapDataKey" and "GetActiveMapTuningKey".
    static std::string ScriptMapDataKey();
    static std::string ScriptMapTuningKey();
    // The name of the active screen, "" without one.
    static std::string ActiveScreenName();
    static std::string EventType(const std::string& eventKey);
    // The key of the map being played (EventsManager's active map data key).
    static std::string ActiveEventKey();
    // Whether the map being played is a live event's ("IsActiveMapInEvent").
    static bool IsInEvents();
    // EventsManager's milestone count of the event ("get_num_milestones" of the events manager).
    static std::int32_t NumMilestones(const std::string& eventKey);

    // ---- goals -----------------------------------------------------------------------------------
    static std::optional<bool> QuestOptional(const std::string& questId);
    static std::optional<bool> ActOptional(const std::string& actId);
    static void SetQuestReader(OptionalFlagReader reader);
    static void SetActReader(OptionalFlagReader reader);
    // [done, total] of the current map ("GetQuestProgress", "GetActsProgress"), narrowed to 32 bits.
    static std::pair<std::int32_t, std::int32_t> QuestTally();
    static std::pair<std::int32_t, std::int32_t> ActTally();

    // ---- script calls ----------------------------------------------------------------------------
    // The answer of a script function as a node (null when it answers none).
    static QSDK::JSONNode CallForNode(const std::string& function,
                                      const std::vector<std::string>& arguments = {});
    static std::string CallForText(const std::string& function,
                                   const std::vector<std::string>& arguments = {});
    static std::int64_t CallForInteger(const std::string& function,
                                       const std::vector<std::string>& arguments = {});
    // Tells the backend a problem of the reporting ("CommandStrataWarning"(where, text)).
    static void Warn(const std::string& where, const std::string& text);

    // Whole seconds of real time since the application started.
    static std::int32_t PlayTimeSeconds();
};
