// The feature tutorials over the station screen map: the daily-reward waits, the store link the
// collectibles tutorial waits for and its free poster box, the screen objects a step may not find, the
// franchise step on the open collectibles screen, the global-upgrades tutorial's close step and skip,
// and (over the VIP map) the acts tutorial's first VIP.

#include "TemplateTutorialWorld.h"

#include "tutorials/ActsTutorial.h"
#include "tutorials/ChallengesTutorial.h"
#include "tutorials/CollectiblesTutorial.h"
#include "tutorials/DailyRewardsTutorial.h"
#include "tutorials/FranchiseTutorial.h"
#include "tutorials/GlobalUpgradesTutorial.h"

#include "collectibles/CollectiblesManager.h"
#include "collectibles/CollectiblesPopup.h"
#include "collectibles/PosterBoxItem.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "simulation/SimManager.h"
#include "store/EStoreSection.h"
#include "store/NewPurchaseButton.h"
#include "tuning/detail/Documents.h"
#include "ui/VerticalList.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

namespace
{
class FeatureTutorialTest : public TemplateTutorialWorld
{
};

// The daily-reward steps let the player act until the named screen is pushed; a step that names none
// leaves the wait out with a warning instead of holding the tutorial for good.
TEST_F(FeatureTutorialTest, DailyRewardStepsWaitForTheNamedPushAndGoOnWithoutOne)
{
    ASSERT_TRUE(Start(DailyRewardsTutorial::TUTORIAL_ID));
    RunFrames(60);
    EXPECT_FALSE(PopupWaiting());
    EXPECT_FALSE(Blocked()) << "the wait lets the player act";
    OpenScreen("OkPopup");
    EXPECT_EQ(NextPopup(), "Waited");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "Unwaited");
    EXPECT_EQ(Logged("names no \"WaitForScreenPush\"; the wait is left out"), 1u);
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "");
}

// The store step opens the store at its poster chests and goes on once the store has scrolled there.
TEST_F(FeatureTutorialTest, ThePosterStepOpensTheStoreAndGoesOnWhenItReportsTheLink)
{
    Bus().Record<GameEvents::GoToStoreLink>();
    Bus().Record<GameEvents::StoreLinkAdjusted>();
    ASSERT_TRUE(Start(CollectiblesTutorial::TUTORIAL_ID));
    ASSERT_TRUE(FramesUntil([] { return ScreenShown("Store"); }, 240)) << ViewText();
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::PosterChests);
    EXPECT_EQ(NextPopup(60), "Store");
    EXPECT_GE(Bus().Count<GameEvents::StoreLinkAdjusted>(), 1u);
    EXPECT_EQ(Logged("did not report its poster chests link"), 0u);
}

// The free box: while the collectibles tutorial runs, the store's "Basic" poster box is the tutorial's
// box "Gacha_Posters_Tutorial", shown free and bought by a player without premium; the tutorial lets the
// player buy and open it, and shows its next popup only once the reward screen has closed. Afterwards
// the box is the paid "Basic" box again.
TEST_F(FeatureTutorialTest, TheCollectiblesTutorialsFreeBoxIsBoughtWithoutPremiumAndOpenedBeforeItsNextPopup)
{
    constexpr const char* BASIC_BOX = "Store/Buy/Gacha_Posters_Basic";
    // The price the store's tutorial box ("Basic") shows.
    const auto basicPrice = []
    {
        const Engine::GameObject* store = Engine::GameObject::Find("NewStore");
        if (store == nullptr)
            return std::string("<no store>");
        for (const PosterBoxItem* box : store->GetComponentsInChildren<PosterBoxItem>())
            if (box->IsTutorialBox() && box->m_PurchaseButton.Get() != nullptr &&
                box->m_PurchaseButton.Get()->m_PriceLabel.Get() != nullptr)
                return box->m_PurchaseButton.Get()->m_PriceLabel.Get()->GetText();
        return std::string("<no box>");
    };
    RunCommand("team['Currencies']['Premium'] = 0");
    Script().Record({"CommandPurchaseProduct"});
    Bus().Record<GameEvents::GachaPurchasedEvent>();
    ASSERT_TRUE(Start(CollectiblesTutorial::TUTORIAL_ID));
    ASSERT_EQ(NextPopup(), "Store");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    // The reward-screen step lets the player act on the store.
    ASSERT_TRUE(UntilShown("Store"));
    ASSERT_TRUE(FramesUntil([] { return !Blocked(); }, 120));
    EXPECT_EQ(basicPrice(), "FREE") << ViewText();
    ASSERT_TRUE(TapRegistered(BASIC_BOX)) << ViewText();
    ASSERT_TRUE(UntilShown("PosterBoxPopup")) << ViewText();
    ASSERT_TRUE(TapRegistered("Popups/PosterBoxPopup/Buy")) << ViewText();
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    const std::vector<ParkTest::ScriptCallRecorder::Call> purchases =
        Script().Calls("CommandPurchaseProduct");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].m_Args.at(0), "\"Gacha_Posters_Tutorial\"");
    ASSERT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GachaPurchasedEvent>()[0].m_GachaID, "Gacha_Posters_Tutorial");
    EXPECT_EQ(Bus().Records<GameEvents::GachaPurchasedEvent>()[0].m_rewardData.GetChildCount(), 3);
    EXPECT_EQ(TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble(), 0.0)
        << "the box cost nothing";
    EXPECT_FALSE(PopupWaiting()) << "not while the box opens";
    ASSERT_TRUE(TapThroughRewards()) << ViewText();
    EXPECT_EQ(NextPopup(), "Opened");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "");

    // The tutorial over, the box asks its own price again.
    OpenScreen("Store", {Store::EStoreSection::PosterChests}, true);
    ASSERT_TRUE(UntilShown("Store"));
    RunFrames(30);
    EXPECT_NE(basicPrice(), "FREE") << ViewText();
}

// The older store answers links without reporting that it scrolled: the step holds only until its
// time-out, then goes on with a warning.
class FeatureTutorialOlderStoreTest : public FeatureTutorialTest
{
protected:
    Options GetOptions() const override
    {
        Options options = FeatureTutorialTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/tutorials/OlderStore");
        return options;
    }
};

TEST_F(FeatureTutorialOlderStoreTest, ThePosterStepGoesOnAfterATimeOutWhenTheStoreNeverReportsTheLink)
{
    Bus().Record<GameEvents::StoreLinkAdjusted>();
    ASSERT_TRUE(Start(CollectiblesTutorial::TUTORIAL_ID));
    RunSeconds(CollectiblesTutorial::STORE_LINK_TIMEOUT * 0.5f);
    EXPECT_FALSE(PopupWaiting());
    ASSERT_TRUE(RunningAs<CollectiblesTutorial>()->Waiting());
    EXPECT_EQ(NextPopup(), "Store");
    EXPECT_EQ(Bus().Count<GameEvents::StoreLinkAdjusted>(), 0u);
    EXPECT_EQ(Logged("did not report its poster chests link; the tutorial goes on"), 1u);
}

// Without the map-select screen object the section and scroll calls are left out and both steps still
// show; once the tutorial has popped out the current map's challenge start offer is asked for.
TEST_F(FeatureTutorialTest, ChallengeStepsWithoutTheMapSelectScreenStillAdvanceAndTheStartOfferFollows)
{
    Script().Record({"GetChallengeStartOffer"});
    ASSERT_TRUE(Start(ChallengesTutorial::TUTORIAL_ID));
    ASSERT_EQ(NextPopup(), "Keys");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    ASSERT_EQ(NextPopup(), "Scroll");
    EXPECT_TRUE(Script().Calls("GetChallengeStartOffer").empty()) << "not while the tutorial is up";
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "");
    ASSERT_TRUE(FramesUntil([this] { return !Script().Calls("GetChallengeStartOffer").empty(); }, 120));
}

// The global-upgrades tutorial: without collectibles every step shows, the close step waits for the
// collectibles screen to close and then shows its own popup once, with the park locked again; a player
// who holds a collectible skips once at push, and the close step takes its skipped path.
// The collectibles unlocked (the collectibles tests' tuning), so that their screen opens.
class FeatureTutorialCollectiblesTest : public FeatureTutorialTest
{
protected:
    Options GetOptions() const override
    {
        Options options = FeatureTutorialTest::GetOptions();
        options.m_Overlays.insert(options.m_Overlays.end() - 1,
                                  std::string(MARQUEE_SOURCE_DIR) +
                                      "/tests/client/collectibles/CollectiblesScreenMap");
        return options;
    }
    void SetUp() override
    {
        CollectiblesManager::ResetForTests();
        FeatureTutorialTest::SetUp();
        if (HasFatalFailure())
            return;
        CollectiblesManager::Initialize();
        RunCommand(
            "team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Collectibles'] = 1");
    }
    void TearDown() override
    {
        FeatureTutorialTest::TearDown();
        CollectiblesManager::ResetForTests();
    }
};

TEST_F(FeatureTutorialCollectiblesTest, GlobalUpgradesCloseStepShowsItsPopupOnceAndTheSkipFollowsACollectible)
{
    ASSERT_TRUE(Start(GlobalUpgradesTutorial::TUTORIAL_ID));
    EXPECT_FALSE(RunningAs<GlobalUpgradesTutorial>()->Skipped());
    EXPECT_EQ(NextPopup(), "Intro");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "Section");
    OpenScreen("Collectables", {}, true);
    ASSERT_TRUE(UntilShown("Collectables"));
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    // The close step lets the player close the screen.
    RunFrames(60);
    EXPECT_FALSE(PopupWaiting());
    EXPECT_FALSE(Blocked());
    ASSERT_TRUE(TapRegistered("Collectables/Close"));
    EXPECT_EQ(NextPopup(), "Close");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    // No pooled customer on this map: the popup shows all the same.
    EXPECT_EQ(NextPopup(), "Customer");
    EXPECT_EQ(Logged("no customer is free in the pool; the camera stays"), 1u);
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "");
    EXPECT_EQ(Logged("the step did not move on"), 0u);
    RunFrames(30);

    // A collectible held: the skip at push lands on "Section" behind the first popup, and the close
    // step waits for no screen.
    RunCommand(
        "team.setdefault('Collectibles', {}).setdefault('CollectibleInventory', {})['Car_Classic'] = 1");
    ASSERT_TRUE(Start(GlobalUpgradesTutorial::TUTORIAL_ID));
    EXPECT_TRUE(RunningAs<GlobalUpgradesTutorial>()->Skipped());
    EXPECT_EQ(TapThrough(), (std::vector<std::string>{"Intro", "Close", "Customer"}));
}

// The franchise tutorial on the collectibles screen the player has open at its posters: its step
// brings the global upgrades back with the car section at the top of the list before its popup talks
// about them, and the screen stays there for the player when the tutorial ends.
TEST_F(FeatureTutorialCollectiblesTest, TheFranchiseStepShowsTheGlobalUpgradesAtTheirCarsOnTheOpenScreen)
{
    constexpr const char* CARS = "CollectiblesPopup/Pages/GlobalUpgrades/Scroll/Content/Cars/Title";
    constexpr const char* POSTERS = "CollectiblesPopup/Pages/Posters";
    auto* screen = dynamic_cast<CollectiblesPopup*>(OpenScreen("Collectables", {}, true));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(UntilShown("Collectables"));
    ASSERT_TRUE(TapRegistered("Collectables/PostersTab")) << ViewText();
    RunFrames(30);
    ASSERT_TRUE(Shown(POSTERS));
    ASSERT_FALSE(Shown(CARS));

    ASSERT_TRUE(Start(FranchiseTutorial::TUTORIAL_ID));
    ASSERT_EQ(NextPopup(), "GlobalUpgrades");
    EXPECT_EQ(screen->FocusedPanel(), screen->m_GlobalUpgradesPanel.Get());
    EXPECT_TRUE(Shown(CARS)) << ViewText();
    EXPECT_FALSE(Shown(POSTERS));
    const auto* content =
        screen->m_GlobalUpgradesContent.Get()->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const auto* cars = screen->m_CarUpgradeTransform.Get()->GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, -cars->GetAnchoredPosition().y)
        << "the cars at the top";

    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "");
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete(FranchiseTutorial::TUTORIAL_ID));
    EXPECT_TRUE(ScreenShown("Collectables"));
    EXPECT_TRUE(Shown(CARS));
}

// The acts tutorial over the VIP test map (its car VIP comes every 30 s unless held back). The tuning
// holds VIP visits back until "Tutorial_Acts" is complete: none comes while its popups show, and its
// last step sends the first VIP at once, reports the end of onboarding and completes the tutorial.
class FeatureTutorialVIPTest : public FeatureTutorialTest
{
protected:
    Options GetOptions() const override
    {
        Options options = FeatureTutorialTest::GetOptions();
        const std::string simulation = std::string(MARQUEE_SOURCE_DIR) + "/tests/client/simulation";
        options.m_Overlays = {ParkTest::StationTestMapFolder(), simulation + "/ParkSimMap",
                              simulation + "/traffic/TrafficMap", simulation + "/vip/VIPMap",
                              std::string(MARQUEE_SOURCE_DIR) + "/tests/client/tutorials/FeatureTutorials"};
        options.m_Map = "Map_ParkSim";
        options.m_Scene = "VIPMap";
        options.m_Step = 1.0f / 30.0f;
        return options;
    }
    void SetUp() override
    {
        FeatureTutorialTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(Sim(), nullptr);
        ASSERT_NE(Sim()->GetVIP(), nullptr) << "the map's VIP template was not loaded";
        // The bus stays away, so that only the VIP comes; VIP visits wait as the tutorial manager tells
        // the park at boot completion, which the map read here before it.
        SimManager::GetServices().IsBusServiceUnlocked = [] { return false; };
        SimManager::GetServices().PauseVIP = [] { return TutorialManager::Instance().PauseVIP(); };
        Sim()->InitVipData("Map_ParkSim");
    }
    void TearDown() override
    {
        SimManager::ResetServices();
        FeatureTutorialTest::TearDown();
    }
    static SimManager* Sim() { return SimManager::Instance(); }
};

TEST_F(FeatureTutorialVIPTest, TheActsTutorialEndsWithTheFirstVIPVisitAndTheOnboardingReport)
{
    Engine::LogCapture log;
    EXPECT_TRUE(Sim()->IsVIPPaused()) << "visits wait for the acts tutorial";
    ASSERT_TRUE(Start("Tutorial_Acts"));
    ASSERT_NE(RunningAs<ActsTutorial>(), nullptr);
    EXPECT_EQ(NextPopup(), "Intro");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "FirstVIP");
    // Longer than the VIP's timer: it does not come while the step's popup shows.
    RunSeconds(40.0f);
    EXPECT_TRUE(Sim()->IsVIPPaused());
    EXPECT_FALSE(Sim()->IsVipActive());
    EXPECT_FALSE(log.Contains(Engine::LogType::Log, "FTUEComplete"));

    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    EXPECT_EQ(NextPopup(), "");
    EXPECT_FALSE(Sim()->IsVIPPaused());
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete("Tutorial_Acts"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "FTUEComplete FTUE")) << "the onboarding report, labelled";
    // Sent at once, not on a new 30 s timer: the car drives in and the VIP waits at its spot.
    ASSERT_TRUE(FramesUntil([] { return Sim()->IsVipReady(); }, 25 * 30)) << "no VIP came";
}
} // namespace
