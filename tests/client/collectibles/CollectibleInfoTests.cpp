// The collectible info popup and its card on the game-screen fixture: opened by a tap on a cell of the
// collectibles screen, then used by taps on its buy, claim and card. The script's answers are set by
// each test; the purchase goes through the stand-in's store.

#include "support/CollectiblesScreenWorld.h"

#include "collectibles/CollectibleData.h"
#include "collectibles/CollectibleInfoDisplay.h"
#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Answer for Car_Comet that the claim tests give to GetCollectibleData: progress is 3 of 3 and
// can_claim is True, so the popup's card offers the claim. The poster_id matters too, because a
// refused claim is logged under Poster_Film and not under the car's own id.
constexpr const char* COMET_DATA = "{'level': 1, 'max_level': 5, 'Maxed': False, 'cur_progress': 3, "
                                   "'required_progress': 3, 'claimable_data': {'global_upgrade': '', "
                                   "'level_to_reach': 2, 'can_claim': True}, 'poster_id': 'Poster_Film'}";

// One presentation state of Car_Comet at the given progress.
std::string State(int level, int cur, bool leveledUp)
{
    // The text is a Python literal, so the flag is spelled True or False with a capital. Only
    // level, progress and leveled_up vary; the required progress stays at 6, so State(1, 4, false)
    // reads as level 1 at 4 of 6.
    return "{'level': " + std::to_string(level) + ", 'max_level': 5, 'Maxed': False, 'leveled_up': " +
           (leveledUp ? "True" : "False") + ", 'cur_progress': " + std::to_string(cur) +
           ", 'required_progress': 6, 'claimable_data': {'global_upgrade': '', 'can_claim': False}, "
           "'boost_data': {'stations': ['All'], 'cur_mult': 1.5, 'next_mult': 1.6, 'max_mult': 3.0}}";
}

// Fixture whose tests follow one order: override the default script answers, call OpenInfo to
// reach the popup through real taps, then tap the card and check the recorded script calls, the
// recorded events and the card's state.
class CollectibleInfoTest : public CollectiblesTest::CollectiblesScreenWorld
{
protected:
    void SetUp() override
    {
        CollectiblesScreenWorld::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // scripts and answers below would be set on a world that did not come up.
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::CollectibleLevelChanged>();
        Bus().Record<GameEvents::CollectibleStatIncremented>();
        RunScript("import qsdk\n@qsdk.command\ndef CommandClaimGlobalUpgrade(*a):\n    return {'claimed': True}\n");
        SetAnswer("GetCollectiblePresentationData", "[]");
        SetAnswer("CanClaimPoster", "False");
        SetAnswer("GetCollectibleBoost",
                  "{'stations': ['All'], 'cur_mult': 1.5, 'next_mult': 1.75, 'max_mult': 3.0, 'stat': 'Value'}");
        // OpenInfo taps a cell by collectible id, so both cars used by the tests must be listed
        // here: Car_Comet as owned and Car_Buyable as listed at level 0.
        SetAnswer("GetGlobalUpgradesData",
                  "{'Owned': {'Cars': {'Car_Comet': {'level': 1, 'cur_progress': 3, 'required_progress': 3}}}, "
                  "'Listed': {'Cars': {'Car_Buyable': {'level': 0}}}, 'Locked': {}, 'OwnedCount': 1, "
                  "'TotalCount': 2, 'Stats': {'earnings_rate_delta': 0, 'customer_rate_delta': 0}}");
        SetAnswer("GetCollectibleData", "{'level': 0, 'max_level': 1, 'Maxed': False}");
        // Raised after the answers are in place, so that whatever reads the scripts in response
        // gets these and not the earlier ones.
        EventManager::Raise(GameEvents::CollectiblesStateChanged());
    }

    // After the test's own answers: recording wraps the functions as they are then.
    CollectibleInfoDisplay* OpenInfo(const std::string& collectibleID)
    {
        // CanClaim is not among the recorded functions, so a test can still change its answer
        // while the popup is open.
        Script().Record({"CommandPurchaseProduct", "CommandClaimGlobalUpgrade", "GetCollectiblePresentationData"});
        if (!TapRegistered("HUD/CollectiblesButton") || !UntilShown("Collectables"))
            return nullptr;
        if (!TapRegistered("Collectables/Collectible/" + collectibleID) || !UntilShown("CollectibleInfoDisplay"))
        {
            // The function returns a pointer, so a fatal ASSERT macro cannot be used here; the
            // failure is added with the visible screen, and the caller's ASSERT_NE on the null
            // result stops the test.
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/CollectibleInfoDisplay")
            ->GetScreen<CollectibleInfoDisplay>();
    }

    static std::string Title(const CollectibleData* card)
    {
        return card->m_PresentationText.Get() != nullptr ? card->m_PresentationText.Get()->GetText() : "<none>";
    }
};

TEST_F(CollectibleInfoTest, TheClaimabilityGatesThePurchaseAndABoughtCarIsPresented)
{
    // The balance is the same for both taps on Buy, so CanClaim's answer alone separates the
    // refused purchase from the successful one.
    SetBalance("Regular", 1000);
    SetAnswer("CanClaim", "False");
    // States run from newest to oldest: index 0 is the car after the purchase, index 1 the car
    // before it. One copy therefore needs two states, and the level 0 state shown first gives the
    // title "New!".
    SetAnswer("GetCollectiblePresentationData", "[{'level': 1, 'max_level': 1, 'Maxed': True}, "
                                                "{'level': 0, 'max_level': 1, 'Maxed': False}]");
    CollectibleInfoDisplay* info = OpenInfo("Car_Buyable");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->CollectibleID(), "Car_Buyable");
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Buy"));
    RunFrames(5);
    EXPECT_TRUE(Script().Calls("CommandPurchaseProduct").empty()) << "a collectible that cannot be bought";
    EXPECT_EQ(Bus().Count<GameEvents::CollectibleLevelChanged>(), 0u);

    // No state event is raised after this change, so the next tap succeeds only if claimability is
    // asked again and not kept from the first tap.
    SetAnswer("CanClaim", "True");
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Buy"));
    RunFrames(5);
    ASSERT_EQ(Script().Calls("CommandPurchaseProduct").size(), 1u);
    // Recorded arguments are in text form with strings quoted, and the command receives the
    // product's id, not the collectible's.
    EXPECT_EQ(Script().Calls("CommandPurchaseProduct")[0].m_Args[0], "\"collectible_car_buyable\"");
    EXPECT_EQ(Bus().Count<GameEvents::CollectibleLevelChanged>(), 1u);
    ASSERT_EQ(Bus().Count<GameEvents::CollectibleStatIncremented>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::CollectibleStatIncremented>()[0].m_CollectibleID, "Car_Buyable");
    // The card presents the one copy, from the state before it.
    CollectibleData* card = info->Card();
    ASSERT_TRUE(card->InPresentation());
    ASSERT_EQ(Script().Calls("GetCollectiblePresentationData").size(), 1u);
    EXPECT_EQ(Script().Calls("GetCollectiblePresentationData")[0].m_Args[1], "1");
    EXPECT_EQ(Title(card), "New!");
}

TEST_F(CollectibleInfoTest, ARefusedClaimChangesNothingOnScreen)
{
    SetAnswer("CanClaim", "False");
    SetAnswer("GetCollectibleData", COMET_DATA);
    // Replaces the succeeding command from SetUp, and must run before OpenInfo, which wraps
    // whichever version is defined at that point.
    RunScript("import qsdk\n@qsdk.command\ndef CommandClaimGlobalUpgrade(*a):\n    raise ValueError('nothing to claim')\n");
    CollectibleInfoDisplay* info = OpenInfo("Car_Comet");
    ASSERT_NE(info, nullptr);
    // A levelled car at three of three shows the claim even with the claim information of a cell.
    ASSERT_TRUE(Shown("CollectibleInfoDisplay/Card/CollectInfoBacking/Claim")) << ViewText();
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Claim"));
    RunFrames(5);
    // The tap does reach the script, so the checks below show that the refusal itself holds back
    // the event and the presentation.
    EXPECT_EQ(Script().Calls("CommandClaimGlobalUpgrade").size(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::CollectibleStatIncremented>(), 0u);
    EXPECT_FALSE(info->Card()->InPresentation());
    EXPECT_TRUE(Script().Calls("GetCollectiblePresentationData").empty());
    EXPECT_TRUE(Logged("\"CommandClaimGlobalUpgrade\" for Poster_Film was refused")) << ::testing::PrintToString(m_Log);
}

TEST_F(CollectibleInfoTest, APresentationStepsOncePerTapAndEndsInDetailMode)
{
    SetAnswer("CanClaim", "False");
    SetAnswer("GetCollectibleData", COMET_DATA);
    // Three states, newest first. Opening shows index 2 (3 of 6) and leaves the index at 1; the
    // first tap shows index 1 (4 of 6) and leaves 0; the second shows index 0 (5 of 6) and leaves
    // -1.
    SetAnswer("GetCollectiblePresentationData", "[" + State(1, 5, false) + ", " + State(1, 4, false) + ", " +
                                                    State(1, 3, false) + "]");
    CollectibleInfoDisplay* info = OpenInfo("Car_Comet");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Claim"));
    RunFrames(2);
    CollectibleData* card = info->Card();
    ASSERT_TRUE(card->InPresentation());
    EXPECT_EQ(Bus().Count<GameEvents::CollectibleStatIncremented>(), 1u);
    // The last state was shown: one copy before the next.
    EXPECT_EQ(card->RewardIndex(), 1);

    // A double tap advances once.
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Tap"));
    // This tap lands while the first one's step is still running. Had it counted, the index would
    // end at -1 and not at 0.
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Tap"));
    EXPECT_TRUE(card->StepRunning());
    ASSERT_TRUE(RunUntil([&] { return !card->StepRunning(); }, 3));
    EXPECT_EQ(card->RewardIndex(), 0);
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Tap"));
    ASSERT_TRUE(RunUntil([&] { return !card->StepRunning(); }, 3));
    EXPECT_EQ(card->RewardIndex(), -1);
    // With no state left the card returns to detail mode; the index never goes below the start.
    for (int i = 0; i < 3; ++i)
    {
        // The result is not asserted, because the card leaves its presentation during these taps
        // and the target need not accept them all.
        Driver().TapRegistered("CollectibleInfo/Card/Tap");
        ASSERT_TRUE(RunUntil([&] { return !card->StepRunning(); }, 3));
        EXPECT_EQ(card->RewardIndex(), -1);
    }
    EXPECT_FALSE(card->InPresentation());
}

TEST_F(CollectibleInfoTest, AShortPresentationAnswerStopsAtItsLastState)
{
    SetAnswer("CanClaim", "False");
    SetAnswer("GetCollectibleData", COMET_DATA);
    RunScript("import qsdk\n@qsdk.command\ndef CommandClaimGlobalUpgrade(*a):\n    return {'claimed': True}\n");
    // The claim succeeds but brings no state at all, where one copy was asked for. The card has to
    // log the mismatch and keep its index at -1 without reading from the empty list.
    SetAnswer("GetCollectiblePresentationData", "[]");
    CollectibleInfoDisplay* info = OpenInfo("Car_Comet");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/Claim"));
    RunFrames(2);
    EXPECT_TRUE(Logged("gave 0 states for 1 copies of Car_Comet")) << ::testing::PrintToString(m_Log);
    EXPECT_EQ(info->Card()->RewardIndex(), -1);
}
} // namespace
