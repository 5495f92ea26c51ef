// The information screen about manager boxes, opened by its screen id on the game-screen fixture and
// closed by a tap. The test map sells boxes of its own (ManagerGachaInfoMap: each manager purchase's
// "GachaBoxPrefix" followed by the map's tuning key): the cash box has five entries for the scene's four
// rows, the legendary box three entries in the order 2, 0, 1; and its rarities' base benefits (Common 1,
// Rare 2, Mythic 4, Legendary 5) are in neither their names' nor their tuning's order.

#include "support/GameScreenWorld.h"

#include "collectibles/GachaBoxOdds.h"
#include "collectibles/ManagerGachaInfo.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "ui/ScreenIDObject.h"

#include "Engine/LogCapture.h"
#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ManagerGachaInfoTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/collectibles/ManagerGachaInfoMap");
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RunFrames(2);
    }

    ManagerGachaInfo* Open()
    {
        auto* screen = dynamic_cast<ManagerGachaInfo*>(OpenScreen("ManagerGachaInfo"));
        EXPECT_TRUE(UntilShown("ManagerGachaInfo")) << ViewText();
        return screen;
    }

    // The shown odds rows of one table, "rarity=percent".
    static std::vector<std::string> Rows(const std::string& table)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < 4; ++i)
        {
            const std::string row = "ManagerGachaInfo/" + table + "/Row" + std::to_string(i);
            if (Shown(row))
                rows.push_back(TextAt(row + "/Type") + "=" + TextAt(row + "/Percent"));
        }
        return rows;
    }

    void CloseByTap()
    {
        ASSERT_TRUE(TapRegistered("ManagerGachaInfo/Close")) << ViewText();
        EXPECT_TRUE(FramesUntil([] { return !ScreenShown("ManagerGachaInfo"); }, 120));
        RunFrames(30);
    }
};

// Both odds tables show the map's own boxes in "Order", as many rows as the scene holds; the info line
// and the level rows follow the rarities' base benefits, lowest first.
TEST_F(ManagerGachaInfoTest, ShowsTheMapsOwnBoxesInOrderAndTheRaritiesByBenefit)
{
    ASSERT_EQ(GachaBoxOdds::BoxKey("ManagerBox_Cash"), "ManagerBox_Cash_Map_StationTest");
    ManagerGachaInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Rows("ChanceOdds"), (std::vector<std::string>{"Mythic=10%", "Legendary=15%", "Rare=30%", "Common=40%"}))
        << "five entries on four rows";
    EXPECT_EQ(Rows("LegendaryOdds"), (std::vector<std::string>{"Mythic=20%", "Rare=50%", "Legendary=30%"}));
    EXPECT_EQ(TextAt("ManagerGachaInfo/Info"),
              "A manager multiplies its station's earnings by at least x1, and by x1.5 at a station it likes.");
    EXPECT_EQ(screen->LevelRows(), (std::vector<std::string>{"Common", "Rare", "Mythic", "Legendary"}));
    EXPECT_EQ(TextAt("ManagerGachaInfo/Levels/Row3/MaxLevels"), "Max level 10");
    CloseByTap();
}

// The box is read for the active map of the team document: on a map that sells no box of its own the
// tables are empty, with a line naming the box, and a later push on the test map shows them again.
TEST_F(ManagerGachaInfoTest, AMapWithoutBoxesOfItsOwnShowsNoOdds)
{
    RunCommand("team['ActiveMapData']['Tuning'] = 'Map_Elsewhere'");
    {
        Engine::LogCapture log;
        ASSERT_NE(Open(), nullptr);
        EXPECT_TRUE(Rows("ChanceOdds").empty());
        EXPECT_TRUE(Rows("LegendaryOdds").empty());
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ManagerBox_Cash_Map_Elsewhere")) << log.GetLines().size();
        CloseByTap();
    }
    RunCommand("team['ActiveMapData']['Tuning'] = 'Map_StationTest'");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Rows("LegendaryOdds").size(), 3u);
    CloseByTap();
}

// The script opens the box the screen shows: the map's own box, or the purchase's plain box on a map
// that sells none of its own.
TEST_F(ManagerGachaInfoTest, APurchaseOpensTheBoxOfTheActiveMap)
{
    const struct
    {
        const char* Map;
        const char* Box;
    } cases[] = {{"Map_StationTest", "ManagerBox_Legendary_Map_StationTest"},
                 {"Map_Elsewhere", "ManagerBox_Legendary"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Map);
        RunCommand(std::string("team['ActiveMapData']['Tuning'] = '") + c.Map + "'\nteam['Currencies']['Premium'] = 1000");
        const QSDK::JSONNode answer = Call("CommandPurchaseManagerBox", {QSDK::Param("ManagerBox_Legendary")}).GetJSONNode();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer.Get("GachaId").GetString(), c.Box);
        EXPECT_EQ(answer.Get("RewardData").GetChildCount(), 1);
    }
}
} // namespace
