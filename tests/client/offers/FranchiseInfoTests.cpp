// A franchised map's info screen and the HUD's reel pip on the game-screen fixture: the map made
// complete (so franchised by the rules of features/franchise.py), the screen opened as the map
// selection's panel opens it (its id with the map id), then used by taps.

#include "support/GameScreenWorld.h"

#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/FranchiseInfo.h"
#include "offers/FranchiseManager.h"
#include "offers/ReelHudButton.h"
#include "ui/AnimatedButton.h"
#include "ui/AnimatedButtonIconPip.h"
#include "ui/ScreenIDObject.h"
#include "ui/TheaterSelect.h"

#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Resources.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr const char* SCREEN = "FranchiseInfo";

// Each test starts with one franchised map whose reward is waiting to be collected. m_Map names it
// for the screen, the manager and the script alike.
class FranchiseInfoTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_Map = TheaterSelect::MapsList().front();
        // Marks every main goal of the map as completed in the team state. The setdefault calls
        // create whichever levels are missing and keep existing ones, and "main or []" covers a
        // map without main goals.
        RunCommand("from features import map_select\n"
                   "kind, main, _needs = map_select._shape('" +
                   m_Map +
                   "')\n"
                   "team.setdefault(kind, {}).setdefault('" +
                   m_Map +
                   "', {}).setdefault('completed', {})"
                   ".update({goal: 1 for goal in (main or [])})\n");
        // Has to follow the script above, so that the manager reads a team state in which the map
        // is complete. The assertion stops a test whose map did not become franchised.
        FranchiseManager::Instance().Initialize();
        ASSERT_TRUE(FranchiseManager::Instance().IsMapFranchised(m_Map));
        Bus().Record<GameEvents::ShowRewardsEvent>();
    }

    // Opens the screen for m_Map and returns its object, or null when it does not appear or the id
    // refers to something else. It uses ADD_FAILURE because ASSERT macros cannot be used in a
    // function that returns a value; callers assert the result.
    FranchiseInfo* Open()
    {
        OpenScreen(SCREEN, {m_Map}, true);
        if (!UntilShown(SCREEN))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/FranchiseInfo");
        return id != nullptr ? dynamic_cast<FranchiseInfo*>(id->Reference()) : nullptr;
    }
    // Rows count from zero: Row(1, "Left") gives "FranchiseInfo/Production/Row1/Left".
    static std::string Row(int row, const char* side)
    {
        return std::string(SCREEN) + "/Production/Row" + std::to_string(row) + "/" + side;
    }
    // The script's balance, so the checks do not depend on what a counter on screen shows.
    static double Gold() { return Call("get_currency_by_type", {"Franchise"}).GetDouble(); }

    std::string m_Map;
};

TEST_F(FranchiseInfoTest, TheScreenShowsHowTheGoldIsMadeAndTheTotal)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextAt(std::string(SCREEN) + "/ChallengeFormula"),
              "<sprite name=\"ChallengeStar\">1 = <sprite name=\"Franchise\">5");
    EXPECT_EQ(TextAt(std::string(SCREEN) + "/ChallengeDesc"),
              "Each challenge star adds 5 franchise gold to every collection.");
    // Two sources answered for three rows: the third row is hidden.
    EXPECT_EQ(TextAt(Row(0, "Left")), "Goals completed : ");
    EXPECT_EQ(TextAt(Row(1, "Left")), "Challenge stars : ");
    // With no challenge stars, the goals row alone makes up the reward, which is why that row and
    // the total are both compared with the same number below.
    EXPECT_EQ(TextAt(Row(1, "Right")), "<sprite name=\"Franchise\">0");
    EXPECT_FALSE(Shown(std::string(SCREEN) + "/Production/Row2"));
    const double reward = FranchiseManager::Instance().GetReward(m_Map).Get("Franchise").GetDouble();
    // The cast drops the decimals that std::to_string would write for a double: 40.0 would become
    // "40.000000" instead of "40". There is no thousands separator either, so the text fits a row
    // only for rewards below 1000.
    EXPECT_EQ(TextAt(Row(0, "Right")),
              "<sprite name=\"Franchise\">" + std::to_string(static_cast<int>(reward)));
    EXPECT_EQ(TextAt(std::string(SCREEN) + "/Total/Amount"),
              "<sprite name=\"Franchise\">" + std::to_string(static_cast<int>(reward)));
}

TEST_F(FranchiseInfoTest, MoreSourcesThanRowsShowTheFirstOnesWithTheirTextsAndColours)
{
    // Redefines the script function before the screen is opened, so the screen is filled from
    // these four sources. Three rows take a, b and c, and d is left out. Source a brings its text
    // ready to show, while b brings an id that the screen turns into "Challenge stars".
    RunScript("import qsdk\n"
              "@qsdk.function\n"
              "def get_franchise_gold_production_possibilities(map_id):\n"
              "    return {'a': {'text': 'Raw', 'amount': 1200, 'available': True},\n"
              "            'b': {'text_id': 'FRANCHISE_ROW_STARS', 'amount': 3, 'available': False},\n"
              "            'c': {'text': 'Third', 'amount': 4, 'available': True},\n"
              "            'd': {'text': 'Fourth', 'amount': 5, 'available': True}}\n");
    FranchiseInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(Row(0, "Left")), "Raw : ");
    EXPECT_EQ(TextAt(Row(0, "Right")), "<sprite name=\"Franchise\">1,200");
    EXPECT_EQ(TextAt(Row(1, "Left")), "Challenge stars : ");
    EXPECT_EQ(TextAt(Row(2, "Left")), "Third : ");
    // Colours are not part of the text on screen, so they are read from the row's text objects.
    // Source a is available and b is not, which gives the two rows different colours.
    const auto* left0 = screen->m_ProductionStats[0].m_LeftText.Get();
    const auto* left1 = screen->m_ProductionStats[1].m_LeftText.Get();
    ASSERT_NE(left0, nullptr);
    ASSERT_NE(left1, nullptr);
    EXPECT_EQ(left0->GetColor(), screen->m_AvailableTextColor);
    EXPECT_EQ(left1->GetColor(), screen->m_UnavailableTextColor);
}

TEST_F(FranchiseInfoTest, CollectingShowsTheCooldownAndTheButtonTakesPressesASecondAfterItHasRun)
{
    FranchiseInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(std::string(SCREEN) + "/Collect/Label"), "Collect");
    const double before = Gold();
    // Read before collecting, as the expected gain for both collections in this test.
    const double reward = FranchiseManager::Instance().GetReward(m_Map).Get("Franchise").GetDouble();
    ASSERT_TRUE(Tap(std::string(SCREEN) + "/Collect"));
    RunFrames(2);
    EXPECT_DOUBLE_EQ(Gold(), before + reward);
    EXPECT_EQ(Bus().Count<GameEvents::ShowRewardsEvent>(), 1u) << "the reward toast";
    EXPECT_TRUE(screen->HasCollectTimer());
    AnimatedButton* collect = screen->m_CollectButton.Get();
    ASSERT_NE(collect, nullptr);
    EXPECT_FALSE(collect->Interactive());
    EXPECT_NE(TextAt(std::string(SCREEN) + "/Collect/Label"), "Collect") << "the cooldown's time is shown";

    // A press during the cooldown does nothing (a finger cannot press the greyed button; the call can).
    screen->OnCollectPressed();
    EXPECT_DOUBLE_EQ(Gold(), before + reward);

    // One past the cooldown, so that it has run out and not merely reached its end.
    MoveServerTime(FranchiseManager::Instance().GetTotalCooldown(m_Map) + 1);
    RunFrames(2);
    EXPECT_FALSE(screen->HasCollectTimer());
    EXPECT_EQ(TextAt(std::string(SCREEN) + "/Collect/Label"), "Collect");
    EXPECT_FALSE(collect->Interactive()) << "the press waits a second of real time";
    // Moving the server clock does not shorten this wait, as it runs on real time. The 1.2 seconds
    // leave a margin over the one second.
    RunSeconds(1.2F);
    EXPECT_TRUE(collect->Interactive());
    ASSERT_TRUE(Tap(std::string(SCREEN) + "/Collect"));
    // Two collections in all: the press during the cooldown added nothing, or this would be three
    // times the reward.
    EXPECT_DOUBLE_EQ(Gold(), before + 2 * reward);
    ASSERT_TRUE(Tap(std::string(SCREEN) + "/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown(SCREEN); }));
}

TEST_F(FranchiseInfoTest, TheReelPipShowsWhileAFranchiseRewardWaits)
{
    const auto buttons = Engine::FindObjectsOfType<ReelHudButton>(true);
    // Asserted before the first element is used, since an empty list has none.
    ASSERT_EQ(buttons.size(), 1u) << "the HUD's menu button carries one";
    const AnimatedButtonIconPip* pip = buttons[0]->m_Pip.Get();
    ASSERT_NE(pip, nullptr);
    // Lit without any action here, because SetUp made the map franchised and nothing has been
    // collected yet.
    EXPECT_TRUE(pip->IsPipEnabled());
    // Collects through the manager with the info screen never opened, so the pip has to follow the
    // manager's state and not the screen.
    FranchiseManager::Instance().ClaimReward(m_Map);
    RunFrames(2);
    EXPECT_FALSE(pip->IsPipEnabled()) << "collected: nothing waits";
    MoveServerTime(FranchiseManager::Instance().GetTotalCooldown(m_Map) + 1);
    RunFrames(2);
    EXPECT_TRUE(pip->IsPipEnabled()) << "the availability timer ran out";
}
} // namespace
