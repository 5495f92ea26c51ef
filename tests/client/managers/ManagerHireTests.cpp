// Manager hire and the managers screens, reached as a player reaches them: the HUD's managers button
// opens the managers screen, the grid's end card the hire screen, whose boxes are bought by taps; the
// station screen's manager row opens the slot's manager screen. The test map is the power tests' map
// with a "Movies" stand of two instances, selling the bundled boxes as its own (MapBoxes: each manager
// purchase's prefix followed by the map's tuning key). The bundled boxes: cash (20000 Regular; Common mgr_ava,
// Rare mgr_bo, Legendary mgr_cy, Mythic mgr_dee), legendary (400 Premium or one ManagerToken; mgr_cy
// 75 %, mgr_dee 25 %). The SDK's draws are seeded, so each case draws the same manager every run.

#include "support/GameScreenWorld.h"

#include "collectibles/GachaBoxOdds.h"
#include "collectibles/GachaScreen.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "hud/StationDisplay.h"
#include "managers/HireManager.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerCellInitializer.h"
#include "managers/ManagerCellPooledGrid.h"
#include "managers/ManagerDisplay.h"
#include "managers/ManagerPanel.h"
#include "managers/ManagerPurchase.h"
#include "managers/ManagerPurchasedToaster.h"
#include "managers/ManagerWidgetNew.h"
#include "managers/NewManagersOffice.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/PointerInput.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr const char* DATA = "team['Map_StationTest']['managers']['data']";

template <class T> T* ScreenOf(const std::string& id)
{
    return Engine::Resources::Load<ScreenIDObject>("ui/ids/" + id)->GetScreen<T>();
}

class ManagerHireTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/ManagerPowersMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/managers/MoviesStand");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/managers/MapBoxes");
        options.m_Scene = "ManagerPowersMap";
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RunFrames(2);
        RunCommand("data = team['Map_StationTest']\ndata['Stations']['TestStand'] = [{}, {}]");
        Script().Record({"CommandPurchaseManagerBox", "CommandAssignManager", "CommandActivateAllManagerPowers"});
        Bus().Record<GameEvents::GachaBoxOpenedEvent>();
        Bus().Record<GameEvents::GachaPurchasedEvent>();
        Bus().Record<GameEvents::DisplayManagerTokenEvent>();
    }

    void Own(const std::string& manager, int level, int dupes, const std::string& station = "", int index = -1)
    {
        RunCommand(std::string(DATA) + "['" + manager + "'] = {'station_info': ['" + station + "', " +
                   std::to_string(index) + "], 'level': " + std::to_string(level) +
                   ", 'dupes': " + std::to_string(dupes) + "}");
    }

    void SetBalance(const std::string& currency, double amount)
    {
        RunCommand("team['Currencies']['" + currency + "'] = " + std::to_string(static_cast<long long>(amount)));
    }

    static double Balance(const std::string& currency)
    {
        return Call("get_currency_by_type", {QSDK::Param(currency)}).GetDouble();
    }

    static std::string StandingAt(int index)
    {
        return Call("GetStationManager", {QSDK::Param("TestStand"), QSDK::Param(static_cast<std::int64_t>(index))})
            .GetString();
    }

    static QSDK::JSONNode Record(const std::string& manager)
    {
        return Call("GetManagerStat", {QSDK::Param(manager)}).GetJSONNode();
    }

    static std::vector<std::string> LastRewards()
    {
        std::vector<std::string> ids;
        const QSDK::JSONNode rewards = Call("GetGachaRewards").GetJSONNode();
        for (std::int64_t i = 0; i < rewards.GetChildCount(); ++i)
            ids.push_back(rewards.Get(i).GetString());
        return ids;
    }

    static std::vector<std::string> GridManagers(const ManagerWidgetNew& widget)
    {
        std::vector<std::string> ids;
        for (const ManagerCellInitializer* card : widget.Initializers())
            ids.push_back(card->Manager() != nullptr ? card->Manager()->ManagerID() : "<none>");
        return ids;
    }

    // HUD managers button, then the managers screen.
    NewManagersOffice* OpenManagers()
    {
        if (!TapRegistered("HUD/Managers") || !UntilShown("NewManagersOffice"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        RunFrames(2);
        return ScreenOf<NewManagersOffice>("NewManagersOffice");
    }

    // The grid's end card of the screen, then the hire screen.
    HireManager* OpenHire(const std::string& screen)
    {
        if (!TapRegistered(screen + "/Hire") || !UntilShown("ManagerPurchase"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        RunFrames(2);
        ManagerPurchase* hire = ScreenOf<ManagerPurchase>("ManagerPurchase");
        return hire != nullptr ? hire->Hire() : nullptr;
    }

    // The stand (instance 0), then the manager row: the slot's manager screen.
    ManagerDisplay* OpenSlot()
    {
        if (!TapWorld(Find("TestStand")) || !UntilShown("StationDisplay"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        const bool occupied = !StandingAt(0).empty();
        if (!TapRegistered(occupied ? "StationDisplay/ManagerPortrait" : "StationDisplay/ManagerAssign") ||
            !UntilShown("ManagerDisplay"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        RunFrames(2);
        return ScreenOf<ManagerDisplay>("ManagerDisplay");
    }

    // Taps a box and waits for the reward screen to open it.
    bool Buy(const std::string& box)
    {
        const std::size_t opened = Bus().Count<GameEvents::GachaBoxOpenedEvent>();
        if (!TapRegistered("ManagerPurchase/" + box))
            return false;
        return FramesUntil([&] { return Bus().Count<GameEvents::GachaBoxOpenedEvent>() > opened; }, 300);
    }

    static std::string RowManager()
    {
        auto* station = ScreenOf<StationDisplay>("StationDisplay");
        return station != nullptr && station->Manager() != nullptr ? station->Manager()->ManagerID() : "<none>";
    }
};

TEST_F(ManagerHireTest, TheHudsManagersButtonOpensEveryOwnedManagerWithTheTokenCounter)
{
    Own("mgr_ava", 1, 0);
    Own("mgr_bo", 1, 0, "TestStand", 1);
    NewManagersOffice* office = OpenManagers();
    ASSERT_NE(office, nullptr);
    ASSERT_NE(office->Widget(), nullptr);
    std::vector<std::string> shown = GridManagers(*office->Widget());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"mgr_ava", "mgr_bo"}));
    ASSERT_EQ(Bus().Count<GameEvents::DisplayManagerTokenEvent>(), 1u);
    EXPECT_TRUE(Bus().Records<GameEvents::DisplayManagerTokenEvent>()[0].shouldShow);
    ASSERT_TRUE(TapRegistered("NewManagersOffice/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("NewManagersOffice"); }, 120));
    ASSERT_EQ(Bus().Count<GameEvents::DisplayManagerTokenEvent>(), 2u);
    EXPECT_FALSE(Bus().Records<GameEvents::DisplayManagerTokenEvent>()[1].shouldShow);
}

// The managers whose cards are shown, in no particular order.
std::vector<std::string> ShownCards(const ManagerWidgetNew& widget)
{
    std::vector<std::string> ids;
    const ManagerCellPooledGrid* grid = widget.m_Managers.Get();
    if (grid == nullptr)
        return ids;
    const Engine::Transform* list = grid->GetTransform();
    for (int i = 0; i < list->GetChildCount(); ++i)
    {
        const Engine::GameObject* item = list->GetChild(i)->GetGameObject();
        const ManagerCell* cell = item->GetComponent<ManagerCell>();
        if (cell != nullptr && item->GetActiveSelf() && cell != grid->EndCard() && cell->Manager() != nullptr)
            ids.push_back(cell->Manager()->ManagerID());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A fill shows the team as it is at that fill: a card of a manager gone since the last one is hidden,
// a manager that came is shown.
TEST_F(ManagerHireTest, EachFillShowsTheCardsOfTheManagersOwnedThenAndHidesTheRest)
{
    Own("mgr_ava", 1, 0);
    Own("mgr_bo", 1, 0);
    NewManagersOffice* office = OpenManagers();
    ASSERT_NE(office, nullptr);
    ASSERT_NE(office->Widget(), nullptr);
    EXPECT_EQ(ShownCards(*office->Widget()), (std::vector<std::string>{"mgr_ava", "mgr_bo"}));

    RunCommand(std::string("del ") + DATA + "['mgr_bo']");
    ASSERT_TRUE(TapRegistered("NewManagersOffice/Sort"));
    RunFrames(2);
    EXPECT_EQ(ShownCards(*office->Widget()), (std::vector<std::string>{"mgr_ava"}));

    Own("mgr_bo", 2, 0);
    ASSERT_TRUE(TapRegistered("NewManagersOffice/Sort"));
    RunFrames(2);
    EXPECT_EQ(ShownCards(*office->Widget()), (std::vector<std::string>{"mgr_ava", "mgr_bo"}));
}

struct PaymentCase
{
    const char* m_Name;
    const char* m_Button;
    double m_Regular, m_Premium, m_Tokens;             // balances before
    double m_RegularAfter, m_PremiumAfter, m_TokensAfter; // after one box
};

class ManagerHirePaymentTest : public ManagerHireTest, public ::testing::WithParamInterface<PaymentCase>
{
};

// Each payment buys one box: its price leaves the balance, the drawn manager joins the team and the
// reward screen opens the box (its card names the manager), then the grid lists the new manager.
TEST_P(ManagerHirePaymentTest, ABoxIsPaidItsWayAndItsManagerJoinsTheTeam)
{
    const PaymentCase& c = GetParam();
    SetBalance("Regular", c.m_Regular);
    SetBalance("Premium", c.m_Premium);
    SetBalance("ManagerToken", c.m_Tokens);
    NewManagersOffice* office = OpenManagers();
    ASSERT_NE(office, nullptr);
    ASSERT_NE(OpenHire("NewManagersOffice"), nullptr);
    ASSERT_TRUE(Buy(c.m_Button)) << ViewText();
    EXPECT_EQ(Script().Calls("CommandPurchaseManagerBox").size(), 1u);
    EXPECT_DOUBLE_EQ(Balance("Regular"), c.m_RegularAfter);
    EXPECT_DOUBLE_EQ(Balance("Premium"), c.m_PremiumAfter);
    EXPECT_DOUBLE_EQ(Balance("ManagerToken"), c.m_TokensAfter);
    const std::vector<std::string> drawn = LastRewards();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].rfind("Manager_", 0), 0u);
    const std::string manager = drawn[0].substr(8);
    EXPECT_TRUE(MapsTuning::CurrentMap()->GetManager(manager)->Owned());
    GachaScreen* gacha = ScreenOf<GachaScreen>("GachaScreen");
    ASSERT_NE(gacha, nullptr);
    EXPECT_TRUE(gacha->ShowsBox());
    EXPECT_EQ(gacha->RewardIDs(), drawn);
    EXPECT_EQ(gacha->CardCount(), 1u);
    ASSERT_TRUE(TapThroughRewards());
    RunFrames(30);
    const std::vector<std::string> shown = GridManagers(*office->Widget());
    EXPECT_NE(std::find(shown.begin(), shown.end(), manager), shown.end());
}

INSTANTIATE_TEST_SUITE_P(Payments, ManagerHirePaymentTest,
                         ::testing::Values(PaymentCase{"Cash", "Chance", 600, 50, 0, 100, 50, 0},
                                           PaymentCase{"Premium", "Legendary", 100, 450, 0, 100, 50, 0},
                                           PaymentCase{"HeldToken", "Legendary", 100, 10, 1, 100, 10, 0}),
                         [](const ::testing::TestParamInfo<PaymentCase>& row)
                         { return std::string(row.param.m_Name); });

// A box that can no longer award shows "MAXED_OUT" and takes no tap; nor does a box the player cannot
// afford: nothing is bought.
TEST_F(ManagerHireTest, ABoxThatCanNoLongerAwardIsDisabledAndAnUnaffordableOneBuysNothing)
{
    Own("mgr_cy", 5, 31);
    Own("mgr_dee", 5, 31);
    SetBalance("Premium", 1000);
    SetBalance("Regular", 10);
    ASSERT_NE(OpenManagers(), nullptr);
    HireManager* hire = OpenHire("NewManagersOffice");
    ASSERT_NE(hire, nullptr);
    EXPECT_FALSE(hire->LegendaryCanAward());
    EXPECT_EQ(TextAt("ManagerPurchase/Hire/Legendary/Price"), "Maxed out");
    EXPECT_NONFATAL_FAILURE(TapRegistered("ManagerPurchase/Legendary"), "cannot tap");
    EXPECT_NONFATAL_FAILURE(TapRegistered("ManagerPurchase/Chance"), "cannot tap");
    RunFrames(10);
    EXPECT_TRUE(Script().Calls("CommandPurchaseManagerBox").empty());
    EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 0u);
    EXPECT_DOUBLE_EQ(Balance("Premium"), 1000);
}

// Two taps on the box in one frame buy one box.
TEST_F(ManagerHireTest, ADoubleTapOnHireBuysOneBox)
{
    SetBalance("Regular", 100000);
    ASSERT_NE(OpenManagers(), nullptr);
    ASSERT_NE(OpenHire("NewManagersOffice"), nullptr);
    Engine::Vector2 centre;
    ASSERT_TRUE(Marquee::Player::TapDriver::CentreOf("ManagerPurchase/Hire/Chance", centre)) << ViewText();
    Engine::UI::PointerInput::Tap(centre);
    Engine::UI::PointerInput::Tap(centre);
    RunFrames(2);
    Engine::UI::PointerInput::Tap(centre);
    RunFrames(60);
    EXPECT_EQ(Script().Calls("CommandPurchaseManagerBox").size(), 1u);
    EXPECT_DOUBLE_EQ(Balance("Regular"), 99500);
    EXPECT_EQ(Bus().Count<GameEvents::GachaBoxOpenedEvent>(), 1u);
}

// A refused purchase (the SDK changed nothing) opens no box and runs no hire step.
TEST_F(ManagerHireTest, ARefusedPurchaseOpensNoBoxAndRunsNoHireStep)
{
    SetBalance("Regular", 100000);
    NewManagersOffice* office = OpenManagers();
    ASSERT_NE(office, nullptr);
    ASSERT_NE(OpenHire("NewManagersOffice"), nullptr);
    RunScript("import qsdk\n@qsdk.command\ndef CommandPurchaseManagerBox(box_id):\n"
              "    raise ValueError('refused')\n");
    Engine::LogCapture log;
    ASSERT_TRUE(TapRegistered("ManagerPurchase/Chance"));
    RunFrames(30);
    EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 0u);
    EXPECT_EQ(Bus().Count<GameEvents::GachaBoxOpenedEvent>(), 0u);
    EXPECT_FALSE(office->Widget()->AwaitingBox());
    EXPECT_FALSE(ScreenShown("GachaScreen"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "was refused"));
    EXPECT_DOUBLE_EQ(Balance("Regular"), 100000);
}

// A duplicate raises the drawn manager's progress by one.
TEST_F(ManagerHireTest, ADuplicateRaisesItsManagersProgress)
{
    Own("mgr_cy", 1, 0);
    Own("mgr_dee", 1, 0);
    SetBalance("Premium", 400);
    ASSERT_NE(OpenManagers(), nullptr);
    ASSERT_NE(OpenHire("NewManagersOffice"), nullptr);
    ASSERT_TRUE(Buy("Legendary")) << ViewText();
    const std::vector<std::string> drawn = LastRewards();
    ASSERT_EQ(drawn.size(), 1u);
    const std::string manager = drawn[0].substr(8);
    EXPECT_EQ(Record(manager).Get("dupes").GetLong(), 1);
    EXPECT_EQ(Record(manager == "mgr_cy" ? "mgr_dee" : "mgr_cy").Get("dupes").GetLong(), 0);
}

// A hire from an empty slot's manager screen puts the hired manager on the slot once the box is open;
// the panel and the station screen show it at once. Hire screen pushes do not pile up their steps.
TEST_F(ManagerHireTest, AHireFromAnEmptySlotFillsTheSlot)
{
    SetBalance("Regular", 100000);
    ManagerDisplay* slot = OpenSlot();
    ASSERT_NE(slot, nullptr);
    // The hire screen opened and closed once before: its push brought a step that must not run again.
    ASSERT_NE(OpenHire("ManagerDisplay"), nullptr);
    ASSERT_TRUE(TapRegistered("ManagerPurchase/Close"));
    ASSERT_TRUE(FramesUntil(
        [] { return Marquee::Player::TapDriver::CheckRegistered("ManagerDisplay/Hire").Pressable; }, 120));
    ASSERT_NE(OpenHire("ManagerDisplay"), nullptr);
    EXPECT_EQ(ScreenOf<ManagerPurchase>("ManagerPurchase")->HireCallbackCount(), 1u);
    ASSERT_TRUE(Buy("Chance")) << ViewText();
    const std::string manager = LastRewards().at(0).substr(8);
    EXPECT_EQ(StandingAt(0), manager);
    EXPECT_EQ(Script().Calls("CommandAssignManager").size(), 1u);
    ASSERT_NE(slot->Panel(), nullptr);
    ASSERT_NE(slot->Panel()->Manager(), nullptr);
    EXPECT_EQ(slot->Panel()->Manager()->ManagerID(), manager);
    EXPECT_EQ(RowManager(), manager);
    // The grid leaves out the slot's manager.
    const std::vector<std::string> shown = GridManagers(*slot->Widget());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), manager), shown.end());
}

// A hire from an occupied slot's screen assigns nothing.
TEST_F(ManagerHireTest, AHireFromAnOccupiedSlotAssignsNothing)
{
    Own("mgr_bo", 1, 0, "TestStand", 0);
    SetBalance("Regular", 100000);
    ASSERT_NE(OpenSlot(), nullptr);
    ASSERT_NE(OpenHire("ManagerDisplay"), nullptr);
    ASSERT_TRUE(Buy("Chance")) << ViewText();
    EXPECT_EQ(StandingAt(0), "mgr_bo");
    EXPECT_TRUE(Script().Calls("CommandAssignManager").empty());
}

// The slot's power button is the panel's: its tap starts the standing manager's power and tells the
// station screen; a manager at a stand it does not like shows the tool tip and a dead power button.
TEST_F(ManagerHireTest, ThePanelsPowerButtonStartsTheSlotsManagersPower)
{
    Own("mgr_ava", 1, 0, "TestStand", 0);
    ManagerDisplay* slot = OpenSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(Shown("ManagerDisplay/Panel/Has/Tip"));
    Script().Record({"CommandActivateManagerPower"});
    ASSERT_TRUE(TapRegistered("ManagerDisplay/SlotPower")) << ViewText();
    RunFrames(2);
    EXPECT_EQ(Script().Calls("CommandActivateManagerPower").size(), 1u);
    EXPECT_TRUE(Call("IsStationPowerActive", {"TestStand", 0}).GetBool());
    EXPECT_EQ(RowManager(), "mgr_ava");
}

TEST_F(ManagerHireTest, AManagerAtAStandItDoesNotLikeShowsTheToolTipAndADeadPowerButton)
{
    Own("mgr_dee", 1, 0, "TestStand", 0);
    ASSERT_NE(OpenSlot(), nullptr);
    EXPECT_TRUE(Shown("ManagerDisplay/Panel/Has/Tip"));
    EXPECT_NONFATAL_FAILURE(TapRegistered("ManagerDisplay/SlotPower"), "cannot tap");
}

// A refused assignment from the slot's screen leaves the panel and the station screen on what the SDK
// holds.
TEST_F(ManagerHireTest, ARefusedAssignmentLeavesThePanelOnTheSlotsManager)
{
    Own("mgr_ava", 1, 0);
    ManagerDisplay* slot = OpenSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(TapRegistered("ManagerDisplay/Info/mgr_ava"));
    ASSERT_TRUE(UntilShown("ManagerInfo"));
    RunFrames(2);
    RunScript("import qsdk\n@qsdk.command\ndef CommandAssignManager(manager_id, station_id, index):\n"
              "    raise ValueError('refused')\n");
    ASSERT_TRUE(TapRegistered("ManagerInfo/Centre/Assign"));
    RunFrames(30);
    EXPECT_EQ(StandingAt(0), "");
    EXPECT_EQ(slot->Panel()->Manager(), nullptr);
    EXPECT_TRUE(Shown("ManagerDisplay/Panel/None"));
    EXPECT_EQ(RowManager(), "<none>");
}

// Sort sorts the other way and turns the arrow half a turn; a second press restores both.
TEST_F(ManagerHireTest, SortPressedTwiceRestoresTheOrderAndTheArrow)
{
    Own("mgr_ava", 1, 0);
    Own("mgr_bo", 1, 0);
    Own("mgr_cy", 1, 0, "TestStand", 1);
    NewManagersOffice* office = OpenManagers();
    ASSERT_NE(office, nullptr);
    const std::vector<std::string> forward = GridManagers(*office->Widget());
    ASSERT_EQ(forward.size(), 3u);
    const Engine::Transform* arrow = Find("NewManagersOffice/Sort/Arrow")->GetTransform();
    ASSERT_TRUE(TapRegistered("NewManagersOffice/Sort"));
    RunFrames(2);
    EXPECT_NE(GridManagers(*office->Widget()), forward);
    EXPECT_FALSE(office->Widget()->SortForward());
    EXPECT_NEAR(std::abs(arrow->GetLocalEulerAngles().z), 180.0f, 0.01f);
    ASSERT_TRUE(TapRegistered("NewManagersOffice/Sort"));
    RunFrames(2);
    EXPECT_EQ(GridManagers(*office->Widget()), forward);
    const float z = std::fmod(std::abs(arrow->GetLocalEulerAngles().z), 360.0f);
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
}

// Boost all starts the powers of the assigned managers at stands they like, in one command.
TEST_F(ManagerHireTest, BoostAllStartsThePowersOfTheAssignedManagersThatLikeTheirStands)
{
    Own("mgr_ava", 1, 0, "TestStand", 0);
    Own("mgr_dee", 1, 0, "TestStand", 1);
    Own("mgr_bo", 1, 0);
    ASSERT_NE(OpenManagers(), nullptr);
    ASSERT_TRUE(TapRegistered("NewManagersOffice/BoostAll")) << ViewText();
    RunFrames(2);
    const auto calls = Script().Calls("CommandActivateAllManagerPowers");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].m_Args[0].find("mgr_ava"), std::string::npos);
    EXPECT_EQ(calls[0].m_Args[0].find("mgr_dee"), std::string::npos);
    EXPECT_EQ(calls[0].m_Args[0].find("mgr_bo"), std::string::npos);
    EXPECT_TRUE(Call("IsStationPowerActive", {"TestStand", 0}).GetBool());
    // Every power running: nothing more is sent.
    ASSERT_TRUE(TapRegistered("NewManagersOffice/BoostAll"));
    RunFrames(2);
    EXPECT_EQ(Script().Calls("CommandActivateAllManagerPowers").size(), 1u);
}

// The hire screen's odds tables show each box's rarities in the order of "gacha_info".
TEST_F(ManagerHireTest, TheOddsTablesShowEachBoxsRaritiesInOrder)
{
    ASSERT_NE(OpenManagers(), nullptr);
    HireManager* hire = OpenHire("NewManagersOffice");
    ASSERT_NE(hire, nullptr);
    EXPECT_EQ(hire->m_LegendaryBoxOdds.Get()->RowCount(), 2);
    EXPECT_EQ(TextAt("ManagerPurchase/Hire/LegendaryOdds/Row0/Type"), "Mythic");
    EXPECT_EQ(TextAt("ManagerPurchase/Hire/LegendaryOdds/Row0/Percent"), "25%");
    EXPECT_EQ(TextAt("ManagerPurchase/Hire/LegendaryOdds/Row1/Percent"), "75%");
    EXPECT_EQ(hire->m_CommonBoxOdds.Get()->RowCount(), 4);
    EXPECT_EQ(TextAt("ManagerPurchase/Hire/ChanceOdds/Row3/Type"), "Common");
    EXPECT_EQ(TextAt("ManagerPurchase/Hire/ChanceOdds/Row3/Percent"), "55%");
}

// A Mythic manager is left out of the managers screen while the map played is an event map, and shown on
// other maps.
TEST_F(ManagerHireTest, MythicManagersAreLeftOutOfTheManagersScreenOnAnEventMapOnly)
{
    Own("mgr_ava", 1, 0);
    Own("mgr_dee", 1, 0);
    ASSERT_EQ(MapsTuning::CurrentMap()->GetManager("mgr_dee")->Rarity()->RarityID(), "Mythic");
    const struct
    {
        const char* Name;
        const char* IsEvent;
        std::vector<std::string> Shown;
    } cases[] = {
        {"a normal map", "False", {"mgr_ava", "mgr_dee"}},
        {"an event map", "True", {"mgr_ava"}},
        {"a normal map again", "False", {"mgr_ava", "mgr_dee"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RunCommand(std::string("team.setdefault('ActiveMapData', {})['IsEvent'] = ") + c.IsEvent);
        NewManagersOffice* office = OpenManagers();
        ASSERT_NE(office, nullptr);
        ASSERT_NE(office->Widget(), nullptr);
        std::vector<std::string> shown = GridManagers(*office->Widget());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.Shown);
        ASSERT_TRUE(TapRegistered("NewManagersOffice/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("NewManagersOffice"); }, 120));
        RunFrames(40);
    }
}

// The store's purchased-manager popup clears the new flag and plays the rarity's effect.
TEST_F(ManagerHireTest, ThePurchasedToasterPlaysTheRaritysEffectAndClearsTheNewFlag)
{
    Own("mgr_dee", 1, 0);
    MapsTuning::Manager* manager = MapsTuning::CurrentMap()->GetManager("mgr_dee");
    manager->New(true);
    ASSERT_NE(OpenScreen("ManagerPurchasedToaster", {std::string("mgr_dee")}), nullptr);
    ASSERT_TRUE(UntilShown("ManagerPurchasedToaster"));
    EXPECT_FALSE(manager->New());
    EXPECT_TRUE(Shown("ManagerPurchasedToaster/Particles/MythicParticle"));
    EXPECT_EQ(TextAt("ManagerPurchasedToaster/Header"), "New manager!");
    // The large card presents the manager, with no assignment from the popup.
    ASSERT_TRUE(Shown("ManagerPurchasedToaster/Card")) << ViewText();
    EXPECT_EQ(TextAt("ManagerPurchasedToaster/Card/Name"), "Dee");
    EXPECT_EQ(TextAt("ManagerPurchasedToaster/Card/Star/Level"), "Lv. 1");
    EXPECT_FALSE(Shown("ManagerPurchasedToaster/Card/Assign"));
    ASSERT_TRUE(TapRegistered("ManagerPurchasedToaster/Ok"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("ManagerPurchasedToaster"); }, 120));
    const Engine::Transform* particles = Find("ManagerPurchasedToaster/Particles")->GetTransform();
    EXPECT_TRUE(FramesUntil([particles] { return particles->GetChildCount() == 0; }, 120));
}

// A box's reward that names no manager is left out of the reward screen with a log line.
TEST_F(ManagerHireTest, ARewardThatNamesNoManagerIsLeftOutOfTheBox)
{
    Engine::LogCapture log;
    EventManager::Raise(GameEvents::GachaPurchasedEvent(
        "ManagerBox_Cash", QSDK::JSONNode::ParseJSON(R"(["Manager_mgr_zed", "Manager_mgr_ava"])"), "", false));
    ASSERT_TRUE(UntilShown("GachaScreen"));
    EXPECT_EQ(ScreenOf<GachaScreen>("GachaScreen")->RewardIDs(), (std::vector<std::string>{"Manager_mgr_ava"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Manager_mgr_zed"));
    ASSERT_TRUE(FramesUntil([this] { return Bus().Count<GameEvents::GachaBoxOpenedEvent>() == 1; }, 120));
}

// Boxes with bad tuning: odds that do not add up to 100 show no rows; a box without tuning is not
// offered. Both are logged.
class ManagerBadBoxTest : public ManagerHireTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagerHireTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/managers/BadBoxes");
        return options;
    }
};

TEST_F(ManagerBadBoxTest, OddsThatDoNotAddUpAndABoxWithoutTuningAreLeftOut)
{
    Engine::LogCapture log;
    SetBalance("Regular", 100000);
    ASSERT_NE(OpenManagers(), nullptr);
    HireManager* hire = OpenHire("NewManagersOffice");
    ASSERT_NE(hire, nullptr);
    EXPECT_EQ(hire->m_LegendaryBoxOdds.Get()->RowCount(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "not 100"));
    EXPECT_FALSE(hire->ChanceCanAward());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no price"));
    EXPECT_NONFATAL_FAILURE(TapRegistered("ManagerPurchase/Chance"), "cannot tap");
    EXPECT_TRUE(Script().Calls("CommandPurchaseManagerBox").empty());
}
} // namespace
