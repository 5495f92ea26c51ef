/*
 * Registers the component and asset types of the UI, and of the feature areas around it, in one
 * fixed sequence. The engine's own UI types and the event records go first, then the assets, then
 * the components, and a start-up hook for the text table closes the function. A typical
 * RegisterType, such as the one of UIRegistry or UpgradePoof, hands a type name and any fields to
 * Engine::ComponentRegistry and creates no object of the type. The calls pass nothing to one
 * another, so what links them is their order and that registry.
 */
#include "ui/UITypes.h"

#include "core/GameEvents/EventTypes.h"
#include "economy/BoostActiveGlow.h"
#include "economy/BoostBar.h"
#include "economy/BoostButton.h"
#include "economy/BoostLimitDisplay.h"
#include "economy/BoostReplaceConfirm.h"
#include "economy/MarketingBoost.h"
#include "economy/OfflineEarningsDisplay.h"
#include "economy/BusServiceDisplay.h"
#include "economy/BusServiceListener.h"
#include "economy/CleaningServiceDisplay.h"
#include "economy/AssistantItem.h"
#include "economy/AssistantsPopup.h"
#include "economy/AssistantInfo.h"
#include "economy/NewAssistantInfo.h"
#include "economy/DropCardDay.h"
#include "economy/DropCardActivePanel.h"
#include "economy/DropCardPanel.h"
#include "economy/GoldDropPopup.h"
#include "economy/DropCardButton.h"
#include "economy/DropCardItem.h"
#include "economy/DropCardPopup.h"
#include "devtools/DebugPopup.h"
#include "devtools/DevToolsTypes.h"
#include "economy/CleaningServiceListener.h"
#include "economy/AssistantPanel.h"
#include "events/EventBoostGachaInfo.h"
#include "events/EventOfferDisplay.h"
#include "events/EventDisplayTemplate.h"
#include "events/EventRewardInfo.h"
#include "events/EventRewardPanel.h"
#include "events/EventStartPopup.h"
#include "events/EventEndedDisplay.h"
#include "events/EventStartedDisplay.h"
#include "events/EventUniqueItem.h"
#include "events/MilestoneReward.h"
#include "events/LeaderboardDisplay.h"
#include "ui/LeaderboardEntry.h"
#include "events/LeaderboardReward.h"
#include "events/LeaderboardRewards.h"
#include "events/LeaderboardRewardsDisplay.h"
#include "events/EventsButton.h"
#include "events/EventsDisplayButton.h"
#include "events/EventsListScreen.h"
#include "events/EventHeader.h"
#include "events/EventMilestonePopup.h"
#include "events/MilestonePanel.h"
#include "events/MilestonePanelUnique.h"
#include "collectibles/GachaBoxOdds.h"
#include "collectibles/GachaRewardDisplay.h"
#include "collectibles/GachaScreen.h"
#include "collectibles/CollectablesPopup.h"
#include "collectibles/CollectibleData.h"
#include "collectibles/CollectibleDisplayButton.h"
#include "collectibles/CollectibleInfoDisplay.h"
#include "collectibles/CollectibleItem.h"
#include "collectibles/CollectiblesButton.h"
#include "collectibles/CollectiblesPopup.h"
#include "offers/DailyRewardDisplay.h"
#include "offers/DailyRewardPanel.h"
#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "offers/FranchiseInfo.h"
#include "offers/PiggyBankInfoScreen.h"
#include "offers/PiggyBankItem.h"
#include "offers/PiggyBankPanel.h"
#include "offers/PiggyBankPopup.h"
#include "offers/PiggyBankToaster.h"
#include "offers/PiggyRequirementLine.h"
#include "offers/ReelHudButton.h"
#include "offers/SpecialBundleOfferPopup.h"
#include "offers/SpecialBundleOfferPopupItem.h"
#include "offers/SpecialOfferPanel.h"
#include "offers/SpecialOfferPopupItem.h"
#include "offers/SpecialOffersEventTimer.h"
#include "offers/SpecialOfferButton.h"
#include "offers/SpecialOfferItem.h"
#include "offers/SpecialOfferBundleItem.h"
#include "collectibles/PercentChance.h"
#include "collectibles/CollectiblePopup.h"
#include "collectibles/PosterBoxPopup.h"
#include "collectibles/GachaInfoDisplay.h"
#include "collectibles/GachaBox.h"
#include "collectibles/PosterGachaPanel.h"
#include "collectibles/PosterBoxItem.h"
#include "collectibles/PosterAcquireInfo.h"
#include "collectibles/CollectibleManagerInfo.h"
#include "collectibles/ManagerGachaInfo.h"
#include "goals/ActCompletePresentation.h"
#include "goals/ActPanel.h"
#include "goals/ActsDisplay.h"
#include "goals/ActsHudButton.h"
#include "goals/GoalsDisplay.h"
#include "goals/QuestCompleteToaster.h"
#include "goals/QuestPanel.h"
#include "goals/ChallengeActionConfirm.h"
#include "goals/ChallengeHeader.h"
#include "goals/ChallengePanel.h"
#include "goals/ChallengeRewardSummary.h"
#include "goals/ChallengesDisplay.h"
#include "hud/HorizontalRewardItem.h"
#include "hud/HudMenuTypes.h"
#include "hud/MapScreenTypes.h"
#include "offers/CrossPromotionTypes.h"
#include "hud/NewMapReward.h"
#include "hud/RewardDisplay.h"
#include "hud/RewardItem.h"
#include "hud/RewardToaster.h"
#include "hud/StationCompletePresentation.h"
#include "hud/StationCompleteToaster.h"
#include "hud/StationConstructionDisplay.h"
#include "hud/StationDisplay.h"
#include "hud/StationLink.h"
#include "hud/StationUnlockPresentation.h"
#include "hud/UpgradeBar.h"
#include "hud/UpgradeButton.h"
#include "hud/UpgradeStat.h"
#include "managers/ManagerTypes.h"
#include "store/NewStore.h"
#include "store/Store.h"
#include "tutorials/LoadingScreenTipsToaster.h"
#include "tutorials/MainMenuTipsToaster.h"
#include "tutorials/TipsToaster.h"
#include "tutorials/TutorialArrow.h"
#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialHandlerReference.h"
#include "tutorials/TutorialInputWindow.h"
#include "tutorials/TutorialLookup.h"
#include "tutorials/TutorialPopup.h"
#include "tutorials/WelcomeTutorial.h"
#include "tutorials/ManagerTutorial.h"
#include "tutorials/ManagerRarityTutorial.h"
#include "tutorials/ManagerLevelupTutorial.h"
#include "tutorials/DailyRewardsTutorial.h"
#include "tutorials/CollectiblesTutorial.h"
#include "tutorials/ChallengesTutorial.h"
#include "tutorials/FranchiseTutorial.h"
#include "tutorials/ActsTutorial.h"
#include "tutorials/GlobalUpgradesTutorial.h"
#include "ui/AnimationCurveObject.h"
#include "ui/AnimationCurveReferenceObject.h"
#include "ui/ColorLookup.h"
#include "ui/ColorObject.h"
#include "ui/ConfirmPopup.h"
#include "ui/CurrencyDisplay.h"
#include "ui/CurrencyDisplayNew.h"
#include "ui/EventHeaderAnimation.h"
#include "ui/Fade.h"
#include "ui/GenericLoadingMessage.h"
#include "ui/GenericPopup.h"
#include "ui/LoadingPopup.h"
#include "ui/LocToText.h"
#include "ui/OkPopup.h"
#include "ui/PrefabSlot.h"
#include "ui/PushScreen.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenAssetLookup.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenSlider.h"
#include "ui/SideButtons.h"
#include "ui/TouchBlocker.h"
#include "ui/TransformRegistryComponent.h"
#include "ui/TransformRegistryObject.h"
#include "ui/UIAnimationClip.h"
#include "ui/UIAnimationProperties.h"
#include "ui/UIAnimator.h"
#include "ui/UIGreyscale.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "ui/LocalizationManager.h"

#include "Engine/Runtime.h"
#include "Engine/UI/RegisterTypes.h"

// To add a type, include its header above and call its RegisterType here; the class must be
// complete for the qualified call. Give the class a RegisterType of its own: a public static
// method is inherited, so for a class without one, Derived::RegisterType() would still compile and
// run the base's, registering the base again and the derived class not at all. UIRegistry, derived
// from TransformRegistryObject, shows the pattern: its own method hides the inherited one.
void RegisterUITypes()
{
    // The engine's UI types go in ahead of the project's, so they are already known when a project
    // component names a field of such a type, for instance a raw image.
    Engine::UI::RegisterTypes();
    // The loading popup waits for records named in its init info.
    GameEvents::RegisterEventTypes();
    // Assets first: the component fields refer to them.
    AnimationCurveObject::RegisterType();
    AnimationCurveReferenceObject::RegisterType();
    UIAnimationProperties::RegisterTypes();
    UIAnimationClip::RegisterType();
    TransformRegistryObject::RegisterType();
    // Follows its base class, TransformRegistryObject. UIRegistry's own registration lists
    // m_UIAudioLookup alone and does not restate any field of the base. A new field of UIRegistry
    // that asset files should set needs its own entry in that Field chain.
    UIRegistry::RegisterType();
    ScreenIDObject::RegisterType();
    ScreenAssetLookup::RegisterType();
    ScreenLookup::RegisterType();
    TutorialHandlerReference::RegisterType();
    // The tutorial assets stay in this block, far from the tutorial components near the end of the
    // function. A new asset type belongs up here in the same way, even when the components that
    // use it are listed much further down.
    TutorialLookup::RegisterType();

    // From here on come mostly components. The string a type registers under is what scene and
    // prefab files name it by, as with "UpgradePoof". A C++ class can therefore be renamed while
    // its string stays, but a changed string no longer matches the files that hold the old one.
    UIGreyscale::RegisterType();
    TransformRegistryComponent::RegisterType();
    UIRegister::RegisterType();
    UIAnimator::RegisterType();
    TouchBlocker::RegisterType();
    Fade::RegisterType();
    ScreenAnimator::RegisterType();
    ScreenSlider::RegisterType();
    CurrencyDisplayNew::RegisterType();
    // CurrencyDisplay and CurrencyDisplayNew are two classes with a header each, and both are
    // registered. The New in one name does not show that the other has gone out of use: before
    // dropping either line, check that no scene or prefab file still names the type.
    CurrencyDisplay::RegisterType();
    BoostActiveGlow::RegisterType();
    BoostButton::RegisterType();
    MarketingBoost::RegisterType();
    OfflineEarningsDisplay::RegisterType();
    BusServiceDisplay::RegisterType();
    BusServiceListener::RegisterType();
    CleaningServiceDisplay::RegisterType();
    CleaningServiceListener::RegisterType();
    AssistantPanel::RegisterType();
    AssistantItem::RegisterType();
    AssistantsPopup::RegisterType();
    AssistantInfo::RegisterType();
    NewAssistantInfo::RegisterType();
    DropCardDay::RegisterType();
    DropCardActivePanel::RegisterType();
    DropCardPanel::RegisterType();
    GoldDropPopup::RegisterType();
    DropCardButton::RegisterType();
    DropCardItem::RegisterType();
    DropCardPopup::RegisterType();
    DebugPopup::RegisterType();
    RegisterDevToolsTypes(); // the simulator scene, the developer overlays and test components
    UpgradeStat::RegisterType();
    UpgradeButton::RegisterType();
    UpgradeBar::RegisterType();
    StationDisplay::RegisterType();
    StationConstructionDisplay::RegisterType();
    StationUnlockPresentation::RegisterType();
    StationCompletePresentation::RegisterType();
    StationCompleteToaster::RegisterType();
    RewardToaster::RegisterType();
    RewardItem::RegisterType();
    RewardDisplay::RegisterType();
    HorizontalRewardItem::RegisterType();
    NewMapReward::RegisterType();
    // This call is named Register, not RegisterType, and which types it covers cannot be read off
    // this list. The same goes for RegisterDevToolsTypes and the three free functions further
    // down, so look inside those before adding a line for a type that is not named here.
    ManagerTypes::Register();
    StationLink::RegisterType();
    ColorLookup::RegisterType();
    ColorObject::RegisterType();
    QuestPanel::RegisterType();
    ActPanel::RegisterType();
    ActsDisplay::RegisterType();
    GoalsDisplay::RegisterType();
    QuestCompleteToaster::RegisterType();
    ActsHudButton::RegisterType();
    ActCompletePresentation::RegisterType();
    GachaScreen::RegisterType();
    GachaRewardDisplay::RegisterType();
    PercentChance::RegisterType();
    GachaBoxOdds::RegisterType();
    CollectibleItem::RegisterType();
    CollectiblesPopup::RegisterType();
    CollectiblesButton::RegisterType();
    CollectibleDisplayButton::RegisterType();
    // CollectiblesPopup, CollectablesPopup and CollectiblePopup differ by a letter or two but are
    // three classes, each with its own header and its own line here. None of them is a repeat that
    // can be removed, and a search for one spelling misses the others.
    CollectablesPopup::RegisterType();
    CollectibleData::RegisterType();
    CollectibleInfoDisplay::RegisterType();
    CollectiblePopup::RegisterType();
    PosterBoxPopup::RegisterType();
    GachaInfoDisplay::RegisterType();
    GachaBox::RegisterType();
    PosterGachaPanel::RegisterType();
    PosterBoxItem::RegisterType();
    PosterAcquireInfo::RegisterType();
    CollectibleManagerInfo::RegisterType();
    ManagerGachaInfo::RegisterType();
    NewStore::RegisterType();
    // This class is called Store inside a scope that is also called Store, so the name has to be
    // written twice. NewStore, registered just before, needs no such qualification.
    Store::Store::RegisterType();
    // The boost types are not kept together: BoostActiveGlow and BoostButton are registered near
    // the top of the components, these three here. Search the whole function before adding one,
    // since a second registration of a type replaces the first.
    BoostBar::RegisterType();
    BoostReplaceConfirm::RegisterType();
    BoostLimitDisplay::RegisterType();
    EventRewardInfo::RegisterType();
    EventOfferDisplay::RegisterType();
    EventRewardPanel::RegisterType();
    EventBoostGachaInfo::RegisterType();
    EventsButton::RegisterType();
    EventsDisplayButton::RegisterType();
    EventDisplayTemplate::RegisterType();
    EventsListScreen::RegisterType();
    EventStartPopup::RegisterType();
    EventEndedDisplay::RegisterType();
    EventStartedDisplay::RegisterType();
    EventUniqueItem::RegisterType();
    MilestoneReward::RegisterType();
    // The leaderboard screen's rows (also registered with the live-ops types; a second registration replaces the first).
    LeaderboardEntry::RegisterType();
    LeaderboardDisplay::RegisterType();
    LeaderboardReward::RegisterType();
    LeaderboardRewards::RegisterType();
    LeaderboardRewardsDisplay::RegisterType();
    EventHeader::RegisterType();
    EventMilestonePopup::RegisterType();
    MilestonePanel::RegisterType();
    // Registered separately from MilestonePanel, because a registration covers exactly the class
    // it is made for: RegisterComponent takes one type as its template argument, as in
    // RegisterComponent<UpgradePoof>. A relation between two classes does not register the second
    // one.
    MilestonePanelUnique::RegisterType();
    PrefabSlot::RegisterType();
    SideButtons::RegisterType();
    // These three are free functions from the headers of their own areas, so each keeps its list
    // of types out of this file. Where a type is registered both inside such a function and by a
    // line here, the one that runs later is the one that counts, so moving these calls can change
    // the result.
    RegisterHudMenuTypes();
    RegisterMapScreenTypes();
    RegisterCrossPromotionTypes();
    DailyRewardsReference::RegisterType();
    DailyRewards::RegisterType();
    DailyRewardPanel::RegisterType();
    DailyRewardDisplay::RegisterType();
    FranchiseInfo::RegisterType();
    ReelHudButton::RegisterType();
    PiggyRequirementLine::RegisterType();
    PiggyBankInfoScreen::RegisterType();
    PiggyBankPopup::RegisterType();
    PiggyBankPanel::RegisterType();
    PiggyBankItem::RegisterType();
    PiggyBankToaster::RegisterType();
    SpecialBundleOfferPopup::RegisterType();
    SpecialBundleOfferPopupItem::RegisterType();
    SpecialOfferPanel::RegisterType();
    SpecialOfferPopupItem::RegisterType();
    SpecialOffersEventTimer::RegisterType();
    SpecialOfferButton::RegisterType();
    SpecialOfferItem::RegisterType();
    SpecialOfferBundleItem::RegisterType();
    EventHeaderAnimation::RegisterType();
    // The handler and TutorialBase come ahead of the individual tutorials. The assets that go with
    // them, TutorialHandlerReference and TutorialLookup, have been registered since the asset
    // block at the top.
    TutorialHandler::RegisterType();
    TutorialBase::RegisterType();
    WelcomeTutorial::RegisterType();
    ManagerTutorial::RegisterType();
    ManagerRarityTutorial::RegisterType();
    ManagerLevelupTutorial::RegisterType();
    DailyRewardsTutorial::RegisterType();
    CollectiblesTutorial::RegisterType();
    ChallengesTutorial::RegisterType();
    FranchiseTutorial::RegisterType();
    ActsTutorial::RegisterType();
    GlobalUpgradesTutorial::RegisterType();
    TutorialPopup::RegisterType();
    TutorialArrow::RegisterType();
    TipsToaster::RegisterType();
    MainMenuTipsToaster::RegisterType();
    LoadingScreenTipsToaster::RegisterType();
    TutorialInputWindow::RegisterType();
    ScreenHandler::RegisterType();
    ScreenManager::RegisterType();
    PushScreen::RegisterType();
    GenericPopup::RegisterType();
    ConfirmPopup::RegisterType();
    OkPopup::RegisterType();
    LoadingPopup::RegisterType();
    GenericLoadingMessage::RegisterType();
    LocToText::RegisterType();
    ChallengeActionConfirm::RegisterType();
    ChallengeHeader::RegisterType();
    ChallengePanel::RegisterType();
    ChallengeRewardSummary::RegisterType();
    // The last registration. The hook below only hands over a callback: the lambda captures
    // nothing, so it depends on no local of this function, and LocalizationManager::Instance() is
    // meant to run at the BeforeSceneLoad stage, not while types are being registered. This
    // function therefore has to be called before start-up reaches that stage.
    ChallengesDisplay::RegisterType();
    // The text table exists from the start, so that it hears the end of the first boot.
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, "LocalizationManager",
                                    [] { LocalizationManager::Instance(); });
}
