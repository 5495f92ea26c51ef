// Manager info and the reward card, reached as a player reaches them: a tap on the stand, the station
// screen's manager row, then a card's info button in the slot's manager screen. The test map is the
// power tests' map with a "Movies" stand of two instances. mgr_ava is Common (base benefit 1.5) with
// the speed power (strength 2.0 for 60 s at level 1, 2.2 for 90 s at level 2); levels need 1, 2, 4, 8
// and 16 duplicates (running totals 1, 3, 7, 15, 31) with base benefit multipliers 2.0, 2.5, ...

#include "support/GameScreenWorld.h"

#include "core/GameEvents/ManagerEvents.h"
#include "hud/StationDisplay.h"
#include "managers/ManagerInfo.h"
#include "managers/ManagerLevelBar.h"
#include "managers/ManagerLevelInfo.h"
#include "managers/ManagerLevelProgress.h"
#include "managers/ManagerLevelUp.h"
#include "managers/ManagerPagination.h"
#include "managers/ManagerPromoteButton.h"
#include "managers/ManagerReward.h"
#include "managers/ManagerStarPortrait.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/ViewTree.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string TextOf(const Engine::WeakRef<Engine::UI::Text>& text)
{
    return text.Get() != nullptr ? text.Get()->GetText() : std::string("<none>");
}

class ManagerInfoTest : public ParkTest::GameScreenWorld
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
        Script().Record({"CommandAssignManager", "CommandUnassignManager", "CanLevelUpManager",
                         "CommandLevelUpManager", "CommandStrataWarning"});
        Bus().Record<GameEvents::ManagerPromoted>();
    }

    void Own(const std::string& manager, int level, int dupes, const std::string& station = "",
             int index = -1)
    {
        RunCommand("team['Map_StationTest']['managers']['data']['" + manager + "'] = {'station_info': ['" +
                   station + "', " + std::to_string(index) + "], 'level': " + std::to_string(level) +
                   ", 'dupes': " + std::to_string(dupes) + "}");
    }

    static std::string StandingAt(int index)
    {
        return Call("GetStationManager",
                    {QSDK::Param("TestStand"), QSDK::Param(static_cast<std::int64_t>(index))})
            .GetString();
    }

    static int Level(const std::string& manager)
    {
        return MapsTuning::CurrentMap()->GetManager(manager)->GetManagerStats().Level;
    }

    static ManagerInfo* Info()
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerInfo")->GetScreen<ManagerInfo>();
    }

    // Stand (instance 0), manager row, then the manager's card's info button.
    ManagerInfo* OpenInfo(const std::string& manager)
    {
        RunFrames(2);
        if (!TapWorld(Find("TestStand")) || !UntilShown("StationDisplay"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        // The row offers assigning on an empty slot, the manager's portrait on an occupied one.
        const bool occupied = !StandingAt(0).empty();
        if (!TapRegistered(occupied ? "StationDisplay/ManagerPortrait" : "StationDisplay/ManagerAssign") ||
            !UntilShown("ManagerDisplay"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        RunFrames(2);
        if (!TapRegistered("ManagerDisplay/Info/" + manager) || !UntilShown("ManagerInfo"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        RunFrames(2);
        return Info();
    }

    // The manager the station screen's row shows.
    static std::string RowManager()
    {
        auto* station =
            Engine::Resources::Load<ScreenIDObject>("ui/ids/StationDisplay")->GetScreen<StationDisplay>();
        return station != nullptr && station->Manager() != nullptr ? station->Manager()->ManagerID()
                                                                   : "<none>";
    }

    static std::string Shown(const ManagerReward* card)
    {
        return card != nullptr && card->Manager() != nullptr ? card->Manager()->ManagerID() : "<none>";
    }

    bool Promoting(const ManagerReward& card) const
    {
        return card.m_Animator.Get() != nullptr && card.m_Animator.Get()->GetEnabled();
    }
};

// The info button pages through the grid's owned managers (the map's order: mgr_ava, mgr_bo, mgr_cy);
// a swipe to the left settles on the next manager and the side pages follow.
TEST_F(ManagerInfoTest, TheCardsInfoButtonOpensThePagesAndASwipeMovesOn)
{
    Own("mgr_ava", 1, 2);
    Own("mgr_bo", 2, 3);
    Own("mgr_cy", 1, 2);
    ManagerInfo* info = OpenInfo("mgr_ava");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Shown(info->ManagerInfoPanel()), "mgr_ava");
    EXPECT_EQ(Shown(info->PrevManagerInfoPanel()), "mgr_cy");
    EXPECT_EQ(Shown(info->NextManagerInfoPanel()), "mgr_bo");
    const ManagerReward& centre = *info->ManagerInfoPanel();
    EXPECT_EQ(TextOf(centre.m_ManagerName), "Ava");
    EXPECT_EQ(TextOf(centre.m_RarityText).find("Common") != std::string::npos, true)
        << TextOf(centre.m_RarityText);
    EXPECT_EQ(TextOf(centre.m_ProductivityValue), "3.0");
    EXPECT_EQ(TextOf(centre.m_BoostStrength), "2.0");
    EXPECT_EQ(TextOf(centre.m_BoostDuration), "60.0s");
    EXPECT_EQ(TextOf(centre.m_UnassignedText), "Unassigned");
    EXPECT_FALSE(centre.CanPromote());

    const Engine::UI::ViewTree view = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* scroll = view.FindRegistered("ManagerInfo/Centre");
    ASSERT_NE(scroll, nullptr);
    const Engine::Vector2 from = scroll->ScreenRect.Center();
    Engine::UI::PointerScript()
        .Press(from)
        .MoveTo({from.x - 500.0f, from.y}, 10)
        .Release()
        .Wait(60)
        .Run(Session().GetRuntime());
    RunFrames(2);
    EXPECT_EQ(Shown(info->ManagerInfoPanel()), "mgr_bo");
    EXPECT_EQ(Shown(info->PrevManagerInfoPanel()), "mgr_ava");
    EXPECT_EQ(Shown(info->NextManagerInfoPanel()), "mgr_cy");
    EXPECT_EQ(info->Manager()->ManagerID(), "mgr_bo");
}

struct AssignCase
{
    const char* m_Name;
    // Who stands at instance 0 and where the chosen mgr_ava stands before the tap.
    const char* m_Occupant;
    int m_AvaIndex;
    std::vector<std::string> m_Commands;
};

class ManagerInfoAssignTest : public ManagerInfoTest, public ::testing::WithParamInterface<AssignCase>
{
};

// The assign button puts the manager on the slot: an empty slot takes one command; an occupied slot
// first takes the occupant off (naming the newcomer); a manager from the other instance moves, leaving
// that instance empty. The station screen hears of the new manager at once and the screen closes.
TEST_P(ManagerInfoAssignTest, AssignPutsTheManagerOnTheSlot)
{
    const AssignCase& c = GetParam();
    Own("mgr_ava", 1, 0, c.m_AvaIndex >= 0 ? "TestStand" : "", c.m_AvaIndex);
    if (*c.m_Occupant != '\0')
        Own(c.m_Occupant, 1, 0, "TestStand", 0);
    ManagerInfo* info = OpenInfo("mgr_ava");
    ASSERT_NE(info, nullptr);
    Script().Clear();
    ASSERT_TRUE(TapRegistered("ManagerInfo/Centre/Assign"));
    RunFrames(30);

    std::vector<std::string> commands;
    for (const auto& call : Script().Calls())
        if (call.m_Name.rfind("Command", 0) == 0)
            commands.push_back(call.m_Name + "(" + call.m_Args[0] + ")");
    EXPECT_EQ(commands, c.m_Commands);
    EXPECT_EQ(StandingAt(0), "mgr_ava");
    EXPECT_EQ(StandingAt(1), "");
    EXPECT_FALSE(ScreenShown("ManagerInfo"));
    EXPECT_EQ(RowManager(), "mgr_ava");
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ManagerInfoAssignTest,
    ::testing::Values(AssignCase{"EmptySlot", "", -1, {"CommandAssignManager(\"mgr_ava\")"}},
                      AssignCase{"SwapWithTheOccupant",
                                 "mgr_bo",
                                 -1,
                                 {"CommandUnassignManager(\"mgr_bo\")", "CommandAssignManager(\"mgr_ava\")"}},
                      AssignCase{"MoveFromTheOtherInstance", "", 1, {"CommandAssignManager(\"mgr_ava\")"}}),
    [](const ::testing::TestParamInfo<AssignCase>& row) { return std::string(row.param.m_Name); });

// An assignment the SDK refuses (the manager was lost meanwhile) tells the station screen nothing:
// it keeps showing the manager the SDK holds at the slot.
TEST_F(ManagerInfoTest, ARefusedAssignmentRunsNoChangeCallbacks)
{
    Own("mgr_ava", 1, 0);
    Own("mgr_bo", 1, 0, "TestStand", 0);
    ManagerInfo* info = OpenInfo("mgr_ava");
    ASSERT_NE(info, nullptr);
    RunCommand("del team['Map_StationTest']['managers']['data']['mgr_ava']");
    RunScript("import qsdk\nfrom features import managers\n"
              "@qsdk.command\ndef CommandUnassignManager(manager_id, _other):\n"
              "    raise ValueError('refused')\n");
    ASSERT_TRUE(TapRegistered("ManagerInfo/Centre/Assign"));
    RunFrames(30);
    EXPECT_EQ(StandingAt(0), "mgr_bo");
    EXPECT_FALSE(ScreenShown("ManagerInfo"));
    EXPECT_EQ(RowManager(), "mgr_bo");
}

// A manager with the duplicates for the next level promotes: the card shows current and next values,
// the promote tap levels the manager up in the SDK, and the card's animator plays the presentation to
// its end, where the values read the new level's and ManagerPromoted is raised once.
TEST_F(ManagerInfoTest, PromoteLevelsUpAndPlaysThePresentation)
{
    Own("mgr_ava", 1, 3);
    ManagerInfo* info = OpenInfo("mgr_ava");
    ASSERT_NE(info, nullptr);
    ManagerReward& card = *info->ManagerInfoPanel();
    ASSERT_TRUE(card.CanPromote());
    EXPECT_EQ(TextOf(card.m_ProductivityValue), "3.0 > 3.8");
    EXPECT_EQ(TextOf(card.m_BoostStrength), "2.0 > 2.2");
    EXPECT_EQ(TextOf(card.m_BoostDuration), "60s > 90s");
    EXPECT_FALSE(Promoting(card));

    ASSERT_TRUE(TapRegistered("ManagerInfo/Centre/Promote"));
    EXPECT_EQ(Level("mgr_ava"), 2);
    EXPECT_TRUE(Promoting(card));
    EXPECT_FALSE(card.m_PromoteButton.Get()->Interactive());
    ASSERT_TRUE(RunUntil([&] { return Bus().Count<GameEvents::ManagerPromoted>() > 0; }, 10.0f));
    RunFrames(60);
    EXPECT_EQ(Bus().Count<GameEvents::ManagerPromoted>(), 1u);
    EXPECT_FALSE(Promoting(card));
    EXPECT_EQ(TextOf(card.m_ProductivityValue), "3.8");
    EXPECT_EQ(TextOf(card.m_BoostStrength), "2.2");
    EXPECT_EQ(TextOf(card.m_BoostDuration), "90.0s");
    // Level 2 starts with nothing towards level 3 (4 more duplicates).
    const ManagerLevelProgress* progress = card.m_StarPortrait.Get()->LevelProgress();
    EXPECT_EQ(TextOf(progress->m_LevelUpLabel), "0/4");
    EXPECT_EQ(TextOf(card.m_StarPortrait.Get()->m_Level), "Lv. 2");
    EXPECT_EQ(Script().Calls("CommandLevelUpManager").size(), 1u);
}

// A promotion the SDK refuses (a duplicate was spent meanwhile) plays nothing and tells nobody; one
// short of the next total the button is not even offered.
TEST_F(ManagerInfoTest, ARefusedPromotionPlaysNothing)
{
    Own("mgr_ava", 1, 3);
    ManagerInfo* info = OpenInfo("mgr_ava");
    ASSERT_NE(info, nullptr);
    ManagerReward& card = *info->ManagerInfoPanel();
    RunCommand("team['Map_StationTest']['managers']['data']['mgr_ava']['dupes'] = 2");
    ASSERT_TRUE(TapRegistered("ManagerInfo/Centre/Promote"));
    RunSeconds(3.0f);
    EXPECT_EQ(Level("mgr_ava"), 1);
    EXPECT_TRUE(Script().Calls("CommandLevelUpManager").empty());
    EXPECT_EQ(Script().Calls("CanLevelUpManager").size(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::ManagerPromoted>(), 0u);
    EXPECT_FALSE(Promoting(card));
    // The card reads the SDK again: no longer promotable.
    EXPECT_FALSE(card.m_PromoteButton.Get()->Interactive());
    EXPECT_EQ(TextOf(card.m_BoostStrength), "2.0");
    EXPECT_NONFATAL_FAILURE(TapRegistered("ManagerInfo/Centre/Promote"), "cannot tap");
}

// The level widgets on a widget of their own. mgr_ava at level 3 with 10 duplicates (running totals
// 1, 3, 7, 15, 31; Common stops at level 5): its own row is highlighted without a duplicate counter,
// level 4's row misses 5 and shows the power's last level (x2.50 for 120 s); the column starts at
// level 4 and hides what lies past level 5.
TEST_F(ManagerInfoTest, TheLevelRowsShowTheLevelsAhead)
{
    Own("mgr_ava", 3, 10);
    const MapsTuning::Manager* ava = MapsTuning::CurrentMap()->GetManager("mgr_ava");
    auto* root = Engine::UI::RectTransform::Create("Levels");
    auto* column = root->GetGameObject()->AddComponent<ManagerPagination>();
    std::vector<ManagerLevelBar*> bars;
    for (int i = 0; i < 3; ++i)
    {
        auto* row = Engine::UI::RectTransform::Create("Row" + std::to_string(i), root);
        auto* bar = row->GetGameObject()->AddComponent<ManagerLevelBar>();
        auto text = [&](const char* name) {
            return Engine::UI::RectTransform::Create(name, row)
                ->GetGameObject()
                ->AddComponent<Engine::UI::Text>();
        };
        bar->m_Highlight = Engine::UI::RectTransform::Create("Highlight", row)
                               ->GetGameObject()
                               ->AddComponent<Engine::UI::Image>();
        bar->m_LevelLabel = text("Level");
        bar->m_DuplicateLabel = text("Duplicates");
        bar->m_Duplicate = bar->m_DuplicateLabel.Get()->GetGameObject();
        bar->m_BoostMultiplier = text("Multiplier");
        bar->m_BoostTimeLabel = text("Time");
        bar->m_BoostTimeTextID = "{0}|{1}|{2}|{3}";
        bars.push_back(bar);
        column->m_ManagerLevelBars.push_back(bar);
    }
    bars[0]->Initialize(ava, 3, false);
    EXPECT_TRUE(bars[0]->m_Highlight.Get()->GetEnabled());
    EXPECT_FALSE(bars[0]->m_Duplicate.Get()->GetActiveSelf());
    EXPECT_EQ(TextOf(bars[0]->m_LevelLabel), "3");

    column->Initialize(ava, false);
    EXPECT_EQ(TextOf(bars[0]->m_LevelLabel), "4");
    EXPECT_FALSE(bars[0]->m_Highlight.Get()->GetEnabled());
    EXPECT_TRUE(bars[0]->m_Duplicate.Get()->GetActiveSelf());
    EXPECT_EQ(TextOf(bars[0]->m_DuplicateLabel), "5");
    EXPECT_EQ(TextOf(bars[0]->m_BoostMultiplier), "x2.50");
    EXPECT_EQ(TextOf(bars[0]->m_BoostTimeLabel), "FFFFFF|2.50|FFFFFF|120");
    EXPECT_TRUE(bars[1]->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(TextOf(bars[1]->m_LevelLabel), "5");
    EXPECT_FALSE(bars[2]->GetGameObject()->GetActiveSelf());
    Engine::DestroyImmediate(root->GetGameObject());
}

// The bundled level widgets as a screen makes them, from their prefab files: the column of the levels
// ahead (five rows) and one rarity's row. mgr_ava (Common, at most level 5; the speed power, x2.50 for
// 120 s at its last level) at level 3 with 10 duplicates.
TEST_F(ManagerInfoTest, TheBundledLevelColumnAndRarityRowShowTheirManagersFacts)
{
    Own("mgr_ava", 3, 10);
    const MapsTuning::Manager* ava = MapsTuning::CurrentMap()->GetManager("mgr_ava");
    ASSERT_NE(ava, nullptr);
    auto* columnPrefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/ManagerPagination");
    ASSERT_NE(columnPrefab, nullptr);
    Engine::GameObject* column = Engine::Instantiate(columnPrefab);
    auto* pagination = column->GetComponent<ManagerPagination>();
    ASSERT_NE(pagination, nullptr);
    ASSERT_EQ(pagination->m_ManagerLevelBars.size(), 5u);
    pagination->Initialize(ava, false);

    struct Row
    {
        bool Shown;
        const char* Level;
        const char* Missing;
    };
    const Row rows[] = {{true, "4", "5"}, {true, "5", "21"}, {false, "", ""}, {false, "", ""}, {false, "", ""}};
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        ManagerLevelBar* bar = pagination->m_ManagerLevelBars[i].Get();
        ASSERT_NE(bar, nullptr) << "every row is wired to its bar";
        EXPECT_EQ(bar->GetGameObject()->GetActiveSelf(), rows[i].Shown);
        if (!rows[i].Shown)
            continue;
        EXPECT_EQ(TextOf(bar->m_LevelLabel), rows[i].Level);
        ASSERT_NE(bar->m_Duplicate.Get(), nullptr);
        EXPECT_TRUE(bar->m_Duplicate.Get()->GetActiveSelf());
        EXPECT_EQ(TextOf(bar->m_DuplicateLabel), rows[i].Missing);
        EXPECT_EQ(TextOf(bar->m_BoostMultiplier), "x2.50");
        ASSERT_NE(bar->m_BoostIcon.Get(), nullptr);
        EXPECT_NE(bar->m_BoostIcon.Get()->GetSprite(), nullptr) << "the power's icon";
        ASSERT_NE(bar->m_Highlight.Get(), nullptr);
        EXPECT_FALSE(bar->m_Highlight.Get()->GetEnabled()) << "no row of the levels ahead is the current one";
        const std::string time = TextOf(bar->m_BoostTimeLabel);
        EXPECT_EQ(time.rfind("<color=#", 0), 0u) << time;
        EXPECT_NE(time.find(">x2.50</color> for <color=#"), std::string::npos) << time;
        EXPECT_NE(time.find(">120</color> s"), std::string::npos) << time;
    }

    auto* rarityPrefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/ManagerLevelInfo");
    ASSERT_NE(rarityPrefab, nullptr);
    Engine::GameObject* rarityRow = Engine::Instantiate(rarityPrefab);
    auto* info = rarityRow->GetComponent<ManagerLevelInfo>();
    ASSERT_NE(info, nullptr);
    info->Initialize("Common", 5);
    const std::string rarity = TextOf(info->m_RarityLabel);
    EXPECT_EQ(rarity.rfind("<color=#", 0), 0u) << "the rarity's coloured name, not its id: " << rarity;
    EXPECT_EQ(TextOf(info->m_MaxLevelsLabel), "Max level 5");
    Engine::DestroyImmediate(column);
    Engine::DestroyImmediate(rarityRow);
}

// The summary of the level just reached compares it with the level before; at level 1 there is none:
// the card is left out with a log line.
TEST_F(ManagerInfoTest, TheLevelUpSummaryComparesWithThePreviousLevel)
{
    auto* root = Engine::UI::RectTransform::Create("LevelUp");
    auto* card = root->GetGameObject()->AddComponent<ManagerLevelUp>();
    auto text = [&](const char* name) {
        return Engine::UI::RectTransform::Create(name, root)
            ->GetGameObject()
            ->AddComponent<Engine::UI::Text>();
    };
    card->m_BoostLength = text("Length");
    card->m_BoostStrength = text("Strength");
    card->m_ProdStrength = text("Productivity");
    card->m_BoostLengthLabelID = "Duration";
    card->m_BoostStrengthLabelID = "Strength";
    card->m_ProdStrengthLabelID = "Productivity";
    card->m_BoostLengthStatID = card->m_BoostStrengthStatID = card->m_ProdStrengthStatID =
        "INFO_UPGRADE_STAT";

    Own("mgr_ava", 2, 3);
    card->Initialize(MapsTuning::CurrentMap()->GetManager("mgr_ava"));
    EXPECT_EQ(TextOf(card->m_BoostLength), "Duration 60.0 > 90.0");
    EXPECT_EQ(TextOf(card->m_BoostStrength), "Strength 2.0 > 2.2");
    EXPECT_EQ(TextOf(card->m_ProdStrength), "Productivity 3.0 > 3.8");
    EXPECT_TRUE(root->GetGameObject()->GetActiveSelf());

    Own("mgr_ava", 1, 0);
    Engine::LogCapture log;
    card->Initialize(MapsTuning::CurrentMap()->GetManager("mgr_ava"));
    EXPECT_FALSE(root->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no previous level"));
    Engine::DestroyImmediate(root->GetGameObject());
}

// The promote button's shine counts down only while the button takes taps, and draws its next wait
// within the range once it plays.
TEST_F(ManagerInfoTest, ThePromoteShineWaitsWhileTheButtonTakesTaps)
{
    auto* root = Engine::UI::RectTransform::Create("Promote");
    root->GetGameObject()->SetActive(false);
    auto* button = root->GetGameObject()->AddComponent<AnimatedButton>();
    auto* sheen = root->GetGameObject()->AddComponent<UIAnimator>();
    auto* shine = root->GetGameObject()->AddComponent<ManagerPromoteButton>();
    shine->m_Button = button;
    shine->m_SheenEffect = sheen;
    shine->m_SheenTimerRange = {2.0f, 3.0f};
    root->GetGameObject()->SetActive(true);
    const float drawn = shine->SheenTimer();
    EXPECT_GE(drawn, 2.0f);
    EXPECT_LE(drawn, 5.0f);

    button->SetInteractive(false, true);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(shine->SheenTimer(), drawn);
    button->SetInteractive(true, true);
    RunSeconds(1.0f);
    EXPECT_NEAR(shine->SheenTimer(), drawn - 1.0f, 0.05f);
    RunSeconds(drawn);
    EXPECT_GE(shine->SheenTimer(), 0.0f);
    EXPECT_LE(shine->SheenTimer(), 5.0f);
    Engine::DestroyImmediate(root->GetGameObject());
}
} // namespace
