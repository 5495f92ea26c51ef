// VIP visits and the bus on the park harness over the VIP test map (VIPMap/ over the traffic map): a
// VIP route into a VIP place and out of the map, the VIP spot, three helicopter waypoints, a VIP car
// whose figure gets out at its second door, a helicopter VIP (VIPHeliMap/), the VIP of a scripted
// arrival animation (VIPAnimMap/) and a bus. The reward popups are not on this map: a test opens and
// closes them through the screen events their layers raise and answers them through SimManager and the
// bus service events, as the popups do.

#include "support/ParkSimWorld.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/SalesOffersManager.h"
#include "simulation/Customer.h"
#include "simulation/HelicopterVIP.h"
#include "simulation/Person.h"
#include "simulation/SimManager.h"
#include "simulation/VIP.h"
#include "simulation/VIPAnimDriven.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowVIPVehicle.h"
#include "store/AdManager.h"
#include "store/SupportItemsManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/VIPScreen.h"

#include "Services/RewardedVideo.h"
#include "qsdkplugin/TestControl.h"

#include "Engine/Animation/Animator.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Runs the park simulation with one scripted VIP visit at a time and gives the suites below their
// probes. Each test drives game time with RunPark or RunFrames and server time with
// MoveServerTime, raises the screen events a popup would raise, then checks the visit through
// IsVipActive, IsVipReady, the recorded script calls and the recorded events. The derived fixtures
// add a popup, a bus or another kind of VIP by extending SetUp or GetOptions, so a change to the
// hooks or the recordings here reaches all of them.
class VIPParkTest : public ParkTest::ParkSimWorld
{
protected:
    // The overlays are appended in layering order: the VIP map goes over the traffic map. Derived
    // fixtures call this first and push their own overlay last, which keeps that order.
    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(TRAFFIC_MAP_DIR);
        options.m_Overlays.push_back(VIP_MAP_DIR);
        options.m_Scene = "VIPMap";
        return options;
    }

    // A failed ASSERT in the base SetUp returns from that function alone, so HasFatalFailure has
    // to be asked before the park is touched. The derived fixtures repeat the check for the same
    // reason.
    void SetUp() override
    {
        ParkSimWorld::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(Sim()->GetVIP(), nullptr) << "the map's VIP template was not loaded";
        // Calls() and VIPActive() read what is recorded here. Nothing is cleared between two
        // visits of one test, so the expected counts are totals: a second visit expects
        // VIPActive(true) to be 2.
        Script().Record({"CommandCancelVIP", "CommandScheduleNextBus"});
        Bus().Record<GameEvents::VIPActiveEvent>();
        Bus().Record<GameEvents::BusServiceAvailableEvent>();
        // Server time moves in these tests; the bus stays away unless a test lets it come.
        SimManager::GetServices().IsActsEnabled = [] { return true; };
        SimManager::GetServices().IsBusServiceUnlocked = [] { return false; };
    }

    // The service hooks are replaced through SimManager's static GetServices(), so they outlive
    // the fixture object; without the reset the next test would start with this test's lambdas.
    void TearDown() override
    {
        SimManager::ResetServices();
        ParkSimWorld::TearDown();
    }

    // The lookup goes through the base type VIP, which also finds the animated VIP: the
    // AnimDrivenVIPTest cases reuse RunUntilVIPWaits(), which relies on it. The helicopter suite
    // has its own lookup and its own wait.
    VIP* Visitor() const { return Sim()->GetVIP()->GetComponent<VIP>(); }
    std::size_t Calls(const std::string& function) { return Script().Calls(function).size(); }
    // Splits one event type by its flag: true marks a VIP that has become available, false the end
    // of that offer. A visit that runs its course adds one of each, so a second false for the same
    // visit shows that it was ended twice.
    int VIPActive(bool active)
    {
        int count = 0;
        for (const auto& record : Bus().Records<GameEvents::VIPActiveEvent>())
            count += record.m_Active == active ? 1 : 0;
        return count;
    }

    // What the popup's layer raises when it has pushed or popped the screen of that id.
    static void ScreenPushed(ScreenIDObject* id)
    {
        // Raising the event is all that happens: no screen is created and no layer changes. A test
        // that wants a real popup object as well uses VIPPopupTest::Open().
        EventManager::Raise(GameEvents::ScreenPush(id), id->GetName());
    }
    static void ScreenPopped(ScreenIDObject* id)
    {
        EventManager::Raise(GameEvents::ScreenPop(id), id->GetName());
    }

    // Runs until the car VIP waits at its spot.
    bool RunUntilVIPWaits(float maxSeconds = 120.0f)
    {
        // Both conditions are needed to tell the phases apart: IsActive() turns true when the
        // visit starts, while the car still drives in, and IsVipReady() follows once the figure is
        // out and can be tapped. The seconds are an upper limit in park time, not a fixed delay.
        return RunParkUntil([&] { return Sim()->IsVipReady() && Visitor()->IsActive(); }, maxSeconds);
    }
    bool RunUntilVisitEnds(float maxSeconds = 60.0f)
    {
        // This is later than the end of the offer. IsVipReady() drops as soon as the visit is
        // answered or runs out, but IsVipActive() holds until the VIP is back and its vehicle has
        // gone.
        return RunParkUntil([&] { return !Sim()->IsVipActive(); }, maxSeconds);
    }
};

// ---- the car VIP ---------------------------------------------------------------------------------------

TEST_F(VIPParkTest, TheCarVIPArrivesOnItsTimerGetsOutAtTheSecondDoorAndLeavesWhenItsWaitRunsOut)
{
    VIP* vip = Visitor();
    ASSERT_NE(vip->GetVehicle(), nullptr);
    EXPECT_FALSE(Sim()->IsVipActive());
    // The figure's tap area is on in the template: no visit is ready before the first one comes, nor
    // while its car drives in.
    EXPECT_FALSE(Sim()->IsVipReady()) << "ready before any visit";
    // The arrival is waited for in two steps so that the state in between can be checked: the
    // first step stops as soon as the visit is active, the second when the figure stands at its
    // spot.
    ASSERT_TRUE(RunParkUntil([&] { return vip->IsActive(); }, 120.0f)) << "no VIP came on its 30 s timer";
    EXPECT_FALSE(Sim()->IsVipReady()) << "ready while the car drives in";
    ASSERT_TRUE(RunUntilVIPWaits(120.0f)) << "no VIP came on its 30 s timer";
    // The lower bound catches a VIP that comes too early. One second of slack under the 30 s timer
    // absorbs frame rounding, and the drive to the spot adds to the measured time.
    EXPECT_GE(GetParkTime(), 29.0f);
    // The spawn points count from zero, so index 1 is the second door.
    const Engine::Vector3 door = vip->GetVehicle()->m_spawnPoints[1]->GetPosition();
    EXPECT_LT(Engine::Vector3::Distance(vip->GetSpawnPos(), door), 0.01f) << "the VIP gets out at door 1";
    EXPECT_LT(
        Engine::Vector3::Distance(vip->m_Person->GetTransform()->GetPosition(), Sim()->GetVIPPosition()),
        1.0f);
    EXPECT_EQ(VIPActive(true), 1);
    ASSERT_TRUE(vip->GetActiveTimer().has_value());

    // The wait is server time: game time alone does not end it.
    ASSERT_TRUE(RunPark(10.0f));
    EXPECT_TRUE(Sim()->IsVipReady());
    EXPECT_EQ(Calls("CommandCancelVIP"), 0u);

    // 121 s of server time is enough to pass the wait. The jump by itself changes nothing in the
    // park: the two frames give the visit its updates, in which it sees the elapsed timer, cancels
    // the offer and raises the false event.
    MoveServerTime(121);
    RunFrames(2);
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u);
    EXPECT_EQ(VIPActive(false), 1);
    EXPECT_FALSE(Sim()->IsVipReady());
    ASSERT_TRUE(RunUntilVisitEnds()) << "the VIP car did not leave";
    EXPECT_FALSE(vip->m_Person->GetGameObject()->GetActiveSelf());

    // The next visit follows on a fresh 30 s draw.
    ASSERT_TRUE(RunUntilVIPWaits(120.0f)) << "no second VIP came";
    EXPECT_EQ(VIPActive(true), 2);
}

TEST_F(VIPParkTest, ATappedVIPWaitsForItsPopupPastTheWaitAndLeavesOnItsAnswer)
{
    VIP* vip = Visitor();
    ASSERT_TRUE(RunUntilVIPWaits());
    vip->SelectScreen();
    ScreenPushed(vip->m_VIPScreen.Get());
    EXPECT_FALSE(vip->GetActiveTimer().has_value()) << "the open popup drops the wait";
    EXPECT_TRUE(Sim()->IsVipReady()) << "the tap area stays on for the popup";
    // A second tap while the popup is open must not disturb the visit: the checks below still find
    // it active and not cancelled.
    vip->SelectScreen();

    MoveServerTime(300);
    ASSERT_TRUE(RunPark(5.0f));
    EXPECT_EQ(Calls("CommandCancelVIP"), 0u) << "the end of the wait does nothing once the popup is open";
    EXPECT_TRUE(Sim()->IsVipActive());

    // The popup's claim: the visit ends, then the popup closes.
    Sim()->OnVIPComplete();
    // The order matters. OnVIPComplete() has already answered the visit, so this pop finds nothing
    // to decline. A pop without an answer before it is taken as a decline and calls
    // CommandCancelVIP, as the next test shows.
    ScreenPopped(vip->m_VIPScreen.Get());
    ASSERT_TRUE(RunUntilVisitEnds());
    EXPECT_EQ(Calls("CommandCancelVIP"), 0u) << "a claimed visit is not cancelled";
    EXPECT_EQ(VIPActive(false), 1);
    ASSERT_TRUE(RunUntilVIPWaits(120.0f)) << "no next visit after a claimed one";
    EXPECT_EQ(VIPActive(true), 2);
}

TEST_F(VIPParkTest, APopupClosedWithoutAnAnswerDeclinesTheVisitAndTheNextOneComes)
{
    VIP* vip = Visitor();
    ASSERT_TRUE(RunUntilVIPWaits());
    vip->SelectScreen();
    ScreenPushed(vip->m_VIPScreen.Get());
    ASSERT_TRUE(RunPark(1.0f));
    // The back key pops the popup: nothing answered it.
    ScreenPopped(vip->m_VIPScreen.Get());
    // The two frames let the visit react to the pop. The script is told of the decline once and
    // the tap area goes off at once, while the car still has to leave.
    RunFrames(2);
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u);
    EXPECT_FALSE(Sim()->IsVipReady());
    ASSERT_TRUE(RunUntilVisitEnds()) << "the visit hung after its popup closed";
    ASSERT_TRUE(RunUntilVIPWaits(120.0f)) << "no next visit";
}

TEST_F(VIPParkTest, ALateAnswerForAVisitThatAlreadyEndedChangesNothing)
{
    VIP* vip = Visitor();
    ASSERT_TRUE(RunUntilVIPWaits());
    MoveServerTime(121);
    RunFrames(2);
    ASSERT_EQ(VIPActive(false), 1);
    // A popup pushed now (the player was too late) and its decline.
    ScreenPushed(vip->m_VIPScreen.Get());
    // Both the answer and the pop arrive after the wait has ended the visit. The counts of 1 below
    // stem from the wait running out, so either of them rising to 2 would mean that an ended visit
    // was handled again.
    Sim()->OnVIPComplete();
    ScreenPopped(vip->m_VIPScreen.Get());
    RunFrames(2);
    EXPECT_EQ(VIPActive(false), 1) << "the ended visit was ended again";
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u);
    ASSERT_TRUE(RunUntilVisitEnds());
}

// ---- the VIP reward popup ------------------------------------------------------------------------------

// The popup on an object of its own, pushed and answered the way its layer and buttons do.
class VIPPopupTest : public VIPParkTest
{
protected:
    // The rewarded-video double keeps static state, so it is reset before the first use and again
    // in TearDown. That lets a test compare Shown() with absolute sizes and keeps a scripted
    // ending or held notices out of the next test.
    void SetUp() override
    {
        VIPParkTest::SetUp();
        if (HasFatalFailure())
            return;
        Services::RewardedVideo::Reset();
        Script().Record({"CommandSetVIPRewardAmount", "CommandClaimVIP", "CommandCancelVIP"});
        Bus().Record<GameEvents::ShowRewardsEvent>();
        Engine::GameObject* object = Engine::GameObject::Create("VIPPopup");
        m_Popup = object->AddComponent<VIPScreen>();
    }
    void TearDown() override
    {
        Services::RewardedVideo::Reset();
        VIPParkTest::TearDown();
    }
    // Pushes the real VIPScreen first and then tells the visit, which hears of popups through the
    // screen event alone. The caller waits for the VIP and taps it beforehand; a test that skips
    // this on purpose gets the popup for an ended visit.
    void Open()
    {
        m_Popup->Push({}, false, {});
        ScreenPushed(Visitor()->m_VIPScreen.Get());
    }
    // Gives the regular currency of the latest reward event. Without any event it returns -1,
    // which no expected reward equals, so "nothing shown" cannot pass as a reward of 0.
    double Shown()
    {
        const auto& shown = Bus().Records<GameEvents::ShowRewardsEvent>();
        return shown.empty() ? -1.0 : shown.back().m_Rewards.Get({"Currencies", "Regular"}).GetDouble();
    }

    // A borrowed pointer: the component belongs to the game object created in SetUp, so the
    // fixture does not delete it.
    VIPScreen* m_Popup = nullptr;
};

TEST_F(VIPPopupTest, AVideoClaimGrantsTheSdkRewardOnceShowsItAndEndsTheVisit)
{
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    // The balance is taken before the popup opens, and the checks use the difference. The park's
    // starting money therefore does not matter, and a reward granted twice would show as 2000
    // instead of 1000.
    const double before = Currency::GetCurrency("Regular");
    Open();
    EXPECT_EQ(Calls("CommandSetVIPRewardAmount"), 1u);
    EXPECT_DOUBLE_EQ(m_Popup->GetFinalRewardAmount(), 1000.0);
    m_Popup->OnWatchAd();
    RunFrames(2); // the backend's answer, then the SDK's callbacks in a later frame
    ASSERT_EQ(Services::RewardedVideo::Shown().size(), 1u);
    EXPECT_EQ(Services::RewardedVideo::Shown()[0], "vip");
    ASSERT_EQ(Calls("CommandClaimVIP"), 1u);
    EXPECT_EQ(Script().Calls("CommandClaimVIP")[0].m_Args[0], "0") << "not an ad-token claim";
    EXPECT_DOUBLE_EQ(Shown(), 1000.0);
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular") - before, 1000.0);
    EXPECT_FALSE(Sim()->IsVipReady()) << "the claim ended the visit";

    // The claim has resolved the popup, so this press must start neither a video nor a claim. Both
    // script counts stay where the first press left them.
    m_Popup->OnWatchAd();
    EXPECT_EQ(Calls("CommandClaimVIP"), 1u) << "a second press only closes the popup";
    EXPECT_EQ(Calls("CommandCancelVIP"), 0u);
    ASSERT_TRUE(RunUntilVisitEnds());
}

TEST_F(VIPPopupTest, AClaimTheSdkRefusesShowsNoRewardAndStillEndsTheVisit)
{
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    // The offer is gone on the backend's side before the claim arrives.
    Call("CommandCancelVIP");
    // Read after the offer was withdrawn and before the press, so the comparison below covers the
    // refused claim alone. The visit must still end: the popup has used up its answer, and no
    // later event would release the VIP.
    const double before = Currency::GetCurrency("Regular");
    m_Popup->OnWatchAd();
    RunFrames(2); // the backend's answer, then the SDK's callbacks in a later frame
    ASSERT_EQ(Calls("CommandClaimVIP"), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::ShowRewardsEvent>(), 0u) << "a refused claim showed a reward";
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular"), before);
    ASSERT_TRUE(RunUntilVisitEnds()) << "the visit hung after a refused claim";
}

TEST_F(VIPPopupTest, APopupPushedAfterTheVisitEndedClosesAndTouchesNeitherTheSdkNorTheVisit)
{
    ASSERT_TRUE(RunUntilVIPWaits());
    MoveServerTime(121);
    RunFrames(2);
    ASSERT_EQ(Calls("CommandCancelVIP"), 1u) << "the wait ran out";
    ASSERT_EQ(VIPActive(false), 1);
    // The popup finds no visit to answer and counts itself as claimed straight away. That state is
    // what makes OnCancel() below harmless: the cancel count stays at the 1 from the wait that ran
    // out.
    Open();
    EXPECT_TRUE(m_Popup->HasClaimed());
    EXPECT_EQ(Calls("CommandSetVIPRewardAmount"), 0u);
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u) << "the ended visit was cancelled again";
    EXPECT_EQ(VIPActive(false), 1);
    m_Popup->OnCancel();
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u);
}

TEST_F(VIPPopupTest, APremiumClaimPaysThePremiumPriceAndShowsTheMultipliedReward)
{
    // The balance is set before the VIP comes, so it is in place when the popup opens. The figures
    // follow from it: 10 minus a price of 5 leaves 5, and the base reward of 1000 times the
    // multiplier 3 shows 3000.
    RunCommand("team['Currencies']['Premium'] = 10");
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    ASSERT_TRUE(m_Popup->HasPremiumReward());
    EXPECT_DOUBLE_EQ(m_Popup->GetPremiumRewardMultiplier(), 3.0);
    // No frame runs between this call and the checks: a premium claim needs neither a video nor
    // the connection check in front of it, so it reaches the script within the call.
    m_Popup->OnPremiumClaim();
    ASSERT_EQ(Calls("CommandClaimVIP"), 1u);
    EXPECT_DOUBLE_EQ(Shown(), 3000.0);
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Premium"), 5.0);
    EXPECT_TRUE(Services::RewardedVideo::Shown().empty());
    ASSERT_TRUE(RunUntilVisitEnds());
}

TEST_F(VIPPopupTest, AnAdTokenClaimPaysTheTokensWithoutAVideo)
{
    RunCommand("team['Currencies']['AdPassToken'] = 5");
    Bus().Record<GameEvents::AdPassTokenUpdated>();
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    // With enough tokens the same button takes the token path and claims within the call, so no
    // frames are run. Of the 5 tokens 3 remain, a price of 2, and the update event must carry the
    // new balance, not the price.
    m_Popup->OnWatchAd();
    ASSERT_EQ(Calls("CommandClaimVIP"), 1u);
    EXPECT_EQ(Script().Calls("CommandClaimVIP")[0].m_Args[0], "1") << "an ad-token claim";
    EXPECT_TRUE(Services::RewardedVideo::Shown().empty());
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("AdPassToken"), 3.0);
    ASSERT_GE(Bus().Count<GameEvents::AdPassTokenUpdated>(), 1u);
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::AdPassTokenUpdated>().back().m_Value, 3.0);
    EXPECT_DOUBLE_EQ(Shown(), 1000.0);
}

TEST_F(VIPPopupTest, ASkippedVideoClaimsNothingAndTheDeclineEndsTheVisit)
{
    // The ending is scripted before the press because the double uses it when the video is shown.
    // Without a reward there is no claim, so the visit waits on for a further press or a decline.
    Services::RewardedVideo::ScriptShow({Services::RewardedVideo::Ending::ClosedWithoutReward});
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    m_Popup->OnWatchAd();
    RunFrames(1);
    EXPECT_EQ(Calls("CommandClaimVIP"), 0u);
    EXPECT_TRUE(Sim()->IsVipReady()) << "the popup stays open and unresolved";
    m_Popup->OnCancel();
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u);
    ASSERT_TRUE(RunUntilVisitEnds());
}

TEST_F(VIPPopupTest, AVideoWaitsForTheConnectionCheckAndAnUnreachableBackendShowsNoVideo)
{
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    m_Popup->OnWatchAd();
    // Pressed again while the first check is still pending. The second press must be swallowed:
    // one frame later exactly one video has been shown, where two checks would have led to two.
    m_Popup->OnWatchAd();
    EXPECT_TRUE(m_Popup->IsCheckingConnection());
    EXPECT_TRUE(Services::RewardedVideo::Shown().empty()) << "a video before the backend answered";
    RunFrames(1);
    EXPECT_EQ(Services::RewardedVideo::Shown().size(), 1u) << "a second press started a second check";

    // With the backend out of reach the press ends on the connection error and claims nothing.
    Call("CommandCancelVIP");
    // The offer was withdrawn after the video had started, so the claim that follows is refused,
    // and a refused claim still ends the visit. The second half needs a fresh visit with an
    // unanswered popup.
    ASSERT_TRUE(RunUntilVisitEnds());
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    Services::RewardedVideo::Reset();
    // The first visit may already have added a claim, so the second half compares with this count
    // instead of zero. The reset above it likewise makes Shown() speak of the second visit alone.
    const std::size_t claims = Calls("CommandClaimVIP");
    // The switch covers just the press and the frame in which the check fails. It is turned back
    // before the checks, so that a failing one cannot leave the network down for the rest of the
    // run.
    QSDKTest_SetNetworkDown(1);
    m_Popup->OnWatchAd();
    RunFrames(1);
    QSDKTest_SetNetworkDown(0);
    EXPECT_FALSE(m_Popup->IsCheckingConnection());
    EXPECT_TRUE(Services::RewardedVideo::Shown().empty());
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsBadConnectionError);
    EXPECT_EQ(Calls("CommandClaimVIP"), claims);
}

// Adds nothing to the fixture. It groups under their own suite name the cases about the ad
// behaviour around the popup: pass, time-out, server-to-server claims and what follows a close.
class VideoAdPopupBaseTest : public VIPPopupTest
{
};

// The ad pass's power is read at every push: a pass owned multiplies the reward, a pass lost since the
// last push leaves it plain.
TEST_F(VideoAdPopupBaseTest, EachPushMultipliesTheRewardByTheAdPassOnlyWhileItIsOwned)
{
    // The pass is in the inventory before the popup is pushed, since the push works out the
    // amount: 1000 times the power 2 gives 2000. After the pass is removed the next push must come
    // back to 1000 on the same popup object, which shows that no multiplier is carried over.
    RunCommand("team['Inventory']['Ad_Pass'] = 1");
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    EXPECT_DOUBLE_EQ(m_Popup->GetFinalRewardAmount(), 2000.0) << "the pass's power 2";
    m_Popup->OnCancel();
    ASSERT_TRUE(RunUntilVisitEnds());

    RunCommand("team['Inventory'].pop('Ad_Pass', None)");
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    EXPECT_DOUBLE_EQ(m_Popup->GetFinalRewardAmount(), 1000.0) << "the lost pass still multiplied";
}

// A connection check the backend never answers ends as an unreachable backend: the "BadConnection"
// error, no video, and a press afterwards checks again.
TEST_F(VideoAdPopupBaseTest, AConnectionCheckWithoutAnswerTimesOutIntoTheBadConnectionError)
{
    // Replaces the backend's GetStrataStatus function, so the check started by OnWatchAd() stays
    // pending. The press must then be ended by the popup's own time-out.
    MarqueeTest::ClientTestSession::RunScript(
        "from qsdk import runtime\nruntime.FUNCTIONS['GetStrataStatus'] = lambda request: True\n");
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    m_Popup->OnWatchAd();
    // The two runs bracket the time-out: still checking after 9 s, given up after 11 s in total. A
    // time-out moved outside that window fails one of the two checks.
    RunSeconds(9.0f);
    ASSERT_TRUE(m_Popup->IsCheckingConnection()) << "gave up before the time-out";
    RunSeconds(2.0f);
    EXPECT_FALSE(m_Popup->IsCheckingConnection());
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsBadConnectionError);
    EXPECT_TRUE(Services::RewardedVideo::Shown().empty());
    EXPECT_EQ(Calls("CommandClaimVIP"), 0u);
}

// Server to server, the backend pays the video itself: the popup claims once the support items were
// claimed; when the network's notice has not come yet, nothing is claimed and the popup stays open.
TEST_F(VideoAdPopupBaseTest, ServerToServerClaimsOnlyAfterTheSupportItemsWereClaimed)
{
    const std::filesystem::path file = std::filesystem::path(PackageFolder()) / "tuning" / "ads.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string tuning = text.str();
    const std::size_t at = tuning.find("\"ServerToServer\": false");
    // The replacement works on the literal text. If the tuning file spells the setting
    // differently, the test stops here instead of going on with the client-side claim.
    ASSERT_NE(at, std::string::npos);
    tuning.replace(at, std::string("\"ServerToServer\": false").size(), "\"ServerToServer\": true");
    // Writing through a link would change the file it points to, and with it the package other
    // tests read. Removing the name first makes the stream below create a file of this test's own.
    std::filesystem::remove(file); // it may be a link into the build's package
    std::ofstream(file) << tuning;
    Call("RetrieveTuning");
    ASSERT_NE(SupportItemsManager::Instance(), nullptr);
    ASSERT_NE(AdManager::Instance(), nullptr);
    EventManager::Raise(GameEvents::ColdBootCompleteEvent{});
    // Confirms that the reloaded tuning and the boot event have switched the mode before any visit
    // starts; otherwise the checks below would judge the wrong claim path.
    ASSERT_TRUE(SupportItemsManager::ServerToServer());
    // A static member, so the value lasts beyond this test object; the last line of the test sets
    // it back.
    AdManager::m_UseServerCallback = true;

    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    const double before = Currency::GetCurrency("Regular");
    Open();
    m_Popup->OnWatchAd();
    // The popup ends the visit once the support items have been claimed, so the end of readiness
    // is the signal to wait for. The reward of 1000 arrives without any CommandClaimVIP, and the
    // balance difference shows that it was paid once.
    ASSERT_TRUE(RunUntil([&] { return Sim()->IsVipReady() == false; }, 10.0f)) << "the visit never ended";
    EXPECT_EQ(Calls("CommandClaimVIP"), 0u) << "the client claimed what the backend pays";
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular") - before, 1000.0)
        << "the support item was not granted once";
    EXPECT_DOUBLE_EQ(Shown(), 1000.0);
    ASSERT_TRUE(RunUntilVisitEnds());

    // The network's notice is late: the claim finds nothing and the popup waits for the player.
    Services::RewardedVideo::HoldNotices(true);
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    Open();
    const double second = Currency::GetCurrency("Regular");
    m_Popup->OnWatchAd();
    RunSeconds(2.0f);
    // Nothing resets the double between the two visits, so 2 means one video in each: the second
    // video did play, and it is its notice that is missing. The balance check below asks for less
    // than a full grant rather than no change, which tolerates other small income during the 2 s.
    EXPECT_EQ(Services::RewardedVideo::Shown().size(), 2u);
    EXPECT_TRUE(m_Popup->IsPushed()) << "the popup closed on a claim that found nothing";
    EXPECT_TRUE(Sim()->IsVipReady());
    EXPECT_LT(Currency::GetCurrency("Regular") - second, 1000.0) << "granted without the network's notice";
    AdManager::m_UseServerCallback = false;
}

// After the popup closes: the ad-pass widget's press (which goes on to the store's ad-pass offer) fires
// no sales offer; a plain close by a player without the pass runs the popup's sales offers. The
// ad-token counter shows while the popup is in.
TEST_F(VideoAdPopupBaseTest, TheCloseRoutesToTheAdPassOfferOrTheSalesOffer)
{
    Bus().Record<GameEvents::DisplayAdPassTokenEvent>();
    auto* store = Engine::DataAsset::Create<ScreenIDObject>();
    store->SetName("TestStore");
    m_Popup->m_StoreID = store;
    // Cleared once, before the loop: the first pass must leave no "CloseVIP" context, and the
    // second must add exactly one. Contexts triggered before this point would upset both counts.
    SalesOffersManager::ClearTriggeredContexts();
    ASSERT_TRUE(RunUntilVIPWaits());
    Visitor()->SelectScreen();
    // The same visit's popup, closed first through the widget, then declined.
    for (const bool viaWidget : {true, false})
    {
        // Drops the events of the pass before, so each pass sees exactly two counter events: on
        // when the popup opens, off when it has closed. The widget pass comes first because it
        // leaves the visit unanswered; after the decline a further Open() would find the visit
        // ended.
        Bus().Clear();
        Open();
        if (viaWidget)
            m_Popup->OnIAPSelected();
        else
            m_Popup->OnCancel();
        // No layer plays a closing transition here, so the test makes the callback itself. The
        // checks come after it because the counter and the offers are settled once the popup is
        // out.
        m_Popup->PoppedOut();
        const auto& shown = Bus().Records<GameEvents::DisplayAdPassTokenEvent>();
        ASSERT_EQ(shown.size(), 2u) << viaWidget;
        EXPECT_TRUE(shown[0].shouldShow);
        EXPECT_FALSE(shown[1].shouldShow);
        const auto contexts = SalesOffersManager::TriggeredContexts();
        EXPECT_EQ(std::count(contexts.begin(), contexts.end(), std::string("CloseVIP")), viaWidget ? 0 : 1)
            << viaWidget;
    }
}

// ---- the bus -------------------------------------------------------------------------------------------

class BusParkTest : public VIPParkTest
{
protected:
    void SetUp() override
    {
        VIPParkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The VIP stays away so that only the bus comes.
        SimManager::GetServices().PauseVIP = [] { return true; };
        // Sets the visit data up again with the PauseVIP hook already in place; the base SetUp had
        // prepared the VIP without it.
        Sim()->InitVipData("Map_ParkSim");
        // Replaces the base fixture's hook, which keeps the bus locked for the VIP suites.
        SimManager::GetServices().IsBusServiceUnlocked = [] { return true; };
        ASSERT_NE(TheBus(), nullptr);
    }
    TrafficFlowBus* TheBus() const { return Sim()->GetTrafficFlowBus(); }
    ScreenIDObject* Display() const { return TheBus()->m_BusServiceDisplayID.Get(); }

    // Each call moves server time by 121 s first, which passes the bus timer, and then gives the
    // bus up to 60 s of park time to reach its stop. A test that calls it again for the next bus
    // jumps again.
    bool RunUntilBusWaits()
    {
        MoveServerTime(121);
        return RunParkUntil([&] { return TheBus()->IsWaitingAtStop(); }, 60.0f);
    }
    bool RunUntilBusGone()
    {
        return RunParkUntil([&] { return !Sim()->IsBusActive(); }, 60.0f);
    }
    // Counts the customers flagged as having come by bus, so ordinary visitors spawned in the
    // meantime do not disturb the expected passenger numbers.
    int BusPassengers() const
    {
        int count = 0;
        for (Customer* customer : Customers(true))
            count += customer->GetIsBusCustomer() ? 1 : 0;
        return count;
    }
};

TEST_F(BusParkTest, AnUnclaimedBusLeavesEmptyWhenItsWaitRunsOutAndTheNextBusIsScheduled)
{
    ASSERT_TRUE(RunUntilBusWaits()) << "no bus came when its timer elapsed";
    ASSERT_TRUE(TheBus()->GetActiveTimer().has_value());
    ASSERT_TRUE(RunPark(5.0f));
    EXPECT_EQ(Calls("CommandScheduleNextBus"), 0u);
    // The 5 s of park time before left the bus waiting, because its wait counts in server time.
    // The 61 s pass that wait; with no popup to answer for it, the bus makes the scheduling call
    // itself.
    MoveServerTime(61);
    RunFrames(2);
    EXPECT_EQ(Calls("CommandScheduleNextBus"), 1u);
    ASSERT_TRUE(RunUntilBusGone());
    EXPECT_EQ(BusPassengers(), 0);
    EXPECT_TRUE(Sim()->GetBusSpawnTimer().has_value()) << "the next bus timer starts when the bus has left";
    EXPECT_GE(Call("GetTimeUntilNextBus").GetLong(), 100) << "the script scheduled the next bus";
}

TEST_F(BusParkTest, AClaimedBusUnloadsTheGrantedPassengersAtItsDoorThenLeaves)
{
    ASSERT_TRUE(RunUntilBusWaits());
    // From here the popup holds the bus. The 100 s that follow are well past the wait, which 61 s
    // were enough to end in the test before.
    ScreenPushed(Display());
    MoveServerTime(100);
    ASSERT_TRUE(RunPark(1.0f));
    EXPECT_TRUE(TheBus()->IsWaitingAtStop()) << "an open popup holds the bus past its wait";
    // The popup's answer in three steps: the claim brings the number of passengers, the
    // availability event ends the offer, and the pop comes last. Popped before an answer, the bus
    // would treat it as a decline and schedule the next bus itself.
    EventManager::Raise(GameEvents::BusServiceClaimedEvent(3));
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
    ScreenPopped(Display());
    ASSERT_TRUE(RunParkUntil([&] { return BusPassengers() == 3; }, 5.0f)) << BusPassengers() << " passengers";
    ASSERT_TRUE(RunUntilBusGone());
    EXPECT_EQ(Calls("CommandScheduleNextBus"), 0u) << "the claim is the popup's business";
    EXPECT_TRUE(Sim()->GetBusSpawnTimer().has_value());
    ASSERT_TRUE(RunUntilBusWaits()) << "no next bus after a claimed one";
}

TEST_F(BusParkTest, ABusPopupClosedWithoutAnAnswerSendsTheBusAwayAndSchedulesTheNext)
{
    ASSERT_TRUE(RunUntilBusWaits());
    ScreenPushed(Display());
    ASSERT_TRUE(RunPark(1.0f));
    ScreenPopped(Display());
    RunFrames(2);
    // An unanswered close leaves nobody else to schedule the next bus, so the bus makes the call,
    // once. A claimed or declined bus leaves that call to the popup.
    EXPECT_EQ(Calls("CommandScheduleNextBus"), 1u);
    ASSERT_TRUE(RunUntilBusGone()) << "the bus hung at its stop after its popup closed";
    EXPECT_EQ(BusPassengers(), 0);
    // The next bus comes.
    ASSERT_TRUE(RunUntilBusWaits()) << "no next bus";
}

TEST_F(BusParkTest, ADeclinedBusLeavesAndTheBusItselfSchedulesNothing)
{
    ASSERT_TRUE(RunUntilBusWaits());
    ScreenPushed(Display());
    // This event without a claim before it is the decline. It counts as an answer, so the pop that
    // follows must not add a scheduling call, and no passengers were granted.
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
    ScreenPopped(Display());
    ASSERT_TRUE(RunUntilBusGone());
    EXPECT_EQ(Calls("CommandScheduleNextBus"), 0u);
    ASSERT_TRUE(RunUntilBusWaits()) << "no next bus after a declined one";
}

// ---- the helicopter VIP --------------------------------------------------------------------------------

class HelicopterVIPTest : public VIPParkTest
{
protected:
    // Starts from the VIP fixture's options, so the helicopter map lies over both the traffic map
    // and the VIP map.
    Options GetOptions() const override
    {
        Options options = VIPParkTest::GetOptions();
        options.m_Overlays.push_back(VIP_HELI_MAP_DIR);
        return options;
    }
    HelicopterVIP* Helicopter() const { return Sim()->GetVIP()->GetComponent<HelicopterVIP>(); }
    bool RunUntilHelicopterWaits()
    {
        // The helicopter counterpart of RunUntilVIPWaits(): active from the start of the flight,
        // ready once the VIP has been lowered to its spot.
        return RunParkUntil([&] { return Sim()->IsVipReady() && Helicopter()->IsActive(); }, 120.0f);
    }
};

TEST_F(HelicopterVIPTest, TheHelicopterFliesInLowersTheVIPWaitsWithoutALimitAndFliesAwayAfterTheAnswer)
{
    HelicopterVIP* helicopter = Helicopter();
    ASSERT_NE(helicopter, nullptr);
    EXPECT_FALSE(Sim()->IsVipReady()) << "ready before any visit";
    ASSERT_TRUE(RunParkUntil([&] { return helicopter->IsActive(); }, 60.0f)) << "no helicopter on its timer";
    EXPECT_EQ(helicopter->GetState(), HelicopterVIP::EHelicopterState::FlyingToTheater);
    EXPECT_FALSE(Sim()->IsVipReady()) << "ready while the helicopter flies in";
    // A tap during the flight in must not upset the visit: the wait below still expects the
    // helicopter to arrive and lower its VIP.
    helicopter->SelectScreen();
    ASSERT_TRUE(RunUntilHelicopterWaits());
    EXPECT_EQ(helicopter->GetState(), HelicopterVIP::EHelicopterState::WaitingAtTheater);
    EXPECT_LT(
        Engine::Vector3::Distance(helicopter->m_vip->GetTransform()->GetPosition(), Sim()->GetVIPPosition()),
        1.0f);
    EXPECT_EQ(VIPActive(true), 1);

    // Far more server time than the 121 s that end a car VIP's wait. Here the VIP has to stay
    // until it is answered.
    MoveServerTime(1000);
    ASSERT_TRUE(RunPark(5.0f));
    EXPECT_TRUE(Sim()->IsVipReady()) << "a helicopter VIP has no waiting limit";
    EXPECT_EQ(Calls("CommandCancelVIP"), 0u);

    Sim()->OnVIPComplete();
    // The offer ends with the answer itself, before the departure. The helicopter changes to
    // LeavingTheater after the VIP has been pulled up, which is why the figure must already be
    // inactive in that state.
    EXPECT_EQ(VIPActive(false), 1);
    ASSERT_TRUE(RunParkUntil(
        [&] { return helicopter->GetState() == HelicopterVIP::EHelicopterState::LeavingTheater; }, 30.0f));
    EXPECT_FALSE(helicopter->m_vip->GetGameObject()->GetActiveSelf()) << "the VIP was pulled up";
    ASSERT_TRUE(RunUntilVisitEnds(10.0f));
    ASSERT_TRUE(RunParkUntil([&] { return helicopter->IsActive(); }, 60.0f)) << "no next visit";
}

TEST_F(HelicopterVIPTest, TheHoverBobStaysAroundTheHoverPointAtAnyFrameRate)
{
    HelicopterVIP* helicopter = Helicopter();
    ASSERT_TRUE(RunUntilHelicopterWaits());
    const float hover = helicopter->GetHoverPosition().y;
    // The factor is given per frame at the reference rate, so the product is the height of the bob
    // in world units, whatever the actual frame rate.
    const float amplitude = helicopter->m_idleBobFactor * HelicopterVIP::BOB_REFERENCE_FRAME_RATE;
    const Engine::Transform* body = helicopter->m_helicopter->GetTransform();
    // Both extremes start at the hover height, so they can only widen from there. A bob that went
    // to one side alone would leave one of them at the hover point and fail the symmetry check.
    float lowest = hover;
    float highest = hover;
    for (int frame = 0; frame < 30 * 20; ++frame)
    {
        RunFrames(1);
        lowest = std::min(lowest, body->GetPosition().y);
        highest = std::max(highest, body->GetPosition().y);
    }
    EXPECT_GE(lowest, hover - amplitude - 1e-3f);
    EXPECT_LE(highest, hover + amplitude + 1e-3f);
    // The tolerance is wider than for the limits because frames sample the curve and need not hit
    // its exact top and bottom. The two calls below check the curve itself: 0 at phase 0 and the
    // full amplitude at a quarter turn.
    EXPECT_NEAR(highest - hover, hover - lowest, 0.05f) << "the bob is centred on the hover point";
    EXPECT_NEAR(helicopter->BobOffset(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(helicopter->BobOffset(3.14159265f / 2.0f), amplitude, 1e-4f);
}

TEST_F(HelicopterVIPTest, AHelicopterPopupClosedWithoutAnAnswerDeclinesTheVisit)
{
    HelicopterVIP* helicopter = Helicopter();
    ASSERT_TRUE(RunUntilHelicopterWaits());
    helicopter->SelectScreen();
    ScreenPushed(helicopter->m_VIPScreen.Get());
    // The push event alone marks the popup as open. The pop that follows without an answer is then
    // a decline, with the same single CommandCancelVIP as for the car VIP.
    EXPECT_TRUE(helicopter->IsPopupOpen());
    ScreenPopped(helicopter->m_VIPScreen.Get());
    RunFrames(2);
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u);
    ASSERT_TRUE(RunUntilVisitEnds(60.0f)) << "the helicopter stayed after its popup closed";
    ASSERT_TRUE(RunParkUntil([&] { return helicopter->IsActive(); }, 60.0f)) << "no next visit";
}

// ---- the VIP of the scripted arrival -------------------------------------------------------------------

// The VIP object of VIPAnimMap/ plays one clip: "OnPark" at its stop (2 s), "OnDespawn" at its end (6 s).
class AnimDrivenVIPTest : public VIPParkTest
{
protected:
    Options GetOptions() const override
    {
        Options options = VIPParkTest::GetOptions();
        options.m_Overlays.push_back(VIP_ANIM_MAP_DIR);
        return options;
    }
    VIPAnimDriven* Animated() const { return Sim()->GetVIP()->GetComponent<VIPAnimDriven>(); }
};

TEST_F(AnimDrivenVIPTest, ItArrivesOnItsTimerParksByItsAnimationAndAClaimPlaysItsDepartureToTheEnd)
{
    VIPAnimDriven* vip = Animated();
    ASSERT_NE(vip, nullptr) << "the map's VIP is not the animated one";
    ASSERT_NE(vip->m_Animator.Get(), nullptr);
    EXPECT_FALSE(Sim()->IsVipActive());
    // Active means that the arrival clip has started. The figure stays in until the clip raises
    // "OnPark", so the VIP must not be ready at this point.
    ASSERT_TRUE(RunParkUntil([&] { return vip->IsActive(); }, 60.0f)) << "no VIP on its 30 s timer";
    EXPECT_GE(GetParkTime(), 29.0f);
    EXPECT_FALSE(Sim()->IsVipReady()) << "the VIP is out before the animation reached its stop";

    ASSERT_TRUE(RunUntilVIPWaits(30.0f)) << "the arrival's OnPark did not let the VIP out";
    // The animator is switched off at the stop; if it ran on, the clip would reach its departure
    // while the VIP is still outside. The answer lets it continue from there.
    EXPECT_FALSE(vip->m_Animator->GetEnabled()) << "the animation holds while the VIP is out";
    // This VIP has no car door to get out at: its exit point is the m_SpawnPoint of the animated
    // object.
    EXPECT_LT(Engine::Vector3::Distance(vip->GetSpawnPos(), vip->m_SpawnPoint->GetPosition()), 0.01f);
    EXPECT_LT(
        Engine::Vector3::Distance(vip->m_Person->GetTransform()->GetPosition(), Sim()->GetVIPPosition()),
        1.0f);
    EXPECT_EQ(VIPActive(true), 1);

    // The popup's claim: the VIP walks back, the departure plays to "OnDespawn".
    vip->SelectScreen();
    ScreenPushed(vip->m_VIPScreen.Get());
    Sim()->OnVIPComplete();
    ScreenPopped(vip->m_VIPScreen.Get());
    ASSERT_TRUE(RunUntilVisitEnds(30.0f)) << "the departure never reached OnDespawn";
    // The end of the clip switches off the whole VIP object and not just the figure, so the next
    // visit has to activate it again.
    EXPECT_FALSE(Sim()->GetVIP()->GetActiveSelf());
    EXPECT_EQ(Calls("CommandCancelVIP"), 0u) << "a claimed visit is not cancelled";
    EXPECT_EQ(VIPActive(false), 1);

    // The next visit plays the arrival from its start again.
    ASSERT_TRUE(RunParkUntil([&] { return vip->IsActive(); }, 60.0f)) << "no next visit";
    // Active but not yet ready shows that the clip was rewound. The VIP comes out when the clip
    // has passed "OnPark" again, not at the position where the departure ended.
    EXPECT_FALSE(Sim()->IsVipReady());
    ASSERT_TRUE(RunUntilVIPWaits(30.0f));
    EXPECT_EQ(VIPActive(true), 2);
}

TEST_F(AnimDrivenVIPTest, APopupClosedWithoutAnAnswerDeclinesAndTheNextVisitFollows)
{
    VIPAnimDriven* vip = Animated();
    ASSERT_NE(vip, nullptr);
    ASSERT_TRUE(RunUntilVIPWaits());
    vip->SelectScreen();
    ScreenPushed(vip->m_VIPScreen.Get());
    ASSERT_TRUE(RunPark(1.0f));
    ScreenPopped(vip->m_VIPScreen.Get());
    // The decline is reported and the tap area goes off within these frames; the visit itself goes
    // on until the departure clip has played to its end, hence the longer wait below.
    RunFrames(2);
    EXPECT_EQ(Calls("CommandCancelVIP"), 1u);
    EXPECT_FALSE(Sim()->IsVipReady());
    ASSERT_TRUE(RunUntilVisitEnds(30.0f)) << "the visit hung after its popup closed";
    ASSERT_TRUE(RunUntilVIPWaits(120.0f)) << "no next visit";
    EXPECT_EQ(VIPActive(true), 2);
}
} // namespace
