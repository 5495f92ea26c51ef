// The HUD's offer button on the game-screen fixture, through the real offer and assistant rules of the
// bundled game: its turns start when the daily-rewards tutorial completes, alternate between the offer
// that ends soonest and a buyable assistant with the 5 s pause between them, and a tap opens the store
// on what it shows.

#include "qsdkplugin/TestControl.h"
#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "offers/SpecialOfferButton.h"
#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "tuning/MapsTuning.h"
#include "tutorials/TutorialManager.h"

#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Random.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr std::int64_t T0 = 1'700'000'000;
constexpr const char* OFFER = "SpecialOfferButton/Offer";
// The HUD's turn in tuning "game"."HudButtonStoreOffersCycleTimer".
constexpr std::int64_t TURN = 30;

class SpecialOfferButtonTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventPopupsMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        SalesOffersManager::ResetForTests();
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        // No offer runs unless a test starts it.
        QSDKTest_SetDebugCommandsEnabled(1);
        Call("DebugCommandForceClearSalesOffers");
        QSDKTest_SetDebugCommandsEnabled(0);
    }
    void TearDown() override
    {
        SalesOffersManager::ResetForTests();
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    static SpecialOfferButton* Button()
    {
        Engine::GameObject* object = Find("ScreenCanvas/HUD/SpecialOfferButton/SpecialOfferButton");
        return object != nullptr ? object->GetComponent<SpecialOfferButton>() : nullptr;
    }
    // The offer started with the developer command, ending `seconds` from now.
    void StartOffer(const std::string& offerID, std::int64_t seconds)
    {
        QSDKTest_SetDebugCommandsEnabled(1);
        Call("DebugCommandForceTriggerSalesOffer", {offerID, std::string("Test")});
        QSDKTest_SetDebugCommandsEnabled(0);
        RunCommand("team['sales_offers']['" + offerID + "']['expires'] = " + std::to_string(T0 + seconds));
    }
    void Own(const std::string& assistant) { RunCommand("team['Inventory']['" + assistant + "'] = 1"); }
    // The daily-rewards tutorial completed as the tutorial runner completes it.
    void CompleteTutorial()
    {
        TutorialManager& tutorials = TutorialManager::Instance();
        tutorials.MarkTutorialComplete(SpecialOfferButton::TUTORIAL_COMPLETE_KEY);
        tutorials.FinishTutorial(SpecialOfferButton::TUTORIAL_COMPLETE_KEY);
        RunFrames(2);
    }
    // The running turn ends and the pause after it passes.
    void NextTurn()
    {
        MoveServerTime(TURN + 1);
        RunFrames(2);
        ASSERT_FALSE(Button()->TurnRunning());
        RunSeconds(SpecialOfferButton::NEXT_TURN_PAUSE + 0.2f);
    }
    // Which assistant icon is shown ("" for none).
    static std::string AssistantShown()
    {
        std::string shown;
        for (const char* icon : {"Banker", "AdExec", "MarketingGuru", "Franchise"})
            if (Shown(std::string("SpecialOfferButton/") + icon))
                shown += icon;
        return shown;
    }
    static NewStore* Store() { return Engine::FindObjectOfType<NewStore>(); }
};

struct OrderCase
{
    const char* name;
    std::int64_t starter; // seconds left of the offer listed first in "store_layout"."SAO"
    std::int64_t gems;    // ... and of the one listed second
    const char* shown;
};

class SpecialOfferButtonOrderTest : public SpecialOfferButtonTest,
                                    public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(SpecialOfferButtonOrderTest, TheTutorialsCompletionStartsTheFirstTurnOnTheOfferThatEndsSoonest)
{
    const OrderCase& c = GetParam();
    ASSERT_NE(Button(), nullptr) << ViewText();
    StartOffer("sao_starter_bundle", c.starter);
    StartOffer("sao_gems_welcome", c.gems);
    RunFrames(3);
    EXPECT_FALSE(Shown(OFFER)) << "idle before the daily-rewards tutorial is complete";
    EXPECT_FALSE(Button()->TurnRunning());

    CompleteTutorial();
    ASSERT_TRUE(Shown(OFFER)) << ViewText();
    EXPECT_EQ(Button()->CurrentSpecialOfferId(), c.shown);
    EXPECT_EQ(AssistantShown(), "");
    ASSERT_TRUE(TapRegistered("HUD/SpecialOffer"));
    ASSERT_TRUE(UntilShown("Store")) << ViewText();
    ASSERT_NE(Store(), nullptr);
    EXPECT_EQ(Store()->Section(), Store::EStoreSection::SAO);
    EXPECT_EQ(Store()->SpecialOfferToOpen(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Offers, SpecialOfferButtonOrderTest,
                         ::testing::Values(OrderCase{"Sooner", 120, 45, "sao_gems_welcome"},
                                           OrderCase{"FirstListedSooner", 45, 120, "sao_starter_bundle"},
                                           OrderCase{"TieGoesToFirstListed", 60, 60, "sao_starter_bundle"}),
                         [](const ::testing::TestParamInfo<OrderCase>& param)
                         { return std::string(param.param.name); });

TEST_F(SpecialOfferButtonTest, ASingleBuyableAssistantIsShownEveryAssistantTurnAndOpensItsStoreSection)
{
    Own("Banker");
    Own("Ad_Pass");
    Own("Market_Guru");
    CompleteTutorial();
    ASSERT_EQ(SpecialOfferButton::PurchaseableAssistants(), std::vector<std::string>{"Franchise_Assistant"});
    for (int turn = 0; turn < 3; ++turn)
    {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(Button()->TurnRunning());
        EXPECT_TRUE(Button()->CurrentOfferIsAssistants());
        EXPECT_EQ(AssistantShown(), "Franchise") << ViewText();
        EXPECT_FALSE(Shown(OFFER));
        NextTurn();
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(TapRegistered("HUD/SpecialOfferFranchise"));
    ASSERT_TRUE(UntilShown("Store")) << ViewText();
    EXPECT_EQ(Store()->Section(), Store::EStoreSection::Assistants);
    EXPECT_EQ(Store()->AssistantOffer(), Store::EStoreAssistant::Franchise);
}

TEST_F(SpecialOfferButtonTest, OffersAndAssistantsAlternateWithAPauseAndAPurchaseEndsTheTurnAtTheNextFrame)
{
    StartOffer("sao_starter_bundle", 3600);
    CompleteTutorial();
    ASSERT_EQ(Button()->CurrentSpecialOfferId(), "sao_starter_bundle");
    NextTurn();
    ASSERT_TRUE(Button()->TurnRunning());
    EXPECT_TRUE(Button()->CurrentOfferIsAssistants()) << "an assistant turn follows an offer turn";
    EXPECT_FALSE(Shown(OFFER));
    EXPECT_NE(AssistantShown(), "");
    NextTurn();
    ASSERT_TRUE(Shown(OFFER)) << "and an offer turn an assistant turn";

    // The offer bought: the turn ends at the next frame, the icon stays through the pause and the next
    // turn starts once the pause is over.
    SalesOffersManager::SetOfferPurchased("sao_starter_bundle");
    RunFrames(1);
    EXPECT_FALSE(Button()->TurnRunning());
    EXPECT_EQ(Button()->CurrentSpecialOfferId(), "");
    // A second forced change during the pause starts no second turn.
    EventManager::Raise(GameEvents::SalesOfferRefreshed(std::string(), true));
    RunSeconds(SpecialOfferButton::NEXT_TURN_PAUSE - 0.2f);
    EXPECT_FALSE(Button()->TurnRunning());
    RunSeconds(0.4f);
    ASSERT_TRUE(Button()->TurnRunning());
    EXPECT_TRUE(Button()->CurrentOfferIsAssistants());
    EXPECT_NE(AssistantShown(), "");
    EXPECT_FALSE(Shown(OFFER));
    RunSeconds(SpecialOfferButton::NEXT_TURN_PAUSE + 0.5f);
    EXPECT_TRUE(Button()->TurnRunning()) << "the turn runs its whole cycle";
    EXPECT_TRUE(Button()->CurrentOfferIsAssistants()) << "one turn, not a second one after the pause";
}

TEST_F(SpecialOfferButtonTest, AnAssistantPurchaseChoosesAgainAtOnceButLeavesAnOfferTurnAlone)
{
    Own("Banker");
    Own("Ad_Pass");
    CompleteTutorial();
    ASSERT_TRUE(Button()->CurrentOfferIsAssistants());
    const std::string first = Button()->LastAssistantOffered();
    ASSERT_TRUE(first == "Market_Guru" || first == "Franchise_Assistant") << first;
    const std::string other = first == "Market_Guru" ? "Franchise_Assistant" : "Market_Guru";

    // Bought in the middle of the turn (the assistant panel announces it): the other is shown at once.
    MoveServerTime(TURN / 2);
    Own(first);
    EventManager::Raise(GameEvents::AssistantPurchasedEvent());
    EXPECT_EQ(Button()->LastAssistantOffered(), other);
    EXPECT_EQ(AssistantShown(), other == "Market_Guru" ? "MarketingGuru" : "Franchise");
    EXPECT_EQ(SpecialOfferButton::PurchaseableAssistants(), std::vector<std::string>{other});

    // During an offer turn a purchase changes nothing.
    StartOffer("sao_gems_welcome", 3600);
    NextTurn();
    ASSERT_TRUE(Shown(OFFER));
    Own(other);
    EventManager::Raise(GameEvents::AssistantPurchasedEvent());
    EXPECT_TRUE(Shown(OFFER));
    EXPECT_EQ(AssistantShown(), "");
    EXPECT_EQ(Button()->LastAssistantOffered(), other);
}

TEST_F(SpecialOfferButtonTest, OnAnEventMapOnlyOffersAreShownTurnAfterTurn)
{
    // The event schedule of the event popups' tests.
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
    fs::remove(file);
    fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestones.json", file);
    Call("RetrieveTuning");
    Call("RetrieveViews");
    // A main offer started before the player went to the event map still shows there.
    StartOffer("sao_starter_bundle", 3600);
    Call("CommandSetCurrentEvent", {std::string("ev_main")});
    MapsTuning::SetCurrentMap();
    EventsManager::Initialize();
    ASSERT_TRUE(EventsManager::IsInSpecificEvent("ev_main"));
    CompleteTutorial();
    for (int turn = 0; turn < 3; ++turn)
    {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(Button()->TurnRunning());
        EXPECT_FALSE(Button()->CurrentOfferIsAssistants());
        EXPECT_TRUE(Shown(OFFER));
        EXPECT_EQ(AssistantShown(), "");
        NextTurn();
        if (HasFatalFailure())
            return;
    }
}

TEST_F(SpecialOfferButtonTest, TheAssistantPickComesFromTheSeededRandomSourceAndNeverRepeatsTheLastOne)
{
    Engine::Random::InitState(41);
    CompleteTutorial();
    const std::vector<std::string> buyable = SpecialOfferButton::PurchaseableAssistants();
    ASSERT_EQ(buyable.size(), 4u);
    // The first pick is the first draw of the seeded source.
    Engine::Random::InitState(41);
    const int draw = Engine::Random::Range(0, static_cast<int>(buyable.size()));
    EXPECT_EQ(Button()->LastAssistantOffered(), buyable[static_cast<std::size_t>(draw)]);

    // Each new choice (an assistant purchase announced, nothing bought) differs from the one before.
    for (int i = 0; i < 12; ++i)
    {
        const std::string before = Button()->LastAssistantOffered();
        EventManager::Raise(GameEvents::AssistantPurchasedEvent());
        EXPECT_NE(Button()->LastAssistantOffered(), before) << "choice " << i;
    }
}
TEST_F(SpecialOfferButtonTest, WithoutTheLayoutsOfferListTheButtonShowsAssistantsOnly)
{
    nlohmann::json layout =
        nlohmann::json::parse(std::ifstream(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/store_layout.json"));
    layout.erase("SAO");
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "store_layout.json";
    fs::remove(file);
    std::ofstream(file) << layout.dump();
    Call("RetrieveTuning");
    StartOffer("sao_starter_bundle", 3600);
    CompleteTutorial();
    for (int turn = 0; turn < 2; ++turn)
    {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(Button()->TurnRunning());
        EXPECT_TRUE(Button()->CurrentOfferIsAssistants());
        EXPECT_FALSE(Shown(OFFER));
        NextTurn();
        if (HasFatalFailure())
            return;
    }
}
} // namespace
