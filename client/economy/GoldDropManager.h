#pragma once

// GoldDropManager: the client's view of the drop cards the player owns and can buy, class-wide. The
// cards live in the script; nothing is cached here but the feature flag, so every question asks the
// script again (a state costs two or three calls, a timer or due text one or two).
//
//   for (const std::string& id : GoldDropManager::GetActiveGoldIdsInOrder())
//       if (GoldDropManager::GetGoldDropIntervalState(id, GoldDropManager::GetGoldDropCurrentIntervalIdx(id))
//       ==
//           GoldDropManager::GD_Interval_State::Ready) ...

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CatalogProduct;
class ServerTimer;

class GoldDropManager
{
public:
    GoldDropManager() = delete;

    enum class GD_Interval_State
    {
        Pending = 0,
        Ready = 1,
        Claimed = 2,
        Missed = 3,
    };

    // Keys of a card record ("get_active_gold_drops" answers {unique id: record}).
    static constexpr const char* DROP_ID = "DropId";
    static constexpr const char* INTERVAL = "Interval";
    static constexpr const char* REMAINING = "Remaining";
    static constexpr const char* LAST_CLAIM = "LastClaim";
    static constexpr const char* CLAIMED = "Claimed";
    static constexpr const char* START_DATE = "StartDate";

    static constexpr const char* GET_ACTIVE_GOLD_DROPS = "get_active_gold_drops";
    static constexpr const char* GET_AVAILABLE_GOLD_DROPS = "get_available_gold_drops";
    static constexpr const char* GET_CURRENT_GOLD_DROP_INTERVAL = "get_current_gold_drop_interval";
    static constexpr const char* COMMAND_FINALIZE_GOLD_DROP = "CommandFinalizeGoldDrop";

    // IsEnabled = tuning "game" -> "DropCardActive" (false when missing). Run at boot and after every
    // map switch.
    static void Initialize();
    static bool IsEnabled() { return s_IsEnabled; }

    // The product ids of the cards on sale now, in the script's order.
    static std::vector<std::string> GetAvailabelGoldIDs();
    // The owned cards, {unique id: record}; an answer that is no object reads as no cards (logged).
    static QSDK::JSONNode GetActiveGoldDrops();
    // The unique ids of the owned cards in the script's order.
    static std::vector<std::string> GetActiveGoldIds();
    // One unique id per "DropId", in the order each "DropId" is first met: the first card of a drop id,
    // replaced by a later one only when that one has strictly fewer claims.
    static std::vector<std::string> GetUniqueActiveGoldIDs();
    // Every unique id, most "Remaining" first; equal counts keep the script's order.
    static std::vector<std::string> GetActiveGoldIdsInOrder();
    static QSDK::JSONNode GetGoldDropData(const std::string& unique_id);
    // Tuning "catalog" -> "Items" -> base_id.
    static QSDK::JSONNode GetGoldDropTuning(const std::string& base_id);
    static std::shared_ptr<CatalogProduct> GetGoldDropProduct(const std::string& unique_id);
    static int GetGoldDropCurrentIntervalIdx(const std::string& unique_id);
    static GD_Interval_State GetGoldDropIntervalState(const std::string& unique_id, int interval_idx);
    // Seconds until the interval falls due (negative once due); -1 for an interval of a card without a
    // fixed calendar that is not its next grant.
    static int64_t GetGoldDropIdxTimeRemaining(const std::string& unique_id, int interval_idx);
    // A countdown from now to the interval's due moment; none when the interval has no due time.
    static std::unique_ptr<ServerTimer> CreateDropTimer(const std::string& unique_id, int interval_idx);
    // The remaining time as the screens write it; "" once due or without a due time.
    static std::string GetGoldDropIdxTime(const std::string& unique_id, int interval_idx);
    // Asks the script to retire the card once it can grant nothing more.
    static void TryFinalizeGoldDrop(const std::string& unique_id);

private:
    // The card's record and its tuning, read together (one script call).
    struct Card
    {
        QSDK::JSONNode m_Record;
        QSDK::JSONNode m_Tuning;
    };
    static Card ReadCard(const std::string& unique_id);
    // The due moment of the interval; false when it has none.
    static bool DueTime(const Card& card, int interval_idx, int64_t& due);

    static inline bool s_IsEnabled = false;
};
