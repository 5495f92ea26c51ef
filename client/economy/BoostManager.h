#pragma once

// BoostManager: production boosts and the video multiplier. The script keeps the boosts, their times and
// their effect on the production rate; this service keeps a view of them (read whole from
// "GetTeamDocBoostData"), activates, replaces and buys boosts through script commands, ends elapsed
// boosts and the multiplier's window on server time every frame, and tells the game on the event bus.
//
//   BoostManager::ActivateBoost("earnings_2x", [] { BoostManager::ReplaceBoost("earnings_2x", 0); });
//   for (const auto& boost : BoostManager::ActiveProdBoosts()) ...   // no refresh: safe every frame
//   float mult = BoostManager::GetRemainingVidMultBoostMult();        // 1 when no window runs
//
// The state is class-wide (one copy per process). The per-frame work runs on the service object, which
// Initialize makes on a persistent object when none exists; AdvanceFrame is the same work for tests.
// Events raised on "": CurrencyRateUpdated (after every re-read of the lists or the window), then
// ActiveBoostRefreshEvent (the running set or the window changed), ReplaceBoostConfirmEvent (the limit
// is reached), ProdBoostActivatedEvent, BoostPurchasedEvent, AdPassTokenUpdated.

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/ServerTimer.h"
#include "core/Singleton.h"
#include "economy/BoostInfo.h"
#include "economy/ProductionBoost.h"
#include "qsdk/JSONNode.h"

#include "Engine/Coroutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SpriteAssetLookup;

class BoostManager final : public Singleton<BoostManager>
{
public:
    // The video multiplier's boost id, ad placement and analytics placement.
    static constexpr const char* VID_MULT_BOOST_KEY = "vid_mult";
    static constexpr const char* VIDEO_BOOST_ID = VID_MULT_BOOST_KEY;
    static constexpr const char* EARNINGS_BOOSTS = "EarningsBoosts";
    static constexpr const char* SPEED_UP_BOOSTS = "SpeedUpBoosts";
    // The voucher of a claim without a video: one unit of this currency.
    static constexpr const char* VID_MULT_VIDEO_REWARD = "VidMultVideoReward";
    static constexpr const char* CONN_CHECK = "CONN_CHECK";
    // Script functions.
    static constexpr const char* GET_TEAM_DOC_BOOST_DATA = "GetTeamDocBoostData";
    static constexpr const char* COMMAND_ACTIVATE_BOOST = "CommandActivateBoost";
    static constexpr const char* COMMAND_REPLACE_BOOST = "CommandReplaceBoost";
    static constexpr const char* COMMAND_PURCHASE_PRODUCT = "CommandPurchaseProduct";
    static constexpr const char* GET_VID_MULT_DATA = "GetVidMultData";
    static constexpr const char* COMMAND_ADD_VID_MULT = "CommandAddVidMult";
    // The limit used when tuning "game" lacks "num_simultaneous_boosts" (or holds no whole number).
    static constexpr int DEFAULT_SIMULTANEOUS_BOOSTS = 1;

    using BoostList = std::vector<std::shared_ptr<ProductionBoost>>;

    // The running video multiplier: its window on server time and its multiplier.
    class VidMultBoost
    {
    public:
        VidMultBoost(std::string _id, int64_t _startTime, int64_t _endTime, int64_t _time, float _multiplier);

        const std::string& id() const { return m_id; }
        int64_t startTime() const { return m_startTime; }
        int64_t endTime() const { return m_endTime; }
        // "Delta" of the script's answer.
        int64_t time() const { return m_time; }
        float mult() const { return m_mult; }
        const ServerTimer& timer() const { return m_timer; }

    private:
        std::string m_id;
        int64_t m_startTime = 0;
        int64_t m_endTime = 0;
        int64_t m_time = 0;
        float m_mult = 1.0f;
        ServerTimer m_timer;
    };

    // ---- start-up -------------------------------------------------------------------------------
    // At boot and after every map switch: empties the lists, drops and re-reads the video multiplier's
    // window, refreshes, reads "AdPassTokensActive" and the boost section of the map, subscribes once.
    static void Initialize();
    // When asset bundles are on: waits one frame, then loads the icon lookup.
    static Engine::Coroutine LoadAssets();
    // The sprite lookup of the boost icons (tests and scenes set it).
    static void SetCatalogAssetLookup(SpriteAssetLookup* lookup);
    // The tuning section of the current map's boosts: "EarningsBoosts" or the event's "event_boost_type".
    static const std::string& ProdBoostType() { return s_ProdBoostType; }
    static bool AdPassTokensActive() { return s_AdPassTokensEnabled; }

    // ---- production boosts ----------------------------------------------------------------------
    // Rebuilds both lists from "GetTeamDocBoostData", then re-reads the rate and raises
    // CurrencyRateUpdated. A bad entry is logged naming it and left out.
    static void RefreshProdBoosts();
    // One record from a node of the answer; none (logged) when the node is not a valid boost.
    // `inventoryId` is the boost id of an owned unit ("" for a running boost).
    static std::shared_ptr<ProductionBoost> CreateBoostData(const QSDK::JSONNode& node,
                                                            const std::string& inventoryId);
    // The lists themselves, after a refresh.
    static const BoostList& GetActiveProdBoosts();
    static const BoostList& GetInventoryProdBoosts();
    // The running list as last read (no refresh).
    static std::span<const std::shared_ptr<ProductionBoost>> ActiveProdBoosts() { return s_ActiveProdBoosts; }
    static std::span<const std::shared_ptr<ProductionBoost>> InventoryProdBoosts()
    {
        return s_AvailableProdBoosts;
    }
    // Owned units of the id, plus (countActive) running ones whose timer has not elapsed.
    static int GetBoostCount(const std::string& boostID, bool countActive, bool refreshBoosts);
    static int GetActiveProdBoostCountWithTime();
    static bool IsProdBoostActive();
    static int GetActiveProdBoostCount();
    // Seconds left on the running boost at a position of the list as last read (0 outside it).
    static double GetProdBoostRemaining(int index);
    // Its multiplier; 1 once elapsed or outside the list.
    static float GetActiveProdBoostMult(int index);
    static float GetAllRemainingProdBoostTime();
    // The sum of the running multipliers not elapsed, at least 1.
    static float GetAllRemainingProdBoostMult();
    static void ClearProdBoosts();
    // "game"."num_simultaneous_boosts"; missing or not a whole number of at least 0: logged, 1 used.
    static int SimultaneousBoostLimit();
    // Activation within the limit: at the limit raises ReplaceBoostConfirmEvent(onReplaceSelected) and
    // sends nothing; otherwise "CommandActivateBoost". A second activation of the same id before the
    // lists are read again is ignored (logged), so a double tap sends one command.
    static void ActivateBoost(const std::string& boost_id, std::function<void()> onReplaceSelected);
    // "CommandReplaceBoost"(boost_id, active_index); no limit check. A position outside the running list
    // is refused with a log line.
    static void ReplaceBoost(const std::string& boost_id, int active_index);
    // Buys one unit of the boost (product id = boost id). A second buy while one is under way, or of a
    // boost bought since the lists were last read, is ignored (logged), so a double tap buys one unit.
    static void OnBuyBoost(const std::string& boostID);
    // As OnBuyBoost; `onDone` learns whether a unit was bought (false also when the buy is ignored).
    static void OnBuyBoost(const std::string& boostID, std::function<void(bool)> onDone);
    // Announces a successful purchase (BoostPurchasedEvent); a failed one changes and announces nothing.
    static void OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt);
    static QSDK::JSONNode PurchaseBoost(const std::string& product_id);
    // Whether a purchase is under way (announced once it answers).
    static bool IsPurchasePending() { return s_PurchaseItem.has_value(); }
    // Display record from tuning "boosts".<section>.<boostID> ([multiplier, minutes, icon key]); an empty
    // section means ProdBoostType. A missing or malformed entry is logged and shows "0x" and "0".
    static BoostInfo GetBoostInfo(const std::string& boostID, const std::string& _type);
    // "1 hours 30 mins", "59 secs"; 0 or less gives the number.
    static std::string FormatTime_HoursMinsSecs(int time);
    // The script's report that a boost changed: any id but "vid_mult" marks the lists for the next frame.
    static void OnBoostAction(const std::string& boost_id);
    static void OnBoostActivated(const std::string& boost_id);
    static bool NeedsRefresh() { return s_ProdBoostsNeedRefresh; }
    static void ClearRefresh() { s_ProdBoostsNeedRefresh = false; }

    // ---- the video multiplier -------------------------------------------------------------------
    // A claim, paid the first way that applies: the "Ad_Pass" assistant (outright or limited) or a
    // voucher -> free claim; ad tokens (when "AdPassTokensActive") -> token claim; else the connection
    // check ("GetStrataStatus" behind the loading popup's "CONN_CHECK"), a rewarded video of "vid_mult",
    // then the claim. No connection shows the "BadConnection" server error. A claim under way ignores
    // further requests.
    static void OnWatchAd();
    // "CommandAddVidMult"(use tokens, increment), then the window is read again.
    static void OnClaimVidBoost(bool use_tokens);
    // The connection check's answer (s: 0 when the backend cannot be reached).
    static void OnCallComplete(int64_t s, const QSDK::JSONNode& responseParam, const std::string& errorId);
    static void OnAdComplete(const std::string& placement);
    // Re-reads "GetVidMultData"; an answer without "Delta" changes nothing. Otherwise replaces the record,
    // re-reads the rate (CurrencyRateUpdated), raises ActiveBoostRefreshEvent.
    static void AddTime_VidMultBoost(bool sendAnalytics, int timeIncrement);
    static void ClearVidMultBoosts();
    static void AdvanceVidMultBoost();
    // Seconds to ask for at the next claim, from "MarketingBoostData"'s bands of time left; 0 asks the
    // script for its standard time.
    static int GetVidMultTimeIncrementFromInterval();
    // The running window's timer; null when none or elapsed.
    static const ITimer* GetVidMultBoostTimer();
    static float GetRemainingVidMultBoostTime();
    static std::string GetRemainingVidMultBoostTimeString();
    // At least 1; 1 when no window runs or it has elapsed.
    static float GetRemainingVidMultBoostMult();
    // "CommandAddVidMult" without arguments, then the window re-read without a report.
    static void WatchVideoForVidMult();
    static const std::optional<VidMultBoost>& ActiveVidMultBoost() { return s_ActiveVidMultBoost; }
    // Whether a claim is waiting for its connection check or video.
    static bool IsVidMultClaimPending() { return s_VidMultClaimPending; }

    // ---- per frame ------------------------------------------------------------------------------
    // The multiplier's end check, the boosts' end check, then the refresh the script asked for.
    static void AdvanceFrame();
    // Drops running boosts whose end time lies before now: CurrencyRateUpdated, then
    // ActiveBoostRefreshEvent, once; no command is sent.
    static void AdvanceProductionBoost();

    // Forgets all class-wide state (a new test runtime, as a new process would).
    static void ResetForTests();

protected:
    void OnAwake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void AddListener();
    static void CleanHandles();
    static void ReadProdBoostType();

    static inline BoostList s_ActiveProdBoosts;
    static inline BoostList s_AvailableProdBoosts;
    static inline BoostList s_ExpiredProductionBoosts;
    static inline bool s_ProdBoostsNeedRefresh = false;
    static inline std::optional<std::string> s_PurchaseItem;
    static inline std::vector<std::string> s_PendingActivations;
    static inline std::vector<std::string> s_PendingPurchases;
    static inline std::string s_ProdBoostType = EARNINGS_BOOSTS;
    static inline SpriteAssetLookup* s_CatalogAssetLookup = nullptr;
    static inline std::optional<VidMultBoost> s_ActiveVidMultBoost;
    static inline bool s_AdPassPurchased = false;
    static inline bool s_AdPassLimitedPurchased = false;
    static inline bool s_AdPassTokensEnabled = true;
    static inline bool s_VidMultClaimPending = false;
    static inline std::vector<EventManager::EventListenerHandle> s_Handles;
};
