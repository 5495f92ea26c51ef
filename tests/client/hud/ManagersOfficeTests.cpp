// The build office as the player reaches it, on the game-screen fixture's station map: the HUD's build
// button opens it, and a bar's price button buys the next instance through the script. The map's
// station order lists the kiosk (fully owned), an id that is no station of the map, then the stand
// (one of three owned; its second instance costs 300 in cash).

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/ManagersOfficeWorld.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>

namespace
{
const std::string BARS = "ManagersOffice/Stations/List/";

class ManagersOfficeTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/OfficeMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/OfficeScreenMap");
        // The station map with its stations known to the park and registered as a map registers them.
        options.m_Scene = "OfficeScreenMap";
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::UpdateStationEvent>();
        Bus().Record<GameEvents::StationPurchasedEvent>();
        Bus().Record<GameEvents::CurrencyUpdated>();
        Bus().Record<GameEvents::UIInteractionEvent>();
    }
    void SetCash(double regular)
    {
        RunCommand("team.setdefault('Currencies', {})['Regular'] = " + std::to_string(regular));
        EventManager::Raise(GameEvents::CurrencyUpdated());
    }
    // The office opened as the player opens it, by the HUD's build button.
    void OpenOffice()
    {
        ASSERT_TRUE(TapRegistered("HUD/Build"));
        ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    }
    static std::int64_t Owned(const std::string& stationID)
    {
        return MapsTuning::CurrentMap()->GetStation(stationID)->GetCount();
    }
};

TEST_F(ManagersOfficeTest, TheBuildButtonOpensTheOfficeWithOneBarPerStationOfTheOrder)
{
    SetCash(0.0);
    OpenOffice();
    ASSERT_FALSE(Bus().Records<GameEvents::UIInteractionEvent>().empty());
    EXPECT_EQ(Bus().Records<GameEvents::UIInteractionEvent>().back().m_EventKey, "view-office-build");
    // The kiosk first and complete; the id that is no station of the map leaves no gap.
    EXPECT_EQ(TextAt(BARS + "Bar0/Count"), "1 / 1");
    EXPECT_TRUE(Shown(BARS + "Bar0/Check"));
    EXPECT_FALSE(Shown(BARS + "Bar0/Buy"));
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "1 / 3");
    EXPECT_TRUE(Shown(BARS + "Bar1/Buy"));
    EXPECT_FALSE(Shown(BARS + "Bar1/Check"));
    EXPECT_FALSE(Shown(BARS + "Bar2"));
    EXPECT_FALSE(Shown(BARS + "Bar3"));
}

TEST_F(ManagersOfficeTest, TheBarsPriceButtonBuysTheNextInstanceAndStartsItsConstruction)
{
    SetCash(1000.0);
    OpenOffice();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand")) << ViewText();
    RunFrames(1);

    EXPECT_EQ(Owned("TestStand"), 2);
    const auto& updates = Bus().Records<GameEvents::UpdateStationEvent>();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].m_StationId, "TestStand");
    EXPECT_EQ(updates[0].m_StationIndex, 1);
    EXPECT_EQ(updates[0].m_Upgrade, "");
    ASSERT_NE(updates[0].m_Cost, nullptr);
    EXPECT_DOUBLE_EQ(updates[0].m_Cost->GetValue("Regular"), 300.0);
    EXPECT_EQ(Bus().Count<GameEvents::StationPurchasedEvent>(), 1u);
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyUpdated>().back().m_Value, 700.0);

    // The new world instance is being built, and the bar says so in place of its price.
    const Station* bought = FindStation("TestStand", 1);
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->IsUnderConstruction());
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "2 / 3");
    EXPECT_TRUE(Shown(BARS + "Bar1/Construction"));
    EXPECT_FALSE(Shown(BARS + "Bar1/Buy"));

    // Closing the office presents the bought station.
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    EXPECT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
}

TEST_F(ManagersOfficeTest, APurchaseTheScriptRefusesBuysAndRaisesNothing)
{
    SetCash(1000.0);
    RunScript("import qsdk\n@qsdk.function\ndef CanPurchaseStation(station_id):\n    return False\n");
    OpenOffice();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    RunFrames(1);
    EXPECT_EQ(Owned("TestStand"), 1);
    EXPECT_TRUE(Bus().Records<GameEvents::UpdateStationEvent>().empty());
    EXPECT_EQ(Bus().Count<GameEvents::StationPurchasedEvent>(), 0u);
    EXPECT_TRUE(Shown(BARS + "Bar1/Buy"));
}

TEST_F(ManagersOfficeTest, ATapOnTheOfficeBuildingOpensTheOfficeToo)
{
    SetCash(1000.0);
    // The building as a map scene places it, away from the stations.
    Engine::GameObject* building = Engine::GameObject::Create("ManagersOffice");
    building->GetTransform()->SetPosition({-12.0f, 0.0f, 0.0f});
    building->AddComponent<Engine::World::BoxCollider>();
    building->AddComponent<ManagersOfficeWorld>()->m_SelecteScreen =
        Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagersOffice");
    RunFrames(2);
    ASSERT_TRUE(TapWorld(building));
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    EXPECT_EQ(Owned("TestStand"), 2);
}

// The stand's second instance is free: a free station not fully owned heads the list.
class FreeStationOfficeTest : public ManagersOfficeTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagersOfficeTest::GetOptions();
        const std::filesystem::path folder =
            std::filesystem::path(::testing::TempDir()) / "office-free-stand";
        std::filesystem::create_directories(folder / "tuning");
        std::ofstream(folder / "tuning" / "maps.json")
            << R"({"Map_StationTest": {"Stations": {"TestStand": {"Costs": [{"Regular": 0}, {"Regular": 0}, {"Regular": 400}]}}}})";
        options.m_Overlays.push_back(folder.string());
        return options;
    }
};

TEST_F(FreeStationOfficeTest, AFreeStationIsListedFirstUntilItsNextInstanceHasAPrice)
{
    SetCash(0.0);
    OpenOffice();
    EXPECT_EQ(TextAt(BARS + "Bar0/Count"), "1 / 3");
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "1 / 1");
    EXPECT_FALSE(Shown(BARS + "Bar2"));
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    EXPECT_EQ(Owned("TestStand"), 2);

    // Reopened, the stand (next price 400) is back at its place in the order.
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    ASSERT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }));
    OpenOffice();
    EXPECT_EQ(TextAt(BARS + "Bar0/Count"), "1 / 1");
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "2 / 3");
}
} // namespace
