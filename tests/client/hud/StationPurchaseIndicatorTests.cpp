// The plus sign over the next stand to buy, on the game-screen fixture's station map: the stand's
// second instance (a cash price of 300) makes it; the world tap reaches it through the map camera.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "stations/Station.h"
#include "ui/StationPurchaseIndicator.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Checks when the marker over the stand's second instance shows, when it is gone for good and
// where a tap on it leads. Setting the cash writes the balance in the script and then raises the
// balance event, so the marker can follow; its state is read through the station it belongs to.
// Purchases are imitated by raised events, so the tests spend no cash. A derived fixture writes
// its own tuning file to switch the markers of cash prices off.
class StationPurchaseIndicatorTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/IndicatorMap");
        // The build office lists the stand.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/OfficeScreenMap");
        options.m_Scene = "StationScreenMap";
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // Stops when the base could not build its world, since a fatal failure there does not end
        // this function.
        if (HasFatalFailure())
            return;
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        GameScreenWorld::TearDown();
        // The listener holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        Engine::Debug::RemoveLogListener(m_LogListener);
    }
    void SetCash(double regular)
    {
        RunCommand("team.setdefault('Currencies', {})['Regular'] = " + std::to_string(regular));
        EventManager::Raise(GameEvents::CurrencyUpdated());
    }
    static StationPurchaseIndicator* Indicator()
    {
        Station* stand = FindStation("TestStand", 1);
        // A missing station, marker object or component gives null in place of a crash, and
        // MarkerShown() then counts the marker as hidden.
        Engine::GameObject* indicator = stand != nullptr ? stand->GetPurchaseIndicator() : nullptr;
        return indicator != nullptr ? indicator->GetComponent<StationPurchaseIndicator>() : nullptr;
    }
    static bool MarkerShown()
    {
        const StationPurchaseIndicator* indicator = Indicator();
        return indicator != nullptr && indicator->CanSelect();
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(StationPurchaseIndicatorTest, TheMarkerFollowsWhetherTheNextInstanceCanBePaidFor)
{
    // Makes sure that the marker exists, so a hidden one in the cases below is a matter of cash
    // and not of a missing object.
    ASSERT_NE(Indicator(), nullptr);
    const struct
    {
        // The price is 300: 299 is one short and exactly 300 is enough. The cases run in order on
        // one marker, so the last also shows that it hides again when the cash falls from 1000 to
        // 10.
        double Cash;
        bool Shown;
    } cases[] = {{299.0, false}, {300.0, true}, {1000.0, true}, {10.0, false}};
    for (const auto& c : cases)
    {
        SetCash(c.Cash);
        EXPECT_EQ(MarkerShown(), c.Shown) << c.Cash;
    }
    // The bought first instance has none.
    EXPECT_EQ(FindStation("TestStand", 0)->GetPurchaseIndicator(), nullptr);
}

TEST_F(StationPurchaseIndicatorTest, BuyingItsInstanceHidesTheMarkerForGood)
{
    SetCash(1000.0);
    ASSERT_TRUE(MarkerShown());
    // Another instance's purchase is not this one's.
    EventManager::Raise(GameEvents::UpdateStationEvent("TestStand", 0, "", nullptr, {}, false), "TestStand");
    EXPECT_TRUE(MarkerShown());
    EventManager::Raise(GameEvents::UpdateStationEvent("TestStand", 1, "", nullptr, {}, false), "TestStand");
    EXPECT_FALSE(MarkerShown());
    // More cash and a completed construction are both occasions to look at the marker again, and
    // neither may bring it back once its instance is bought.
    SetCash(5000.0);
    EventManager::Raise(GameEvents::StationConstructionCompletedEvent());
    EXPECT_FALSE(MarkerShown());
}

TEST_F(StationPurchaseIndicatorTest, ATapOnTheMarkerAsksForTheBuildOfficeAtThatStation)
{
    SetCash(1000.0);
    ASSERT_TRUE(MarkerShown());
    // The marker has to be showing before it is tapped, hence the cash and the check above. The
    // tap goes to the object the marker names for it, not to the stand beneath.
    ASSERT_TRUE(TapWorld(Indicator()->m_Disabler.Get()));
    // The build office opens with the stand among its bars, and the station screen does not open instead.
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    // This line in the log would mean that the office opened without finding the stand among its
    // bars. The collected log is printed if the check fails.
    EXPECT_FALSE(Logged("Station not found in list: ")) << ::testing::PrintToString(m_Log);
    EXPECT_FALSE(ScreenShown("StationDisplay"));
}

TEST_F(StationPurchaseIndicatorTest, TheScriptLocksAStationBehindActsUntilEnoughAreCompleted)
{
    // The kiosk needs 2 of the map's 3 acts; the stand nothing.
    EXPECT_EQ(Call("IsStationLockedWithActsForPurchase", {"TestKiosk"}).GetLong(), 2);
    EXPECT_EQ(Call("IsStationLockedWithActsForPurchase", {"TestStand"}).GetLong(), 0);
    // The answer is the number of acts still needed, so it falls from 2 to 1 with the first
    // completed act and to 0 with the second.
    RunCommand("team.setdefault('Acts', {})['Map_StationTest'] = {'completed': {'Act_Opening': 1}}");
    EXPECT_EQ(Call("IsStationLockedWithActsForPurchase", {"TestKiosk"}).GetLong(), 1);
    RunCommand("team['Acts']['Map_StationTest']['completed']['Act_Crowds'] = 2");
    EXPECT_EQ(Call("IsStationLockedWithActsForPurchase", {"TestKiosk"}).GetLong(), 0);
}

// Tuning switches the markers of cash prices off.
class CashIndicatorsOffTest : public StationPurchaseIndicatorTest
{
protected:
    Options GetOptions() const override
    {
        Options options = StationPurchaseIndicatorTest::GetOptions();
        const std::filesystem::path folder =
            std::filesystem::path(::testing::TempDir()) / "cash-indicators-off";
        std::filesystem::create_directories(folder / "tuning");
        // The stream is a temporary that is destroyed at the end of the statement, so the file is
        // written out and closed before its folder is handed over as an overlay.
        std::ofstream(folder / "tuning" / "game.json")
            << "{\"3DStationPurchaseIndicatorsEnabled\": {\"Premium\": true, \"Regular\": false}}";
        options.m_Overlays.push_back(folder.string());
        return options;
    }
};

TEST_F(CashIndicatorsOffTest, AnAffordableCashPriceShowsNoMarker)
{
    // The same amount shows the marker in the tests above, so the tuning is what hides it here.
    SetCash(1000.0);
    EXPECT_FALSE(MarkerShown());
}
} // namespace
