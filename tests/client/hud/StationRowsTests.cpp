// The station rows other screens list: the station link of the manager preferences panel and the
// station stats bar of the stats screen, made from their bundled templates under the HUD as their
// lists make them, on the game-screen fixture over the station screen map, and tapped through the hit
// test.

#include "support/GameScreenWorld.h"

#include "hud/StationDisplay.h"
#include "hud/StationLink.h"
#include "hud/StationStatsBar.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tests build a row by hand under the debug screen of the canvas, give it chosen values
// through Initialize, and then read the view or tap a registered path. No list has to be open for
// that. The station screen that a link acts on is opened first by a tap on the stand in the world.
class StationRowsTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Scene = "StationScreenMap";
        return options;
    }

    template <class T> T* Make(const std::string& prefab)
    {
        auto* templateObject = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/" + prefab);
        EXPECT_NE(templateObject, nullptr);
        Engine::GameObject* copy =
            Engine::Instantiate(templateObject, Find("ScreenCanvas/DebugScreen")->GetTransform());
        // The copy takes the prefab's name because the tests look its parts up by paths that start
        // with it, such as "StationLink/Assigned".
        copy->SetName(prefab);
        return copy->GetComponent<T>();
    }

    static StationDisplay* OpenStation()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/StationDisplay");
        return id != nullptr ? id->GetScreen<StationDisplay>() : nullptr;
    }

    void OpenStand()
    {
        ASSERT_TRUE(TapWorld(Find("TestStand")));
        ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    }

    static const MapsTuning::Station* Tuning(const std::string& id)
    {
        return MapsTuning::CurrentMap()->GetStation(id);
    }
};

TEST_F(StationRowsTest, TheAssignedStationsLinkSwapsTheOpenStationScreenForItsOwnAfterThePopOut)
{
    OpenStand();
    StationLink* link = Make<StationLink>("StationLink");
    link->Initialize("TestKiosk", true, true, 0, false);
    EXPECT_TRUE(Shown("StationLink/Assigned"));
    EXPECT_TRUE(Shown("StationLink/Likes"));
    ASSERT_TRUE(TapRegistered("Link/TestKiosk"));
    EXPECT_TRUE(FramesUntil(
        []
        {
            // The stand's screen is already open when the link is tapped, so asking whether the
            // screen is shown would succeed at once. The station ID tells the two apart: it has to
            // change from "TestStand" to "TestKiosk". The null check comes first because this runs
            // in each polled frame.
            return OpenStation() != nullptr && OpenStation()->StationID() == "TestKiosk" &&
                   ScreenShown("StationDisplay");
        },
        300))
        << ViewText();

    // The pop listener went with its use: closing the stand's screen later opens nothing.
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    RunFrames(60);
    OpenStand();
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationDisplay"); }, 120));
    // The screen is already gone here. The extra frames give a leftover listener time to open it
    // again, without which the last check would prove little.
    RunFrames(120);
    EXPECT_FALSE(ScreenShown("StationDisplay"));
}

TEST_F(StationRowsTest, TheLinkOfTheOpenInstanceLeavesItOpenAndAnUnassignedLinkTakesNoPress)
{
    OpenStand();
    StationLink* link = Make<StationLink>("StationLink");
    link->Initialize("TestStand", true, false, 0, false);
    ASSERT_TRUE(TapRegistered("Link/TestStand"));
    // This wait is meant to run out: it looks for a frame in which the screen is not shown, and
    // false after 120 frames means none came.
    EXPECT_FALSE(FramesUntil([] { return !ScreenShown("StationDisplay"); }, 120)) << "it never closed";
    EXPECT_EQ(OpenStation()->StationID(), "TestStand");

    link->Initialize("TestKiosk", false, true, -1, false);
    EXPECT_FALSE(Driver().CheckRegistered("Link/TestKiosk").Pressable);
    EXPECT_FALSE(link->CanPress());
}

TEST_F(StationRowsTest, AStatsBarShowsNameIconOrNumberIncomeAndCompletionAndBecomesTheUnlockRow)
{
    StationStatsBar* bar = Make<StationStatsBar>("StationStatsBar");
    std::vector<std::pair<std::string, int>> infos;
    // The index counts from 0 and the shown number from 1, so index 2 reads "3". The completion is
    // cut, not rounded: 0.666 gives "66%", where rounding would give "67%".
    bar->Initialize(Tuning("TestStand"), true, 2, 0.0, 0.666f,
                    [&](const std::string& id, std::int32_t index) { infos.emplace_back(id, index); });
    EXPECT_EQ(TextAt("StationStatsBar/Name"), Tuning("TestStand")->ShortTitle());
    EXPECT_EQ(TextAt("StationStatsBar/Icon/Number"), "3");
    EXPECT_EQ(TextAt("StationStatsBar/Income"), "<sprite name=\"Regular\"> 0.00/hr");
    EXPECT_EQ(TextAt("StationStatsBar/Ring/Percent"), "66%");
    ASSERT_TRUE(TapRegistered("StatsBar/Info"));
    ASSERT_EQ(infos.size(), 1u);
    // The callback receives the index as it was passed in, 2, and not the 3 that the row displays.
    EXPECT_EQ(infos[0], (std::pair<std::string, int>("TestStand", 2)));

    bar->Initialize(Tuning("TestKiosk"), false, 0, 1500.0, 1.0f, {});
    EXPECT_EQ(TextAt("StationStatsBar/Name"), Tuning("TestKiosk")->Title());
    EXPECT_EQ(TextAt("StationStatsBar/Icon/Number"), "");
    EXPECT_EQ(TextAt("StationStatsBar/Ring/Percent"), "100%");
    bar->MarkBest(true);
    EXPECT_TRUE(Shown("StationStatsBar/Best"));

    int unlocks = 0;
    struct Case
    {
        std::int64_t Locked;
        const char* Text;
    };
    for (const Case& c : {Case{1, "Build one more station"}, Case{4, "Build 4 more stations"}})
    {
        bar->MarkUnlockButton(c.Locked, [&] { ++unlocks; });
        EXPECT_FALSE(Shown("StationStatsBar/Best"));
        EXPECT_EQ(TextAt("StationStatsBar/Unlock/Button/Label"), c.Text);
    }
    ASSERT_TRUE(TapRegistered("StatsBar/Unlock"));
    // The bar was marked as the unlock row twice, with a callback each time. One tap counts one
    // unlock, so the second call replaces the first callback and does not add to it.
    EXPECT_EQ(unlocks, 1);
}
} // namespace
