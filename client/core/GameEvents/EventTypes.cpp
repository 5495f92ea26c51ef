/*
 * Binds the event record types to text names, one EventManager::RegisterEventType call per type,
 * each name being "GameEvents." followed by the type's own name. The event headers are gathered
 * here because every call takes a concrete record type as its template argument. Control runs
 * straight down the list, without branches or a result, and nothing is stored in this code itself.
 * The compiler checks the type argument but not the string, so the two have to be kept in step by
 * hand.
 */
#include "core/GameEvents/EventTypes.h"

#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CameraEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "core/GameEvents/UIEvents.h"

namespace GameEvents
{
// To add a record, include its header above and add one line here. Change both halves of a copied
// line: BoostPurchasedEvent paired with "GameEvents.BootFlowStartEvent" would still compile.
// Entries are sorted by name without regard to case, apart from ServiceBookedEvent, which helps in
// spotting a missing or doubled one.
void RegisterEventTypes()
{
    EventManager::RegisterEventType<ActCompletedEvent>("GameEvents.ActCompletedEvent");
    EventManager::RegisterEventType<ActCompletePresentationEndedEvent>(
        "GameEvents.ActCompletePresentationEndedEvent");
    EventManager::RegisterEventType<ActCompletePresentationEvent>("GameEvents.ActCompletePresentationEvent");
    EventManager::RegisterEventType<ActDataChangedEvent>("GameEvents.ActDataChangedEvent");
    // This record adds no fields, so a listener learns only that something changed and has to read
    // the current boosts elsewhere.
    EventManager::RegisterEventType<ActiveBoostRefreshEvent>("GameEvents.ActiveBoostRefreshEvent");
    EventManager::RegisterEventType<ActsRefreshedEvent>("GameEvents.ActsRefreshedEvent");
    EventManager::RegisterEventType<ActStartedCancelPresentationEvent>(
        "GameEvents.ActStartedCancelPresentationEvent");
    EventManager::RegisterEventType<ActStartedViewPresentationEvent>(
        "GameEvents.ActStartedViewPresentationEvent");
    EventManager::RegisterEventType<ActToggledEvent>("GameEvents.ActToggledEvent");
    // AdPassTokenUpdated(5) sets m_Value to 5 and leaves m_Diff at 0 and both strings empty. A
    // listener that needs the change must remember the previous balance itself.
    EventManager::RegisterEventType<AdPassTokenUpdated>("GameEvents.AdPassTokenUpdated");
    // A default-built record says focus was lost, 0 seconds after the last change. A raiser
    // reporting a gain has to pass or set true.
    EventManager::RegisterEventType<ApplicationFocused>("GameEvents.ApplicationFocused");
    // The flag runs the other way from ApplicationFocused: true here means the game stopped, while
    // true there means it came to the front. Code that handles both must not treat the two flags
    // alike.
    EventManager::RegisterEventType<ApplicationPaused>("GameEvents.ApplicationPaused");
    // This type and the next differ by a single letter and both are empty records, so raising the
    // wrong one compiles without complaint.
    EventManager::RegisterEventType<AssistantPurchasedEvent>("GameEvents.AssistantPurchasedEvent");
    EventManager::RegisterEventType<AssistantPurchaseEvent>("GameEvents.AssistantPurchaseEvent");
    // Carries the boost's id, as ProdBoostActivatedEvent does, but the two are separate types:
    // buying and activating are told apart by type, not by a field.
    EventManager::RegisterEventType<BoostPurchasedEvent>("GameEvents.BoostPurchasedEvent");
    EventManager::RegisterEventType<BootFlowStartEvent>("GameEvents.BootFlowStartEvent");
    EventManager::RegisterEventType<BusServiceAvailableEvent>("GameEvents.BusServiceAvailableEvent");
    EventManager::RegisterEventType<BusServiceClaimedEvent>("GameEvents.BusServiceClaimedEvent");
    EventManager::RegisterEventType<CacheCrossPromoAd>("GameEvents.CacheCrossPromoAd");
    EventManager::RegisterEventType<ChallengeActionTakenEvent>("GameEvents.ChallengeActionTakenEvent");
    EventManager::RegisterEventType<ChallengeClaimedEvent>("GameEvents.ChallengeClaimedEvent");
    EventManager::RegisterEventType<ChallengeRewardPresentationEvent>(
        "GameEvents.ChallengeRewardPresentationEvent");
    EventManager::RegisterEventType<ChallengeToggledEvent>("GameEvents.ChallengeToggledEvent");
    EventManager::RegisterEventType<CheckForEventStarted>("GameEvents.CheckForEventStarted");
    EventManager::RegisterEventType<CheckMenuButtonsStateEvent>("GameEvents.CheckMenuButtonsStateEvent");
    EventManager::RegisterEventType<CheckMilestoneProgressEvent>("GameEvents.CheckMilestoneProgressEvent");
    EventManager::RegisterEventType<CheckUnreadMessageEvent>("GameEvents.CheckUnreadMessageEvent");
    EventManager::RegisterEventType<CleaningServiceActiveEvent>("GameEvents.CleaningServiceActiveEvent");
    EventManager::RegisterEventType<CloseGoalsDisplay>("GameEvents.CloseGoalsDisplay");
    EventManager::RegisterEventType<CloseStoreEvent>("GameEvents.CloseStoreEvent");
    // PostColdBootCompleteEvent follows this one, so work that depends on what listeners do here
    // belongs in the later event. A warm reboot has its own type, WarmBootCompleteEvent.
    EventManager::RegisterEventType<ColdBootCompleteEvent>("GameEvents.ColdBootCompleteEvent");
    EventManager::RegisterEventType<CollapseMenuButton>("GameEvents.CollapseMenuButton");
    EventManager::RegisterEventType<CollectibleLevelChanged>("GameEvents.CollectibleLevelChanged");
    // Easily confused with the next entry: this one concerns the feature being shown and has no
    // fields, while CollectibleStatIncremented names one collectible in m_CollectibleID.
    EventManager::RegisterEventType<CollectiblesStateChanged>("GameEvents.CollectiblesStateChanged");
    EventManager::RegisterEventType<CollectibleStatIncremented>("GameEvents.CollectibleStatIncremented");
    EventManager::RegisterEventType<CommercialStatUpdated>("GameEvents.CommercialStatUpdated");
    EventManager::RegisterEventType<CommunityStatUpdated>("GameEvents.CommunityStatUpdated");
    // The spelling "Costomer" is the same in the type and in the string. Changing the string alone
    // would still compile but would break the rule that both match.
    EventManager::RegisterEventType<CostomerActionAtStation>("GameEvents.CostomerActionAtStation");
    EventManager::RegisterEventType<CrossPromotionShown>("GameEvents.CrossPromotionShown");
    EventManager::RegisterEventType<CurrencyCustomersDisableUpdates>(
        "GameEvents.CurrencyCustomersDisableUpdates");
    EventManager::RegisterEventType<CurrencyCustomersEnableUpdates>(
        "GameEvents.CurrencyCustomersEnableUpdates");
    // Disable and enable are two types rather than one type with a flag, so a raiser that pauses
    // the displays must also raise CurrencyEnableUpdates to resume them. The customer-count pair
    // above is separate.
    EventManager::RegisterEventType<CurrencyDisableUpdates>("GameEvents.CurrencyDisableUpdates");
    EventManager::RegisterEventType<CurrencyEnableUpdates>("GameEvents.CurrencyEnableUpdates");
    // The constructor works out the rate from its node: a "map" value of 12.5 gives m_Rate 12.5
    // and m_RatePerSecond "12.5", and a null node gives 0 and "0". A default-built record differs,
    // as its text is empty. m_Diff and m_RateDiff keep their defaults either way.
    EventManager::RegisterEventType<CurrencyRateUpdated>("GameEvents.CurrencyRateUpdated");
    EventManager::RegisterEventType<CurrencyUpdated>("GameEvents.CurrencyUpdated");
    EventManager::RegisterEventType<CurrencyZeroOut>("GameEvents.CurrencyZeroOut");
    EventManager::RegisterEventType<CustomerRejected>("GameEvents.CustomerRejected");
    EventManager::RegisterEventType<CustomersInStationUpdatedEvent>(
        "GameEvents.CustomersInStationUpdatedEvent");
    EventManager::RegisterEventType<CustomerSpawned>("GameEvents.CustomerSpawned");
    EventManager::RegisterEventType<CustomersServedUpdatedEvent>("GameEvents.CustomersServedUpdatedEvent");
    EventManager::RegisterEventType<DailyRewardsTimerRefreshed>("GameEvents.DailyRewardsTimerRefreshed");
    EventManager::RegisterEventType<DailyRewardsToggled>("GameEvents.DailyRewardsToggled");
    // No build switch surrounds this line, so the debug event is registered in every build that
    // runs this function.
    EventManager::RegisterEventType<DEBUG_ToggleStationCompleteFX>(
        "GameEvents.DEBUG_ToggleStationCompleteFX");
    EventManager::RegisterEventType<DisplayAdPassTokenEvent>("GameEvents.DisplayAdPassTokenEvent");
    EventManager::RegisterEventType<DisplayManagerTokenEvent>("GameEvents.DisplayManagerTokenEvent");
    // Holds its request through a shared_ptr, so a kept copy of the record also keeps the request
    // alive. A default-built record holds null, which a listener has to test for.
    EventManager::RegisterEventType<DownloadedStarted>("GameEvents.DownloadedStarted");
    EventManager::RegisterEventType<DropCardRefreshed>("GameEvents.DropCardRefreshed");
    // Left at its defaults the record has an empty card id and m_shouldExpand false, which asks
    // for a collapse, so both values should be given.
    EventManager::RegisterEventType<DropCardToggled>("GameEvents.DropCardToggled");
    EventManager::RegisterEventType<EventLeaderboardUnlockedEvent>(
        "GameEvents.EventLeaderboardUnlockedEvent");
    EventManager::RegisterEventType<EventRewardInfoEvent>("GameEvents.EventRewardInfoEvent");
    EventManager::RegisterEventType<EventsDataRefreshed>("GameEvents.EventsDataRefreshed");
    EventManager::RegisterEventType<EventStateChanged>("GameEvents.EventStateChanged");
    EventManager::RegisterEventType<EventTimerUp>("GameEvents.EventTimerUp");
    // The three-argument constructor does not take m_ApplyOffset; a raiser that wants the offset
    // sets the field afterwards, before raising.
    EventManager::RegisterEventType<FocusCameraEvent>("GameEvents.FocusCameraEvent");
    // The target is a raw pointer that the record does not own, and it is null in a default-built
    // record. Test it before use.
    EventManager::RegisterEventType<FollowCameraEvent>("GameEvents.FollowCameraEvent");
    EventManager::RegisterEventType<FranchiseRewardAvailabilityChanged>(
        "GameEvents.FranchiseRewardAvailabilityChanged");
    EventManager::RegisterEventType<FranchiseRewardClaimedEvent>("GameEvents.FranchiseRewardClaimedEvent");
    EventManager::RegisterEventType<FranchiseUpdated>("GameEvents.FranchiseUpdated");
    EventManager::RegisterEventType<GachaBoxOpenedEvent>("GameEvents.GachaBoxOpenedEvent");
    EventManager::RegisterEventType<GachaInfoEvent>("GameEvents.GachaInfoEvent");
    // One constructor fills m_rewards and the other m_rewardsList, leaving the other field at its
    // default, so a listener has to handle both forms.
    EventManager::RegisterEventType<GachaPresentationEvent>("GameEvents.GachaPresentationEvent");
    EventManager::RegisterEventType<GachaPurchasedEvent>("GameEvents.GachaPurchasedEvent");
    EventManager::RegisterEventType<GameStatsUpdateStationEvent>("GameEvents.GameStatsUpdateStationEvent");
    EventManager::RegisterEventType<GoldDropTimerRefreshed>("GameEvents.GoldDropTimerRefreshed");
    EventManager::RegisterEventType<GoToStoreLink>("GameEvents.GoToStoreLink");
    EventManager::RegisterEventType<HideToolTip>("GameEvents.HideToolTip");
    EventManager::RegisterEventType<HoverManagerEvent>("GameEvents.HoverManagerEvent");
    EventManager::RegisterEventType<IAPSystemInitialized>("GameEvents.IAPSystemInitialized");
    EventManager::RegisterEventType<LeaderboardRankUpdated>("GameEvents.LeaderboardRankUpdated");
    EventManager::RegisterEventType<LeaderboardRefreshed>("GameEvents.LeaderboardRefreshed");
    EventManager::RegisterEventType<LoadScreenUp>("GameEvents.LoadScreenUp");
    EventManager::RegisterEventType<ManagerAvailabilityChanged>("GameEvents.ManagerAvailabilityChanged");
    EventManager::RegisterEventType<ManagerPromoted>("GameEvents.ManagerPromoted");
    EventManager::RegisterEventType<ManagersDataChanged>("GameEvents.ManagersDataChanged");
    EventManager::RegisterEventType<ManagersDataUpdated>("GameEvents.ManagersDataUpdated");
    EventManager::RegisterEventType<ManagerTokenUpdated>("GameEvents.ManagerTokenUpdated");
    EventManager::RegisterEventType<MapChangedEvent>("GameEvents.MapChangedEvent");
    EventManager::RegisterEventType<MapCompleteEvent>("GameEvents.MapCompleteEvent");
    EventManager::RegisterEventType<MapUnlockedEvent>("GameEvents.MapUnlockedEvent");
    EventManager::RegisterEventType<MessageClaimed>("GameEvents.MessageClaimed");
    EventManager::RegisterEventType<MilestoneRewardPresentationEndedEvent>(
        "GameEvents.MilestoneRewardPresentationEndedEvent");
    EventManager::RegisterEventType<MoviesShownUpdatedEvent>("GameEvents.MoviesShownUpdatedEvent");
    EventManager::RegisterEventType<NoParking>("GameEvents.NoParking");
    EventManager::RegisterEventType<OfflineEarningsClaimed>("GameEvents.OfflineEarningsClaimed");
    EventManager::RegisterEventType<PiggyBankIncrementedEvent>("GameEvents.PiggyBankIncrementedEvent");
    EventManager::RegisterEventType<PiggyBankUnlockedEvent>("GameEvents.PiggyBankUnlockedEvent");
    // The record does not say which preference changed, so a listener must read again the ones it
    // depends on.
    EventManager::RegisterEventType<PlayerPrefsUpdated>("GameEvents.PlayerPrefsUpdated");
    EventManager::RegisterEventType<PopulatingManagersFailed>("GameEvents.PopulatingManagersFailed");
    EventManager::RegisterEventType<PostBulkCommandCompleted>("GameEvents.PostBulkCommandCompleted");
    EventManager::RegisterEventType<PostColdBootCompleteEvent>("GameEvents.PostColdBootCompleteEvent");
    // Despite the word Flag this is a full event record; its bool is false by default, so a
    // default-built one reports no purchase.
    EventManager::RegisterEventType<PosterChestPurchasedFlag>("GameEvents.PosterChestPurchasedFlag");
    EventManager::RegisterEventType<PosterUnlocked>("GameEvents.PosterUnlocked");
    EventManager::RegisterEventType<PosterUnlockStateChanged>("GameEvents.PosterUnlockStateChanged");
    EventManager::RegisterEventType<PostOfflineEarnings>("GameEvents.PostOfflineEarnings");
    EventManager::RegisterEventType<PremiumUpdated>("GameEvents.PremiumUpdated");
    EventManager::RegisterEventType<ProdBoostActivatedEvent>("GameEvents.ProdBoostActivatedEvent");
    // m_CloseCallback may be empty, and calling an empty std::function throws
    // std::bad_function_call, so check it before the call.
    EventManager::RegisterEventType<ProdBoostInfoEvent>("GameEvents.ProdBoostInfoEvent");
    EventManager::RegisterEventType<QuestCompletedEvent>("GameEvents.QuestCompletedEvent");
    EventManager::RegisterEventType<QuestsRefreshedEvent>("GameEvents.QuestsRefreshedEvent");
    EventManager::RegisterEventType<ReachedHeadOfLine>("GameEvents.ReachedHeadOfLine");
    EventManager::RegisterEventType<RefreshActClaimEvent>("GameEvents.RefreshActClaimEvent");
    EventManager::RegisterEventType<RefreshCleaningServiceStateEvent>(
        "GameEvents.RefreshCleaningServiceStateEvent");
    EventManager::RegisterEventType<RefreshQuestClaimEvent>("GameEvents.RefreshQuestClaimEvent");
    // The action travels inside the record as a std::function. Whatever it captures by reference
    // must still exist when the player accepts, which may be well after the raise.
    EventManager::RegisterEventType<ReplaceBoostConfirmEvent>("GameEvents.ReplaceBoostConfirmEvent");
    EventManager::RegisterEventType<ResidentialStatUpdated>("GameEvents.ResidentialStatUpdated");
    EventManager::RegisterEventType<ReturnMenuButtonsStateEvent>("GameEvents.ReturnMenuButtonsStateEvent");
    EventManager::RegisterEventType<SalesOfferRefreshed>("GameEvents.SalesOfferRefreshed");
    EventManager::RegisterEventType<ScreenPop>("GameEvents.ScreenPop");
    EventManager::RegisterEventType<ScreenPush>("GameEvents.ScreenPush");
    EventManager::RegisterEventType<ShowActClaimEvent>("GameEvents.ShowActClaimEvent");
    EventManager::RegisterEventType<ShowCrossPromoAd>("GameEvents.ShowCrossPromoAd");
    EventManager::RegisterEventType<ShowEventEndedPresentation>("GameEvents.ShowEventEndedPresentation");
    EventManager::RegisterEventType<ShowEventMilestoneEvent>("GameEvents.ShowEventMilestoneEvent");
    EventManager::RegisterEventType<ShowEventStartedPresentation>("GameEvents.ShowEventStartedPresentation");
    EventManager::RegisterEventType<ShowLeaderboardEvent>("GameEvents.ShowLeaderboardEvent");
    // Sits among the Show entries, out of alphabetical order. Look here before adding it a second
    // time under "Se".
    EventManager::RegisterEventType<ServiceBookedEvent>("GameEvents.ServiceBookedEvent");
    EventManager::RegisterEventType<ShowQuestClaimEvent>("GameEvents.ShowQuestClaimEvent");
    EventManager::RegisterEventType<ShowRewardsEvent>("GameEvents.ShowRewardsEvent");
    EventManager::RegisterEventType<ShowToolTip>("GameEvents.ShowToolTip");
    EventManager::RegisterEventType<SpecialCustomerSpawned>("GameEvents.SpecialCustomerSpawned");
    EventManager::RegisterEventType<SpecialCustomersServedUpdatedEvent>(
        "GameEvents.SpecialCustomersServedUpdatedEvent");
    EventManager::RegisterEventType<StationActionDurationChanged>("GameEvents.StationActionDurationChanged");
    EventManager::RegisterEventType<StationBuildAvailabilityUpdated>(
        "GameEvents.StationBuildAvailabilityUpdated");
    EventManager::RegisterEventType<StationConstructionCompletedEvent>(
        "GameEvents.StationConstructionCompletedEvent");
    EventManager::RegisterEventType<StationPurchasedEvent>("GameEvents.StationPurchasedEvent");
    // Has no fields and so does not tell which stat moved; listeners compare or read the values
    // again themselves.
    EventManager::RegisterEventType<StatsUpdatedEvent>("GameEvents.StatsUpdatedEvent");
    EventManager::RegisterEventType<StoreLinkAdjusted>("GameEvents.StoreLinkAdjusted");
    EventManager::RegisterEventType<StoreRefreshEvent>("GameEvents.StoreRefreshEvent");
    EventManager::RegisterEventType<TapjoyConnected>("GameEvents.TapjoyConnected");
    EventManager::RegisterEventType<TheaterSelectRefresh>("GameEvents.TheaterSelectRefresh");
    EventManager::RegisterEventType<TutorialCompleted>("GameEvents.TutorialCompleted");
    EventManager::RegisterEventType<TutorialEnabled>("GameEvents.TutorialEnabled");
    EventManager::RegisterEventType<TutorialStarted>("GameEvents.TutorialStarted");
    EventManager::RegisterEventType<UIInteractionEvent>("GameEvents.UIInteractionEvent");
    EventManager::RegisterEventType<UnreadMessageEvent>("GameEvents.UnreadMessageEvent");
    EventManager::RegisterEventType<UpdateStationEvent>("GameEvents.UpdateStationEvent");
    EventManager::RegisterEventType<UpdateTicketCount>("GameEvents.UpdateTicketCount");
    EventManager::RegisterEventType<UpgradeSelectedEvent>("GameEvents.UpgradeSelectedEvent");
    EventManager::RegisterEventType<VIPActiveEvent>("GameEvents.VIPActiveEvent");
    EventManager::RegisterEventType<WarmBootCompleteEvent>("GameEvents.WarmBootCompleteEvent");
}
} // namespace GameEvents
