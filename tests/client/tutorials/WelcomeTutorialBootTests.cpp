// The welcome tutorial as a new player meets it: the game's own boot on the bundled content, the
// tutorial layer of the main scene, the first map's tutorial cars, and the popup's button tapped
// through the hit test like a finger would.

#include "support/BootTestSession.h"
#include "support/EventRecorder.h"

#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"
#include "tutorials/WelcomeTutorial.h"

#include "TapDriver.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "stations/TicketBooth.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"

#include "Engine/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using MarqueeTest::BootTestSession;
using MarqueeTest::EventRecorder;

namespace
{
constexpr const char* WELCOME = "Tutorial_Welcome";
constexpr const char* BUTTON = "Tutorial PopupNew/Panel/Button";

class WelcomeTutorialBootTest : public ::testing::Test
{
protected:
    BootTestSession& Session() { return m_Session; }
    Marquee::Player::TapDriver Driver()
    {
        return Marquee::Player::TapDriver([this](int frames) { m_Session.PumpFrames(frames); });
    }
    static WelcomeTutorial* Running()
    {
        TutorialHandler* handler = TutorialManager::Handler();
        return handler != nullptr ? dynamic_cast<WelcomeTutorial*>(handler->ActiveScreen()) : nullptr;
    }
    static bool PopupWaiting()
    {
        const WelcomeTutorial* tutorial = Running();
        const TutorialPopup* popup = tutorial != nullptr ? tutorial->GetTutorialPopup() : nullptr;
        return popup != nullptr && popup->IsPushed() && !popup->IsTransitioning() && popup->KeepWaiting();
    }
    // The popup of the step now shown, dismissed by a tap on its button; the step's name.
    std::string TapThroughPopup(int maxFrames = 60 * 90)
    {
        if (!Session().PumpUntil([] { return PopupWaiting(); }, maxFrames))
        {
            ADD_FAILURE() << "no tutorial popup showed";
            return {};
        }
        const TutorialStep* step = Running()->CurrentStep();
        const std::string name = step != nullptr ? step->Name() : std::string();
        const Marquee::Player::TapOutcome tap = Driver().Tap(BUTTON);
        EXPECT_TRUE(tap) << name << ": " << tap.Reason;
        Session().PumpFrames(30);
        return name;
    }
    static std::vector<std::string> StepReports()
    {
        std::vector<std::string> reports;
        for (const Engine::Analytics::Record& record : Engine::Analytics::GetRecorded())
            if (record.Type == Engine::Analytics::Kind::TutorialStep)
                reports.push_back(std::to_string(record.StepIndex) + " " + record.TutorialName);
        return reports;
    }
    static int CarsOnTheLot()
    {
        SimManager* sim = SimManager::Instance();
        return sim != nullptr ? static_cast<int>(sim->m_FTUEVehicles.size()) : 0;
    }

private:
    static BootTestSession::Options Bundled()
    {
        BootTestSession::Options options;
        options.BundledTutorials = true;
        return options;
    }
    BootTestSession m_Session{Bundled()};
};

TEST_F(WelcomeTutorialBootTest, ANewPlayerIsLedThroughTheFirstCarsAndTheParkIsHandedBack)
{
    EventRecorder<GameEvents::CostomerActionAtStation> sales;
    EventRecorder<GameEvents::ReachedHeadOfLine> heads;
    ASSERT_TRUE(Session().BootToCompletion());
    ASSERT_TRUE(Session().PumpUntil([] { return Running() != nullptr; }, 600))
        << "the welcome tutorial's screen never showed";
    EXPECT_EQ(Running()->FirstStation(), "TicketBooth");
    EXPECT_EQ(CarsOnTheLot(), 2) << "the map prepares the tutorial's two cars";

    std::vector<std::string> shown;
    while (Running() != nullptr && shown.size() < 10)
    {
        const std::string name = TapThroughPopup();
        if (name.empty())
            break;
        shown.push_back(name);
        if (name == "FirstTicket")
        {
            // The next popup waits for the first sale at the booth and for a customer at the head of
            // the second station's line; the booth's forced service time is over by then.
            heads.Clear();
            ASSERT_TRUE(Session().PumpUntil([] { return Running() == nullptr || PopupWaiting(); }, 60 * 120));
            EXPECT_GE(sales.Count(), 1u);
            EXPECT_TRUE(std::any_of(heads.Records().begin(), heads.Records().end(),
                                    [](const GameEvents::ReachedHeadOfLine& e) {
                                        return e.m_Station.Get() != nullptr &&
                                               e.m_Station.Get()->GetStationID() == "AlienSpa";
                                    }));
            EXPECT_LT(SimManager::Instance()->GetTicketBooth()->GetOverrideActionTime(), 0.0f);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Welcome", "FirstCar", "FirstGuests", "FirstTicket",
                                               "SecondCar", "HandBack"}));
    ASSERT_TRUE(Session().PumpUntil([] { return Running() == nullptr; }, 600));
    EXPECT_TRUE(TutorialManager::Instance().IsTutorialComplete(WELCOME));
    EXPECT_EQ(StepReports().size(), 6u);
    EXPECT_EQ(CarsOnTheLot(), 3) << "the third car came with the second-car step";

    // Handed back: the parking lot brings its own cars again, the customers' station lists are
    // shuffled again, and the customers pay.
    SimManager* sim = SimManager::Instance();
    ASSERT_NE(sim->GetTrafficFlowParkingLot(), nullptr);
    EXPECT_TRUE(sim->GetTrafficFlowParkingLot()->CanSpawnCustomerVehicles());
    EXPECT_TRUE(sim->ShouldShuffleStations());
    const std::size_t salesBefore = sales.Count();
    Session().PumpFrames(60 * 90);
    EXPECT_GT(sales.Count(), salesBefore) << "the park did not go on serving after the tutorial";
    EXPECT_FALSE(TutorialManager::Instance().PauseSim());

    // The next run does not start it again.
    Session().Restart();
    ASSERT_TRUE(Session().BootToCompletion());
    Session().PumpFrames(300);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(TutorialManager::Instance().IsInTutorial());
}
} // namespace
