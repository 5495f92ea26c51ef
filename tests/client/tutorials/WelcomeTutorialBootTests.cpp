// The welcome tutorial as a new player meets it: the game's own boot on the bundled content, the
// tutorial layer of the main scene, the first map's tutorial cars, and the popup's button tapped
// through the hit test like a finger would.

#include "support/BootTestSession.h"
#include "support/EventRecorder.h"
#include "support/FolderCopy.h"

#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"
#include "tutorials/WelcomeTutorial.h"

#include "TapDriver.h"
#include "qsdkplugin/TestControl.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "stations/Station.h"
#include "stations/TicketBooth.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"

#include "Engine/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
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
    WelcomeTutorialBootTest() : m_Session(Bundled()) {}
    explicit WelcomeTutorialBootTest(BootTestSession::Options options) : m_Session(std::move(options)) {}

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

    static BootTestSession::Options Bundled()
    {
        BootTestSession::Options options;
        options.BundledTutorials = true;
        return options;
    }
    // Plays the tutorial through; the booth's forced service time seen at each sale at the booth.
    std::vector<float> PlayThrough(std::vector<std::string>& shown)
    {
        std::vector<float> boothTimes;
        EventManager::EventListenerHandle handle =
            EventManager::AddListener<GameEvents::CostomerActionAtStation>(
                EventManager::EventDelegate<GameEvents::CostomerActionAtStation>(
                    [&boothTimes](const GameEvents::CostomerActionAtStation& e)
                    {
                        if (const Station* station = e.m_Station.Get();
                            station != nullptr && station->GetStationID() == "TicketBooth")
                            boothTimes.push_back(station->GetOverrideActionTime());
                    }));
        while (Running() != nullptr && shown.size() < 10)
        {
            const std::string name = TapThroughPopup(60 * 120);
            if (name.empty())
                break;
            shown.push_back(name);
        }
        handle.Remove();
        return boothTimes;
    }

private:
    BootTestSession m_Session;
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

// The welcome tutorial's own tuning, as a table: the booth's forced service time applies to the first
// sale only when above 0 and is always reset afterwards; no delay before the cut to the booth.
struct TimingCase
{
    const char* Name;
    double CutDelay;
    double ActionTime;
    float FirstSaleTime;
};

// The bundled tuning with the case's two values, made before the session that reads it.
class TimingTuning
{
protected:
    explicit TimingTuning(const TimingCase& c) : m_Tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning")
    {
        std::ifstream in(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/tutorials.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Replace(text, "\"CutToFirstStationDelay\": 1.0",
                "\"CutToFirstStationDelay\": " + std::to_string(c.CutDelay));
        Replace(text, "\"FirstStationActionTime\": 1.5",
                "\"FirstStationActionTime\": " + std::to_string(c.ActionTime));
        m_Tuning.Write("tutorials.json", text);
    }
    BootTestSession::Options TuningOptions() const
    {
        BootTestSession::Options options;
        const std::string folder = m_Tuning.Path();
        options.BeforeStart = [folder] { QSDKTest_SetTuningFolder(folder.c_str()); };
        return options;
    }

private:
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        if (at == std::string::npos)
            throw std::runtime_error("the bundled tutorials have no " + from);
        text.replace(at, from.size(), to);
    }

    MarqueeTest::FolderCopy m_Tuning;
};

class WelcomeTutorialTimingTest : protected TimingTuning,
                                  public WelcomeTutorialBootTest,
                                  public ::testing::WithParamInterface<TimingCase>
{
protected:
    WelcomeTutorialTimingTest() : TimingTuning(GetParam()), WelcomeTutorialBootTest(TuningOptions()) {}
};

TEST_P(WelcomeTutorialTimingTest, TheBoothsServiceTimeIsForcedForTheFirstSaleOnlyWhenTuned)
{
    const TimingCase& c = GetParam();
    ASSERT_TRUE(Session().BootToCompletion());
    ASSERT_TRUE(Session().PumpUntil([] { return Running() != nullptr; }, 600));
    EXPECT_FLOAT_EQ(Running()->CutToFirstStationDelay(), static_cast<float>(c.CutDelay));
    std::vector<std::string> shown;
    const std::vector<float> boothTimes = PlayThrough(shown);
    EXPECT_EQ(shown.size(), 6u) << c.Name;
    EXPECT_TRUE(TutorialManager::Instance().IsTutorialComplete(WELCOME)) << c.Name;
    ASSERT_GE(boothTimes.size(), 2u) << c.Name;
    // The first sales come from the first car's riders, during the ticket step; afterwards the booth
    // serves at its own pace again.
    EXPECT_NE(std::find(boothTimes.begin(), boothTimes.end(), c.FirstSaleTime), boothTimes.end()) << c.Name;
    for (const float time : boothTimes)
        EXPECT_TRUE(time == c.FirstSaleTime || time < 0.0f)
            << c.Name << ": a sale with a service time of " << time;
    EXPECT_LT(boothTimes.back(), 0.0f) << c.Name;
    EXPECT_LT(SimManager::Instance()->GetTicketBooth()->GetOverrideActionTime(), 0.0f) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Tuning, WelcomeTutorialTimingTest,
                         ::testing::Values(TimingCase{"Forced", 1.0, 1.5, 1.5f},
                                           TimingCase{"NoDelayAndNoForcedTime", 0.0, 0.0, -1.0f}),
                         [](const ::testing::TestParamInfo<TimingCase>& param)
                         { return std::string(param.param.Name); });
} // namespace
