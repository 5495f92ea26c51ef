// The manager grid of the slot's manager screen, opened as a player opens it: a tap on the stand, then
// on the station screen's manager row. The test map is the power tests' map with a "Movies" stand;
// levels need 1, 2, 4, 8 and 16 duplicates (running totals 1, 3, 7, 15, 31); Common managers stop at
// level 5.

#include "support/GameScreenWorld.h"

#include "managers/ManagerBoostButton.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerCellInitializer.h"
#include "managers/ManagerCellPooledGrid.h"
#include "managers/ManagerDisplay.h"
#include "managers/ManagerWidgetNew.h"
#include "managers/ManagerLevelProgress.h"
#include "managers/ManagerPreference.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIProgressBar.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Card
{
    std::string m_Manager;
    std::string m_Level;
    std::string m_Progress;
    bool m_Promote = false;
    std::string m_Station;
    bool m_StationIcon = false;
    ManagerPreference::State m_Badge = ManagerPreference::State::None;
};

bool Active(const Engine::Component* component)
{
    return component != nullptr && component->GetGameObject()->GetActiveInHierarchy();
}

class ManagerGridTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/ManagerPowersMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/managers/MoviesStand");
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
    }

    // The player owns the manager at the level with the duplicates, standing nowhere.
    void Own(const std::string& manager, int level, int dupes)
    {
        RunCommand("team['Map_StationTest']['managers']['data']['" + manager +
                   "'] = {'station_info': ['', -1], 'level': " + std::to_string(level) +
                   ", 'dupes': " + std::to_string(dupes) + "}");
    }

    // Stand, then the manager row (its portrait when a manager stands there): the slot's manager
    // screen of the first instance.
    ManagerCellPooledGrid* OpenGrid(bool occupied = false)
    {
        RunFrames(2);
        if (!TapWorld(Find("TestStand")) || !UntilShown("StationDisplay") ||
            !TapRegistered(occupied ? "StationDisplay/ManagerPortrait" : "StationDisplay/ManagerAssign") ||
            !UntilShown("ManagerDisplay"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        RunFrames(2);
        auto* screen =
            Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerDisplay")->GetScreen<ManagerDisplay>();
        return screen != nullptr && screen->Widget() != nullptr ? screen->Widget()->m_Managers.Get() : nullptr;
    }

    // What the pooled cards in view show, in grid order.
    static std::vector<Card> Cards(ManagerCellPooledGrid& grid)
    {
        std::vector<Card> cards;
        for (int i = 0; i < grid.InitializerCount() && i < grid.Count(); ++i)
        {
            const ManagerCell* cell = grid.Item(i);
            if (cell == nullptr || !Active(cell) || cell->Manager() == nullptr)
                continue;
            Card card;
            card.m_Manager = cell->Manager()->ManagerID();
            card.m_Level = cell->m_LevelLabel.Get()->GetText();
            card.m_Progress = cell->m_LevelProgress.Get()->m_LevelUpLabel.Get()->GetText();
            card.m_Promote = Active(cell->m_PromoteIcon.Get());
            card.m_Station = cell->m_StationLabel.Get()->GetText();
            card.m_StationIcon = Active(cell->m_StationPrefIcon.Get());
            card.m_Badge = cell->m_ManagerPreference.Get()->Shown();
            cards.push_back(card);
        }
        return cards;
    }
};

// Free managers first, the rarer one (who does not like movies) before the one who does; then the
// manager at a stand, who likes every station. The map's own manager order is the other way round.
// Each card shows its level, its duplicates towards the next level and where the manager stands; the
// badge recommends a free manager who likes the slot's stand.
TEST_F(ManagerGridTest, TheSlotsScreenListsTheOwnedManagersInTheManagersOrder)
{
    Own("mgr_ava", 1, 2);
    Own("mgr_bo", 2, 3);
    Own("mgr_cy", 1, 2);
    RunCommand("team['Map_StationTest']['managers']['data']['mgr_cy']['station_info'] = ['TestStand', 1]");
    ManagerCellPooledGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    // mgr_dee, not owned, has no card.
    ASSERT_EQ(grid->InitializerCount(), 3);
    const std::vector<Card> cards = Cards(*grid);
    ASSERT_EQ(cards.size(), 3u);
    const std::string stand = MapsTuning::CurrentMap()->GetStation("TestStand")->Title();
    const std::vector<std::vector<std::string>> expected = {
        {"mgr_bo", "Lv. 2", "0/4", "Unassigned"},
        {"mgr_ava", "Lv. 1", "1/2", "Unassigned"},
        {"mgr_cy", "Lv. 1", "1/2", stand},
    };
    using Badge = ManagerPreference::State;
    const std::vector<Badge> badges = {Badge::Unassigned, Badge::Recommended, Badge::Satisfied};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i][0]);
        EXPECT_EQ(cards[i].m_Manager, expected[i][0]);
        EXPECT_EQ(cards[i].m_Level, expected[i][1]);
        EXPECT_EQ(cards[i].m_Progress, expected[i][2]);
        EXPECT_EQ(cards[i].m_Station, expected[i][3]);
        EXPECT_EQ(cards[i].m_StationIcon, i == 2);
        EXPECT_EQ(cards[i].m_Badge, badges[i]);
        EXPECT_FALSE(cards[i].m_Promote);
    }
    // The slot's station is the sort station; the sort settings stay set after the sort.
    EXPECT_TRUE(MapsTuning::Manager::SortForward);
    EXPECT_EQ(MapsTuning::Manager::SortStation.StationID(), "TestStand");
}

// Each card carries its manager's power button, addressed by the manager's id. A tap on it starts the
// power of a manager standing at the stand's other instance (the slot's own manager is on the panel,
// not in the grid), named after the screen it was pressed on; the button then counts the power down
// and takes no second tap.
TEST_F(ManagerGridTest, TheCardsPowerButtonStartsItsManagersPower)
{
    Own("mgr_ava", 1, 0);
    RunCommand("team['Map_StationTest']['managers']['data']['mgr_ava']['station_info'] = ['TestStand', 1]");
    ManagerCellPooledGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->InitializerCount(), 1);
    const ManagerCell* card = grid->Item(0);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->BoostButton(), nullptr);
    EXPECT_EQ(card->BoostButton()->Manager(), card->Manager());
    Script().Record({"CommandActivateManagerPower"});

    ASSERT_TRUE(TapRegistered("ManagerDisplay/Power/mgr_ava")) << ViewText();
    RunFrames(1);
    const auto calls = Script().Calls("CommandActivateManagerPower");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].m_Args[0].find("mgr_ava"), std::string::npos);
    EXPECT_EQ(calls[0].m_Args[2], "\"ManagerDisplay\"");
    EXPECT_TRUE(Call("IsStationPowerActive", {"TestStand", 1}).GetBool());
    EXPECT_NONFATAL_FAILURE(TapRegistered("ManagerDisplay/Power/mgr_ava"), "cannot tap");
    EXPECT_EQ(Script().Calls("CommandActivateManagerPower").size(), 1u);
}

struct ProgressCase
{
    const char* m_Name;
    int m_Level;
    int m_Dupes;
    bool m_Promote;
    const char* m_Progress;
    float m_Bar;
};

class ManagerCardProgressTest : public ManagerGridTest, public ::testing::WithParamInterface<ProgressCase>
{
};

// The promote arrow waits for the next level's running total and never shows at the rarity's last
// level; the bar counts the duplicates beyond the current level against the next level's need.
TEST_P(ManagerCardProgressTest, TheCardShowsTheDuplicatesTowardsTheNextLevel)
{
    const ProgressCase& c = GetParam();
    Own("mgr_ava", c.m_Level, c.m_Dupes);
    ManagerCellPooledGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    const std::vector<Card> cards = Cards(*grid);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].m_Level, "Lv. " + std::to_string(c.m_Level));
    EXPECT_EQ(cards[0].m_Promote, c.m_Promote);
    EXPECT_EQ(cards[0].m_Progress, c.m_Progress);
    const ManagerLevelProgress* progress = grid->Item(0)->m_LevelProgress.Get();
    const Engine::UI::Image* fill = progress->m_ProgressBar.Get()->Filling();
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->GetFillAmount(), c.m_Bar, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Levels, ManagerCardProgressTest,
                         ::testing::Values(ProgressCase{"OneShort", 1, 2, false, "1/2", 0.5f},
                                           ProgressCase{"ExactlyTheNextTotal", 1, 3, true, "2/2", 1.0f},
                                           ProgressCase{"FourthLevelFresh", 4, 15, false, "0/16", 0.0f},
                                           ProgressCase{"FourthLevelReady", 4, 31, true, "16/16", 1.0f},
                                           ProgressCase{"LastLevelWithSpareDuplicates", 5, 100, false,
                                                        "Max level", 1.0f}),
                         [](const ::testing::TestParamInfo<ProgressCase>& row)
                         { return std::string(row.param.m_Name); });
} // namespace
