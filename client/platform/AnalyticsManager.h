#pragma once

// AnalyticsManager: the one service through which the game reports what the player does. Features
// call the reporting method of their action right after its command has been answered:
//
//   AnalyticsManager::OnAdvertisementLoading("offline_earnings", 8);
//   AnalyticsManager::PurchaseHourlyCash(amount, cost, answer.Get("PiggyBankData"));
//
// Each method builds its native event(s) for the analytics library (directly, or through the
// analytics sink Analytics for the events whose shape the library's typed factories fix), records
// each once, then logs its hosted event only while the hosted analytics service is ready (a report
// made while it is not is dropped, never queued or replayed), and writes its debug line
// ("!!!! Analytic Event- ..."). With no sink, the sink's events are skipped and the rest is still
// sent. Reporting never changes game state.
//
// The methods that only map their arguments onto events are rows of one table per area (see
// AnalyticsEventShape): AnalyticsAdsEvents.cpp, AnalyticsSpendingEvents.cpp,
// AnalyticsPurchaseEvents.cpp, AnalyticsProgressEvents.cpp, AnalyticsLiveEvents.cpp and
// AnalyticsChallengeEvents.cpp; code is written only where a method computes something.
//
// A Vantor singleton: found or made on first use (the boot flow's Initialize, or the first report)
// and kept across scenes. Its object also carries the sink, which it makes beside itself; SetSink
// replaces or removes it. Main thread only.

#include "core/EventManager.h"
#include "core/Guid.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsEventShape.h"
#include "qsdk/JSONNode.h"
#include "vantor/Singleton.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CatalogItem;
class Cost;
namespace GameEvents
{
struct ColdBootCompleteEvent;
struct UpdateStationEvent;
} // namespace GameEvents

class AnalyticsManager final : public Vantor::Singleton<AnalyticsManager>
{
public:
    using TransactionData = Analytics::TransactionData;
    using PiggyBank = AnalyticsEventShape::PiggyBank;
    // Ordered named counts (a stats screen's values, a snapshot's counters).
    using NamedCounts = std::vector<std::pair<std::string, std::int32_t>>;

    static constexpr const char* GET_CROSS_PROMOTION_CONFIGURATION = "GetCrossPromotionConfiguration";
    static constexpr const char* CrossPromotionInterstitialShownName = "CrossPromotionInterstitialShown";
    static constexpr const char* CrossPromotionInterstitialConvertedName =
        "CrossPromotionInterstitialConverted";
    static constexpr const char* CrossPromotionSideButtonShownName = "CrossPromotionSideButtonShown";
    static constexpr const char* CrossPromotionSideButtonConvertedName = "CrossPromotionSideButtonConverted";
    static constexpr const char* CrossPromotionTheatreScreenShownName = "CrossPromotionTheatreScreenShown";
    static constexpr const char* CrossPromotionTheatreScreenConvertedName =
        "CrossPromotionTheatreScreenConverted";
    // Every debug line of the catalogue starts so (a few lines spell the hyphen differently).
    static constexpr const char* LOG_PREFIX = "!!!! Analytic Event- ";

    // The step times of one boot: milliseconds (32 bits) of unscaled time since its first step.
    class BootflowMeasurer
    {
    public:
        BootflowMeasurer(std::string bootType, std::string bootReason);

        // Appends the step with the milliseconds since the first step (0 for the first).
        void Add(const std::string& step);
        // Sends "BootflowTiming" (instance the boot type, "Reason", one integer per step) and, when
        // the hosted service is ready, the hosted "BootflowTiming" with one integer per step. Nothing
        // without steps.
        void Record() const;

        const std::string& BootType() const { return m_Type; }
        const std::string& BootReason() const { return m_Reason; }
        const std::vector<std::string>& StepNames() const { return m_Parameters; }
        const std::vector<std::int32_t>& StepTimes() const { return m_Times; }

    private:
        std::string m_Type;
        std::string m_Reason;
        std::vector<std::string> m_Parameters;
        std::vector<std::int32_t> m_Times;
        float m_StartTime = -1.0f;
    };

    // An ad mediation SDK's record of one paid impression.
    struct ImpressionData
    {
        std::string AdUnit;
        std::string AdNetwork;
        std::string InstanceName;
        std::string InstanceId;
        std::string Country;
        std::string Placement;
        std::optional<double> Revenue;
        std::string Precision;
        std::string AbGroup;
        std::string SegmentName;
        std::optional<double> LifetimeRevenue;
        std::string AuctionId;

        // The record's own text form, for the log.
        std::string ToString() const;
    };

    // ---- the manager's own operations --------------------------------------------------------------

    // The boot flow's step, at every boot: starts the sink (when there is one) and reports the
    // installation's country.
    static void Initialize();
    static Guid AdOpportunityId();
    static void AdOpportunityId(const Guid& id);
    // The sink the sink-routed events go through; null while there is none.
    static Analytics* Sink();
    // Replaces the sink (null: none, so that every sink-routed event is skipped).
    static void SetSink(Analytics* sink);
    // Whether the hosted analytics service has finished starting successfully.
    static bool HostedReady();

    // Appends the transaction lines that receiving the item produces. Never throws: a failure is
    // logged, reported to the backend with "CommandStrataWarning", and the lines made before it stay.
    static void BuildProductList(std::vector<TransactionData>& items, const CatalogItem& catalogItem);
    static void BuildProductList(std::vector<TransactionData>& items, const std::string& itemId);
    // Debug text of a JSON node, two spaces per level.
    static std::string JSONToString(const QSDK::JSONNode& node, int indent);
    // Piggy-bank data of an answer: present only for an array of exactly three numbers (increment,
    // current, maximum, each narrowed to 32 bits). Any other data that is there is logged once and
    // reads as none.
    static std::optional<PiggyBank> ReadPiggyBankData(const QSDK::JSONNode& piggyData);

    // Adds "Total" and records the measurer (the map loader, after the boot's first map).
    static void BootflowTiming(BootflowMeasurer& measurer);

    // ---- ads, video rewards and tracking consent ---------------------------------------------------

    static void RewardedVideoAvailability(const std::string& placement, bool available);
    static void RewardedVideoOpportunity(const std::string& placement, bool available);
    static void OnAdvertisementAttempt(const std::string& placement);
    static void OnAdvertisementLoading(const std::string& placement, int secs_waiting);
    static void OnAdvertisementLoadingFailed(const std::string& placement);
    static void OnAdvertisementLoadingCancelled(const std::string& placement, int timeLeft);
    static void RewardedVideoStart(const std::string& placement);
    static void RewardedVideoFailed(const std::string& placement);
    static void RewardedVideoComplete(const std::string& placement, const std::string& currency, int delta,
                                      int balance, bool adPass);
    static void NonCurrencyRewardedVideoComplete(const std::string& placement,
                                                 const std::string& parameterName, int value, bool adPass);
    static void VideoImpressionSuccess(const std::string& placement, const ImpressionData& impressionData);
    static void IdfaPromptPreDialogPresent();
    static void IdfaPromptPreDialogResults(bool allowed);
    static void IdfaPromptPresent();
    static void IdfaPromptResults(int status);
    static void IdfaPromptAuthorizationStatus(int status);
    // "notDetermined", "restricted", "denied", "authorized" for 0 to 3; "" otherwise.
    static std::string IdfaStatusToString(int status);

    // ---- premium and ad-token spending -------------------------------------------------------------

    static void ClaimOfflineEarnings(int duration, bool capped, int currency, int num_visitors);
    static void ClaimOfflineEarningsVideo(double multiplier, int duration, bool capped, int num_visitors);
    static void ClaimOfflineEarningsAdTokens(const std::string& placement, int delta, double multiplier,
                                             int duration, bool capped, int currency, int cost,
                                             int num_visitors);
    static void ClaimOfflineEarningsPremium(double multiplier, int duration, bool capped, int currency,
                                            int cost, int num_visitors, const QSDK::JSONNode& piggy_data);
    static void ClaimVIPEarningsAdTokens(const std::string& placement, double multiplier, int currency,
                                         int cost);
    static void ClaimVIPEarningsPremium(double multiplier, int currency, int cost,
                                        const QSDK::JSONNode& piggy_data);
    static void ClaimBusServiceAdTokens(const std::string& placement, double multiplier, int customers,
                                        int cost);
    static void ClaimBusServicePremium(double multiplier, int customers, int cost);
    static void ClaimCleaningServiceAdTokens(const std::string& placement, double multiplier, int duration,
                                             int cost);
    static void ClaimCleaningServicePremium(double multiplier, int duration, int cost);
    static void ClaimStationConstructionAdTokens(const std::string& placement, int duration, int cost);
    static void ClaimStationConstructionPremium(int duration, int cost);
    static void PurchaseCurrencyWithPremium(const std::string& h_eventName, const std::string& fb_eventName,
                                            const std::string& currency_type, std::int64_t amount,
                                            std::int64_t cost, const QSDK::JSONNode& piggy_data);
    // Cash bought for premium: the cash, the premium paid and the piggy bank's state after it.
    static void PurchaseHourlyCash(std::int64_t amount, std::int64_t cost, const QSDK::JSONNode& piggyData);
    static void PurchaseAdTokensPremium(std::int64_t amount, std::int64_t cost,
                                        const QSDK::JSONNode& piggy_data);
    static void PurchaseAssistantPremium(const std::string& assistant_id, int cost,
                                         const QSDK::JSONNode& piggy_data);

    // ---- purchases, offers and the store -----------------------------------------------------------

    // A real-money purchase granted: the product (bare or full store id), the piggy bank's premium
    // (-1 for none), the drop card's instant and per-interval premium and its interval count (-1 for
    // none) and its two flags.
    static void IAPPurchased(const std::string& productID, std::int64_t piggyCurrencyAmount,
                             int instantReward, int intervalReward, int dropCount, bool overlapping,
                             bool consecutive);
    // The more-cash popup opened with its two offers (cash and premium price of each).
    static void OnShowMoreCashScreen(std::int64_t lowOfferCash, std::int64_t lowOfferPrice,
                                     std::int64_t highOfferCash, std::int64_t highOfferPrice);
    // One of the more-cash offers bought: the just-enough one (true) or the great deal, and its costs.
    static void OnBuyMoreCash(bool justEnough, const Cost& regular, const Cost& premium);
    static void OnSAOTrigger(const std::string& name);
    // An empty event key or screen name is none.
    static void OnSAODisplay(const std::string& name, const std::string& event_key,
                             const std::string& screen_name);
    // The product is the offer's catalog product (bare id).
    static void OnSAOPurchase(const std::string& name, const std::string& productID,
                              const std::string& event_id, const std::string& screen_name,
                              const QSDK::JSONNode& piggy_data);
    static void OnDailyRewardClaimed(const std::string& rewardList, std::int64_t index,
                                     const std::string& reward);
    static void ViewDropCardScreen(int claimed, int missed, int remaining);
    static void OnClaimDailyDrop(int active_day, int interval_reward);
    static void OnPiggyBankUnlocked(int maxSize, int curProgress);
    static void OnOpenStore();
    static void TapjoyOfferwallRewardsClaimed(const std::string& currencyType, int currencyAmount);
    static void FranchiseCollected(const std::string& mapId, const std::string& currency,
                                   std::int64_t amount);

    // ---- tutorials, stations, managers, maps, quests and acts --------------------------------------

    static void FTUEStart(const std::string& label);
    static void FTUEStep(int stepIndex, const std::string& tutorialName, const std::string& stepName,
                         const std::string& label);
    static void FTUEComplete(const std::string& label);
    // Listener of every station's purchase and upgrade (subscribed at the cold boot).
    void OnUpdateStation(const GameEvents::UpdateStationEvent& updateStationEvent, Engine::Object* target);
    static void OnManagerAssigned(const std::string& stationID, int stationIndex,
                                  const std::string& managerID, const std::string& pref, int prefsMatched,
                                  bool auto_assigned);
    static void OnManagerUnAssigned(const std::string& stationID, int stationIndex,
                                    const std::string& managerID);
    static void OnManagerHired(bool premium, const QSDK::JSONNode& rewardData, const Cost& cost,
                               const QSDK::JSONNode& piggy_data);
    static void OnBoostPurchased(bool premium, const std::string& box_id, const QSDK::JSONNode& rewardData,
                                 const Cost& cost);
    static void OnPromoteManager(const std::string& managerID);
    static void OnManagerBoost(const std::string& stationID, int stationIndex, const std::string& managerID,
                               const std::string& boost_type);
    static void MapUnlocked(const std::string& map);
    static void OnSwitchMap(const std::string& mapFrom, const std::string& mapTo);
    static void OnSwitchToEventMap(const std::string& mapFrom, const std::string& eventMapID);
    // An empty quest id is none (the optional active quests are reported); an empty act id is none.
    static void OnQuestStarted(const std::string& quest_id, const std::string& act_id);
    static void OnGoToQuest(const std::string& quest_id);
    static void OnQuestClaim(const std::string& questId, const QSDK::JSONNode& rewards,
                             const QSDK::JSONNode& piggy_data, bool isOptional, const std::string& act_id);
    // Answers the "GetActiveActs" array it reported from.
    static QSDK::JSONNode OnActStarted(int numActs);
    static void OnActClaim(const std::string& actId, const QSDK::JSONNode& rewards,
                           const QSDK::JSONNode& piggy_data, bool isOptional);
    static void OnActScreenVisible(const std::string& active_act,
                                   const std::vector<std::string>& completedGoals,
                                   const std::vector<std::string>& incompleteGoals);

    // ---- live events, collectibles and global upgrades ---------------------------------------------

    static void OnEventJoined(const std::string& event_id, const QSDK::JSONNode& event_milestones);
    static void OnEventMilestoneCompleted(const std::string& event_id, int index, const std::string& itemType,
                                          const std::vector<std::string>& items,
                                          const QSDK::JSONNode& collectible_data);
    static void OnEventCountDown(const std::string& event_id, int time_left);
    static void OnEventBoostOpened(const std::string& event_id);
    static void OnPurchaseEventBoostBox(bool premium, const std::string& box_id,
                                        const QSDK::JSONNode& rewardData, const Cost& cost,
                                        const QSDK::JSONNode& piggy_data);
    // The product is the boost's catalog product (bare id).
    static void OnPurchaseEventBoost(const std::string& name, const std::string& productID,
                                     const QSDK::JSONNode& piggy_data);
    static void OnActivateEventBoost(const std::string& boost_id, int boost_count);
    static void LeaderboardRanking(const std::string& eventID, const std::string& leaderboardID, int rank,
                                   const QSDK::JSONNode& leaderboardRewards);
    static void OnGlobalUpgradesOpen();
    static void OnGlobalUpgradeDetailViewed(const std::string& collectible_id, const std::string& type,
                                            int level);
    static void PurchaseGlobalUpgrade(const std::string& collectible_id, const std::string& type,
                                      const Cost& cost, const QSDK::JSONNode& piggy_data);
    // An empty reward is none.
    static void PosterLeveledUp(const std::string& poster_id, int new_level, int max_level, int delta,
                                const std::string& global_upgrade_reward, int gu_balance);
    static void OnPurchasedPosterGacha(const std::string& box_id, const QSDK::JSONNode& rewardData,
                                       const Cost& cost);

    // ---- challenges, prompts, views, cross promotion and start-up reports --------------------------

    static void ChallengeAttemptEvent(const std::string& challenge_id, const std::string& map_id);
    static void ChallengeGoalCompleteEvent(const std::string& challenge_map_id,
                                           const QSDK::JSONNode& ret_data);
    // A null or invalid rewards node is none.
    static void ChallengeCompletedEvent(const QSDK::JSONNode& analytics_data, const QSDK::JSONNode& rewards);
    // A null or invalid analytics node is read from "GetCancelDataForAnalytics".
    static void ChallengeCancelledEvent(const std::string& challenge_map_id,
                                        const QSDK::JSONNode& analytics_data);
    static void EnableNotifications(bool on);
    static void UserLikeGame(bool yes);
    static void OnRatingsPrompt(bool rateButtonTapped);
    static void OnGameStatsView(const std::string& map_id, const NamedCounts& stats);
    static void OnViewInbox(int read, int unread);
    static void OnServerErrorShown(const std::string& errorMessage);
    static void CrossPromotionInterstitialShown(const std::string& type_id);
    static void CrossPromotionInterstitialConverted(const std::string& type_id);
    static void CrossPromotionSideButtonShown(const std::string& type_id);
    static void CrossPromotionSideButtonConverted(const std::string& type_id);
    static void CrossPromotionTheatreScreenShown(const std::string& type_id);
    static void CrossPromotionTheatreScreenConverted(const std::string& type_id);
    static void CrossPromotionEvent(const std::string& eventID, const std::string& configuration);
    static void SendSnapshot(const NamedCounts& parameters);
    static void RecordUserInstallCountry();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The instance, found or made (null once the application quits).
    static AnalyticsManager* Manager();
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& event, Engine::Object* target);
    void RemoveHandles();

    Engine::WeakRef<Analytics> m_CorvidAnalytics;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    Guid m_AdOpportunityId;
};
