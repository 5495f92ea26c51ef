// A station's look on the station test map: the locked, construction and unlocked parts, upgrade
// levels from the player document and "station_visuals", the construction countdown against server
// time with its glow and marker, the map scene's own visuals, the upgrade preview, the purchase
// indicator and the completion presentation.

#include "support/CountingEmployee.h"
#include "support/ParkTestWorld.h"

#include "core/GameEvents/CameraEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/ServerTime.h"
#include "simulation/Customer.h"
#include "simulation/EmojiDisplay.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "stations/StationConstructionFX_Temp.h"
#include "ui/StationConstructedToaster.h"
#include "ui/StationPurchaseIndicator.h"
#include "ui/UpgradePoof.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/Material.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
class StationLevelsTest : public ParkTest::ParkTestWorld
{
protected:
    // Reads the object's own switch, not its parents', so a part switched on under a hidden parent
    // still counts as shown. A wrong path fails the test by itself, which keeps
    // EXPECT_FALSE(Shown(...)) from passing on a misspelt name.
    bool Shown(const std::string& path)
    {
        Engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr && object->GetActiveSelf();
    }
    // The tests compare this with MaterialOf by pointer, so both sides must yield the shared asset
    // and not a copy with equal settings.
    static Engine::World::Material* Material(const std::string& name)
    {
        return Engine::Resources::Load<Engine::World::Material>("StationTest/Materials/" + name);
    }
    Engine::World::Material* MaterialOf(const std::string& path)
    {
        return Find(path)->GetComponent<Engine::World::MeshRenderer>()->GetSharedMaterial();
    }
    // Counts glows on hidden parts too, so one left behind on a switched-off scaffold is still
    // found. A root that does not exist gives -1, which no check for 0 or for more than 0 accepts.
    static int GlowCount(const std::string& root)
    {
        Engine::GameObject* object = Find(root);
        return object != nullptr
                   ? static_cast<int>(
                         object->GetComponentsInChildren<StationConstructionFX_Temp>(true).size())
                   : -1;
    }
    static int PoofPlays(const std::string& path)
    {
        return Find(path)->GetComponent<UpgradePoof>()->GetPlayCount();
    }

    // Sets the balance instead of adding to it: Give(300) after Give(10000) leaves 300.
    void Give(double regular) { RunCommand("team['Currencies']['Regular'] = " + std::to_string(regular)); }
    // The event is raised for the station ID, which both stands share, so the index inside it
    // decides which instance reacts. An empty upgrade makes the station apply its levels again
    // without naming a purchase.
    void RaiseUpdate(const std::string& stationID, int index, const std::string& upgrade)
    {
        EventManager::Raise(
            GameEvents::UpdateStationEvent(stationID, index, upgrade, nullptr, QSDK::JSONNode(), false),
            stationID);
    }
    // The order matters: the money must be there for the command, and the command must have
    // changed the player document before the event makes the station read its levels from it.
    void BuyUpgrade(const std::string& stationID, int index, const std::string& upgrade)
    {
        Give(10000);
        Call("CommandUpgradeStation", {stationID, index, upgrade});
        RaiseUpdate(stationID, index, upgrade);
    }
    // Always addresses instance 0. The tests pass an empty name for closing the upgrade screen.
    void SelectUpgrade(const std::string& upgrade)
    {
        EventManager::Raise(GameEvents::UpgradeSelectedEvent("TestStand", 0, upgrade), "TestStand");
    }
};

// Covers both instances: index 0 is the owned object "TestStand", index 1 the locked "TestStand
// 2". Object names count from 1, indices from 0.
TEST_F(StationLevelsTest, AnOwnedStationShowsItsUnlockedPartsAndLevelZero)
{
    EXPECT_TRUE(Shown("TestStand/Visuals/Stand"));
    EXPECT_FALSE(Shown("TestStand/Visuals/Plot"));
    EXPECT_FALSE(Shown("TestStand/Visuals/Scaffold"));
    EXPECT_TRUE(Shown("TestStand/Visuals/CounterA")) << "level 0 of Counters";
    EXPECT_FALSE(Shown("TestStand/Visuals/CounterB"));
    EXPECT_TRUE(Shown("TestStand/Visuals/SignSmall"));
    EXPECT_FALSE(Shown("TestStand/Visuals/SignBig"));
    EXPECT_EQ(GlowCount("TestStand"), 0);

    EXPECT_FALSE(FindStation("TestStand", 1)->IsUnlocked());
    EXPECT_TRUE(Shown("TestStand 2/Visuals/Plot")) << "locked";
    EXPECT_FALSE(Shown("TestStand 2/Visuals/Stand"));
    // These are the upgrades still to be bought, not all that exist; once Sign is bought in the
    // next test only Counters is left.
    EXPECT_EQ(FindStation("TestStand", 0)->GetStationUpgradeKeys(),
              (std::vector<std::string>{"Counters", "Sign"}));
}

// A purchase shows the next level: entries 0 and 1 apply, and only the parts the new level brings burst.
TEST_F(StationLevelsTest, ABoughtUpgradeShowsItsLevelAndBurstsOnlyItsNewParts)
{
    BuyUpgrade("TestStand", 0, "Sign");
    EXPECT_TRUE(Shown("TestStand/Visuals/SignBig"));
    EXPECT_FALSE(Shown("TestStand/Visuals/SignSmall"));
    EXPECT_EQ(PoofPlays("TestStand/Visuals/SignBig/Poof"), 1);
    EXPECT_EQ(PoofPlays("TestStand/Visuals/SignSmall/Poof"), 0) << "entry 0 is not the bought level";
    EXPECT_EQ(PoofPlays("TestStand/Visuals/CounterA/Poof"), 0) << "another upgrade";
    EXPECT_EQ(FindStation("TestStand", 0)->GetStationUpgradeKeys(), (std::vector<std::string>{"Counters"}));

    // Same station ID but the other index. The event reaches this stand as well, and the count
    // must stay at 1 instead of rising to 2.
    RaiseUpdate("TestStand", 1, "Sign");
    EXPECT_EQ(PoofPlays("TestStand/Visuals/SignBig/Poof"), 1) << "an event for another instance is ignored";
}

// A new line takes customers from the tail of the longest one until no two lines differ by more than one.
TEST_F(StationLevelsTest, AnAddedLineTakesCustomersFromTheTailOfTheLongest)
{
    Station* stand = FindStation("TestStand", 0);
    Line* lineA = Find("TestStand/Visuals/CounterA/LineA")->GetComponent<Line>();
    std::vector<Customer*> waiting;
    // All five join line A in spawn order, so waiting[4] is its tail.
    for (int i = 0; i < 5; ++i)
    {
        Customer* customer = SpawnCustomer(lineA->GetTransform()->GetPosition());
        lineA->AddCustomerToLine(customer, {});
        waiting.push_back(customer);
    }
    // The purchase brings in line B, and the lines go from 5 and 0 to 4 and 1, then to 3 and 2,
    // where the difference of one ends the spreading. Since the tail is taken each time, line B
    // holds the movers in reverse order: waiting[4], then waiting[3].
    BuyUpgrade("TestStand", 0, "Counters");
    Line* lineB = Find("TestStand/Visuals/CounterB/LineB")->GetComponent<Line>();
    ASSERT_EQ(stand->GetLines().size(), 2u);
    EXPECT_EQ(lineA->GetNumPeopleInLine(), 3);
    EXPECT_EQ(lineB->GetNumPeopleInLine(), 2);
    EXPECT_EQ(lineB->GetCustomerInLine(0), waiting[4]) << "the tail moves first";
    EXPECT_EQ(lineB->GetCustomerInLine(1), waiting[3]);
    EXPECT_EQ(waiting[3]->GetCurrentTarget(), lineB->GetLinePosition(1)) << "and walks to its new slot";
    EXPECT_EQ(waiting[3]->GetLine(), lineB);
}

// Guards the stopping rule: moving one customer from lines of 2 and 1 would only give 1 and 2, and
// customers would change lines at every level change for no gain.
TEST_F(StationLevelsTest, LinesHoldingTwoAndOneAreLeftAsTheyAre)
{
    BuyUpgrade("TestStand", 0, "Counters");
    Line* lineA = Find("TestStand/Visuals/CounterA/LineA")->GetComponent<Line>();
    Line* lineB = Find("TestStand/Visuals/CounterB/LineB")->GetComponent<Line>();
    for (int i = 0; i < 2; ++i)
        lineA->AddCustomerToLine(SpawnCustomer(lineA->GetTransform()->GetPosition()), {});
    lineB->AddCustomerToLine(SpawnCustomer(lineB->GetTransform()->GetPosition()), {});
    // Hiding the second counter and showing it again changes the line count twice.
    Find("TestStand/Visuals/CounterB")->SetActive(false);
    // The event makes the station look for its lines again. The line under the hidden counter is
    // not among them but keeps its own customer, which is why line B still holds 1 at the end.
    RaiseUpdate("TestStand", 0, "");
    EXPECT_EQ(lineA->GetNumPeopleInLine(), 2) << "one line left: nothing to spread";
    Find("TestStand/Visuals/CounterB")->SetActive(true);
    RaiseUpdate("TestStand", 0, "");
    EXPECT_EQ(lineA->GetNumPeopleInLine(), 2);
    EXPECT_EQ(lineB->GetNumPeopleInLine(), 1);
}

// An instance bought during play: the locked look stays until its unlock presentation, then the
// construction look with its glow and a countdown on server time; when it ends the marker and the toast
// show, the unlocked look and real levels apply, no glow is left, and the completion is raised once.
TEST_F(StationLevelsTest, AConstructionCountsDownOnServerTimeAndLeavesNoGlow)
{
    Station* station = FindStation("TestStand", 1);
    // Recording must begin before the purchase so that a completion raised too early would be
    // caught as well.
    Bus().Record<GameEvents::StationConstructionCompletedEvent>();
    Give(300);
    Call("CommandPurchaseStation", {"TestStand"});
    RaiseUpdate("TestStand", 1, "");

    EXPECT_TRUE(station->IsUnderConstruction());
    EXPECT_FALSE(station->IsUnlocked());
    EXPECT_TRUE(station->GetAwaitingUnlockPresentation());
    EXPECT_TRUE(Shown("TestStand 2/Visuals/Plot")) << "the locked look waits for the unlock presentation";

    // Stands in for the unlock presentation, which calls this without a visuals node. Until then
    // the station is already under construction by its state but still looks locked.
    station->UpdateLockedState(nullptr);
    EXPECT_FALSE(station->GetAwaitingUnlockPresentation());
    EXPECT_TRUE(Shown("TestStand 2/Visuals/Scaffold"));
    EXPECT_TRUE(Shown("TestStand 2/Visuals/Stand"));
    EXPECT_FALSE(Shown("TestStand 2/Visuals/Plot"));
    EXPECT_GT(GlowCount("TestStand 2/Visuals/Scaffold"), 0);
    // The glow works by replacing the part's material, so the end of the construction must also
    // put Wood back, as checked below.
    EXPECT_NE(MaterialOf("TestStand 2/Visuals/Scaffold"), Material("Wood"));

    // Lets the countdown text be written before it is read; the expected text is then taken from
    // the station's own timer and not from a fixed number.
    RunFrames(2);
    const std::string countdown =
        Find("TestStand 2/Timer")->GetComponent<Engine::World::TextMesh>()->GetText();
    EXPECT_EQ(countdown, "<sprite name=\"Clock\">" + station->GetConstructionTimer()->ToString());
    EXPECT_EQ(countdown.rfind("<sprite name=\"Clock\">", 0), 0u);

    // The construction runs on server time, so the test moves that clock instead of waiting. After
    // 30 s it is still going; another 31 s, 61 in all, take it past its end.
    MoveServerTime(30);
    RunFrames(2);
    EXPECT_TRUE(station->IsUnderConstruction()) << "half way";
    EXPECT_EQ(Bus().Count<GameEvents::StationConstructionCompletedEvent>(), 0u);

    MoveServerTime(31);
    RunFrames(2);
    EXPECT_FALSE(station->IsUnderConstruction());
    EXPECT_TRUE(station->IsUnlocked());
    EXPECT_EQ(Bus().Count<GameEvents::StationConstructionCompletedEvent>(), 1u);
    EXPECT_TRUE(Shown("TestStand 2/NewStation")) << "the new-station marker";
    EXPECT_NE(Engine::FindObjectOfType<StationConstructedToaster>(), nullptr) << "the toast plays";
    EXPECT_TRUE(Shown("TestStand 2/Visuals/Stand"));
    EXPECT_FALSE(Shown("TestStand 2/Visuals/Scaffold"));
    EXPECT_TRUE(Shown("TestStand 2/Visuals/CounterA"));
    // Searched from the station's root and not just the scaffold, so parts that were hidden during
    // construction are covered too.
    EXPECT_EQ(GlowCount("TestStand 2"), 0) << "no part keeps the construction glow";
    EXPECT_EQ(MaterialOf("TestStand 2/Visuals/CounterA"), Material("Wood"));
    EXPECT_EQ(MaterialOf("TestStand 2/Visuals/Stand"), Material("Wood"));

    // The end time stays in the past from here on, so further frames must not raise the completion
    // again.
    RunFrames(5);
    EXPECT_EQ(Bus().Count<GameEvents::StationConstructionCompletedEvent>(), 1u) << "once";
}

// A station without a countdown display still finishes its construction, and serves nobody before.
TEST_F(StationLevelsTest, AConstructionWithoutADisplayStillEnds)
{
    Station* kiosk = FindStation("TestKiosk", 0);
    Bus().Record<GameEvents::StationConstructionCompletedEvent>();
    // Writes the end time straight into the player document, 10 s ahead and under instance index
    // 0, instead of buying. setdefault creates the Construction entry if there is none and keeps
    // what it already holds.
    RunCommand("team['Map_StationTest'].setdefault('Construction', {})['TestKiosk'] = {'0': " +
               std::to_string(ServerTime::GetCurrentTime() + 10) + "}");
    RaiseUpdate("TestKiosk", 0, "");
    ASSERT_TRUE(kiosk->IsUnderConstruction());
    // The return value is the payout: 0 while building. The same call pays more than 0 once the
    // clock has moved 11 s, one past the end.
    EXPECT_DOUBLE_EQ(kiosk->OnActionTimerComplete(nullptr, false), 0.0) << "no service while building";
    MoveServerTime(11);
    RunFrames(2);
    EXPECT_FALSE(kiosk->IsUnderConstruction());
    EXPECT_EQ(Bus().Count<GameEvents::StationConstructionCompletedEvent>(), 1u);
    EXPECT_GT(kiosk->OnActionTimerComplete(nullptr, false), 0.0);
}

struct MarkerCase
{
    const char* name;
    // Seconds between the end of the construction and now. The player's absence covers the last
    // 3600 s.
    std::int64_t finishedAgo;
    bool shown;
};

class NewStationMarkerTest : public StationLevelsTest, public ::testing::WithParamInterface<MarkerCase>
{
};

// At start the marker shows for a construction that ended while the player was away (one hour).
TEST_P(NewStationMarkerTest, ShowsForAConstructionThatEndedWhileAway)
{
    const MarkerCase& c = GetParam();
    const std::int64_t now = ServerTime::GetCurrentTime();
    EXPECT_FALSE(Shown("TestStand 2/NewStation")) << "no construction ended";
    RunCommand("team['Map_StationTest'].setdefault('Construction', {})['TestStand'] = {'1': " +
               std::to_string(now - c.finishedAgo) + "}\nteam['LastSessionStart'] = " + std::to_string(now) +
               "\nteam['LastSoftClose'] = " + std::to_string(now - 3600));
    // The marker is decided when the map starts, so the scene is loaded again after the document
    // has been changed. Shown looks its object up by path on each call and therefore finds the new
    // scene's one.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(GetWorldOptions().m_Scene).IsValid());
    RunFrames(1);
    EXPECT_EQ(Shown("TestStand 2/NewStation"), c.shown) << c.name;
}

// The two ends lie on either side of LastSoftClose, which is now - 3600. An end at now - 100 falls
// within the absence and shows the marker; one at now - 7200 came before it and does not.
INSTANTIATE_TEST_SUITE_P(Ends, NewStationMarkerTest,
                         ::testing::Values(MarkerCase{"ended_while_away", 100, true},
                                           MarkerCase{"ended_before_the_absence", 7200, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// A map scene with its own "station_visuals" node uses it for levels and for the unlock presentation's
// call without a node.
TEST_F(StationLevelsTest, TheMapScenesOwnVisualsWinEvenWithoutANode)
{
    EXPECT_TRUE(Shown("TestKiosk/Visuals/KioskScene"));
    EXPECT_FALSE(Shown("TestKiosk/Visuals/KioskGeneric"));
    BuyUpgrade("TestKiosk", 0, "Awning");
    EXPECT_TRUE(Shown("TestKiosk/Visuals/AwningScene"));
    EXPECT_FALSE(Shown("TestKiosk/Visuals/AwningGeneric"));

    // Switched off by hand so that the next call has something to restore. Given no node, it must
    // fall back on the scene's own visuals: KioskScene comes back and KioskGeneric stays hidden.
    Find("TestKiosk/Visuals/KioskScene")->SetActive(false);
    FindStation("TestKiosk", 0)->UpdateLockedState(nullptr);
    EXPECT_TRUE(Shown("TestKiosk/Visuals/KioskScene"));
    EXPECT_FALSE(Shown("TestKiosk/Visuals/KioskGeneric"));
}

// Selecting an unbought upgrade previews its first level; a bought one highlights its level's group;
// closing the screen restores every material and hides what the preview showed.
TEST_F(StationLevelsTest, TheUpgradePreviewShowsAndRestores)
{
    Bus().Record<GameEvents::FocusCameraEvent>();
    // Not bought yet, so the part is only switched on for the preview and given the Preview
    // material. Stand keeps Wood, because a preview touches the new level's parts alone.
    SelectUpgrade("Sign");
    EXPECT_TRUE(Shown("TestStand/Visuals/SignBig"));
    EXPECT_EQ(MaterialOf("TestStand/Visuals/SignBig"), Material("Preview"));
    EXPECT_EQ(MaterialOf("TestStand/Visuals/Stand"), Material("Wood"));
    ASSERT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), 1u) << "framed by its generated bounds";
    EXPECT_TRUE(Bus().Records<GameEvents::FocusCameraEvent>()[0].m_ApplyOffset);

    SelectUpgrade("");
    EXPECT_FALSE(Shown("TestStand/Visuals/SignBig"));
    EXPECT_EQ(MaterialOf("TestStand/Visuals/SignBig"), Material("Wood"));

    BuyUpgrade("TestStand", 0, "Sign");
    // The same selection now takes the other path: a bought level gets the Selected material on
    // its whole group, Stand included, and no part is switched on or off.
    SelectUpgrade("Sign");
    EXPECT_EQ(MaterialOf("TestStand/Visuals/SignBig"), Material("Selected"));
    EXPECT_EQ(MaterialOf("TestStand/Visuals/Stand"), Material("Selected")) << "the whole group of the level";
    EXPECT_FALSE(Shown("TestStand/Visuals/SignSmall")) << "bought parts are not switched";
    SelectUpgrade("");
    EXPECT_EQ(MaterialOf("TestStand/Visuals/Stand"), Material("Wood"));
    EXPECT_TRUE(Shown("TestStand/Visuals/SignBig")) << "a bought part stays";

    // Raised directly because SelectUpgrade can only name instance 0. This stand hears the event
    // through the shared ID and must not highlight itself for instance 1.
    EventManager::Raise(GameEvents::UpgradeSelectedEvent("TestStand", 1, "Sign"), "TestStand");
    EXPECT_EQ(MaterialOf("TestStand/Visuals/SignBig"), Material("Wood")) << "another instance only clears";
}

// A buyable station gets its purchase indicator at its authored size; owned or fully bought ones do not.
TEST_F(StationLevelsTest, OnlyABuyableStationGetsAPurchaseIndicator)
{
    Station* locked = FindStation("TestStand", 1);
    Engine::GameObject* indicator = locked->GetPurchaseIndicator();
    ASSERT_NE(indicator, nullptr);
    auto* component = indicator->GetComponent<StationPurchaseIndicator>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->m_Station.Get(), locked);
    // The indicator takes its size from what is authored for the station, so these numbers change
    // with the test map's data.
    EXPECT_EQ(indicator->GetComponent<Engine::World::BoxCollider>()->GetSize(),
              Engine::Vector3(6.0f, 2.0f, 6.0f));
    EXPECT_EQ(indicator->GetTransform()->GetLocalPosition(), Engine::Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(FindStation("TestStand", 0)->GetPurchaseIndicator(), nullptr) << "owned";
    EXPECT_EQ(FindStation("TestKiosk", 0)->GetPurchaseIndicator(), nullptr) << "every instance bought";
}

TEST_F(StationLevelsTest, AFullyUpgradedInstanceGetsItsCompletionEffect)
{
    Station* stand = FindStation("TestStand", 0);
    EXPECT_EQ(stand->GetCompleteFX(), nullptr);
    BuyUpgrade("TestStand", 0, "Sign");
    // The test asks for the check itself after each purchase. With Sign bought and Counters open
    // it must create nothing; only the last of the two upgrades brings the effect.
    stand->CheckIfFullyComplete();
    EXPECT_EQ(stand->GetCompleteFX(), nullptr) << "one upgrade still to buy";
    BuyUpgrade("TestStand", 0, "Counters");
    stand->CheckIfFullyComplete();
    ASSERT_NE(stand->GetCompleteFX(), nullptr);
    EXPECT_EQ(stand->GetCompleteFX()->GetTransform()->GetPosition(), Engine::Vector3(0.0f, 1.0f, 0.0f));
}

struct CheerCase
{
    const char* name;
    int waiting;
    int cheering;
};

class CheerTest : public StationLevelsTest, public ::testing::WithParamInterface<CheerCase>
{
};

// The share of waiting customers that cheer once the station is complete (0.5 in the map's tuning):
// customer i cheers while i / n stays within the share, and the first always cheers.
TEST_P(CheerTest, TheFirstCustomersUpToTheShareCheer)
{
    const CheerCase& c = GetParam();
    Station* stand = FindStation("TestStand", 0);
    Line* lineA = Find("TestStand/Visuals/CounterA/LineA")->GetComponent<Line>();
    std::vector<Customer*> waiting;
    for (int i = 0; i < c.waiting; ++i)
    {
        waiting.push_back(SpawnCustomer(lineA->GetTransform()->GetPosition()));
        lineA->AddCustomerToLine(waiting.back(), {});
    }
    // Called directly, so no upgrade has to be bought and the lines stay as filled above. Cheering
    // shows as DanceFloor set to 1 on the customer's animator.
    stand->StationCompletePresentation();
    int cheering = 0;
    for (Customer* customer : waiting)
        cheering += customer->GetAnimator()->GetInteger("DanceFloor") == 1 ? 1 : 0;
    EXPECT_EQ(cheering, c.cheering) << c.name;
    // Just past the 3 s a cheer lasts, so every customer must be back at 0.
    RunSeconds(3.1f);
    for (Customer* customer : waiting)
        EXPECT_EQ(customer->GetAnimator()->GetInteger("DanceFloor"), 0) << "they stop after 3 s";
}

// Customers count from 1 here. With five, 1/5 and 2/5 are within 0.5 but 3/5 is not, so 2 cheer;
// counting from 0 would give 3. With two, 1/2 is exactly the share and still counts. With one, 1/1
// is over it and only the rule for the first customer makes it cheer.
INSTANTIATE_TEST_SUITE_P(Shares, CheerTest,
                         ::testing::Values(CheerCase{"five_waiting", 5, 2}, CheerCase{"two_waiting", 2, 1},
                                           CheerCase{"one_waiting", 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// Staff re-pick their spots at every level change, once the level's parts are shown (the locked-state
// pass inside it leaves them to the end), and at a change of the locked look alone; they show one of
// their looks.
TEST_F(StationLevelsTest, StaffPickTheirSpotsOnceAfterEveryLevelChange)
{
    auto* clerk = Find("TestStand/Clerk")->GetComponent<ParkTest::CountingEmployee>();
    const int before = clerk->GetUpdateCount();
    EXPECT_GT(before, 0);
    // The level change runs the locked-state pass as well. If that pass also updated the staff,
    // the count would rise by 2 here instead of 1.
    RaiseUpdate("TestStand", 0, "");
    EXPECT_EQ(clerk->GetUpdateCount(), before + 1);
    Find("TestStand")->GetComponent<Station>()->UpdateLockedState(nullptr);
    EXPECT_EQ(clerk->GetUpdateCount(), before + 2) << "the locked look alone";
    int looks = 0;
    for (const char* look : {"LookA", "LookB", "LookC"})
        looks += Shown(std::string("TestStand/Clerk/") + look) ? 1 : 0;
    EXPECT_EQ(looks, 1);
}

// A level change finds the station's lines and staff again after any change of its hierarchy: what it
// keeps between changes must match a fresh walk. Counters is bought first, so both counters show.
using FindPath = Engine::GameObject* (*)(const std::string&);

struct HierarchyChangeCase
{
    const char* name;
    // Run between two level changes. The cases are built outside the fixture, so the lookup is
    // handed in as an argument.
    std::function<void(FindPath find)> change;

    // GoogleTest uses this to print the parameter by its name; std::function has no readable form
    // of its own.
    friend void PrintTo(const HierarchyChangeCase& entry, std::ostream* out) { *out << entry.name; }
};

class StationHierarchyChangeTest : public StationLevelsTest,
                                   public ::testing::WithParamInterface<HierarchyChangeCase>
{
};

TEST_P(StationHierarchyChangeTest, TheLinesAndStaffFoundFollowTheChange)
{
    Station* stand = FindStation("TestStand", 0);
    BuyUpgrade("TestStand", 0, "Counters");
    ASSERT_EQ(stand->GetLines().size(), 2u);
    // Collected before the change, hidden staff included, so that those a case destroys can still
    // be checked afterwards.
    std::vector<ParkTest::CountingEmployee*> staff =
        Find("TestStand")->GetComponentsInChildren<ParkTest::CountingEmployee>(true);
    std::vector<int> counts;
    for (const ParkTest::CountingEmployee* member : staff)
        counts.push_back(member->GetUpdateCount());

    GetParam().change(&StationLevelsTest::Find);
    // Nothing is bought; the event only forces a level change, in which the station has to notice
    // what happened to its hierarchy.
    RaiseUpdate("TestStand", 0, "");

    std::vector<Line*> kept;
    for (const Engine::WeakRef<Line>& line : stand->GetLines())
        kept.push_back(line.Get());
    // Comparing the vectors checks order as well as content, which is what the LinesReordered case
    // relies on. Only active lines count, whereas staff are searched with hidden ones included.
    EXPECT_EQ(kept, Find("TestStand")->GetComponentsInChildren<Line>(false));
    // Destroyed components stay readable until the end of the frame.
    for (std::size_t i = 0; i < staff.size(); ++i)
        EXPECT_EQ(staff[i]->GetUpdateCount(), counts[i] + (staff[i]->IsDestroyed() ? 0 : 1))
            << staff[i]->GetName();
    // Staff added by the change have no earlier count to compare with, so they only need to have
    // been updated at least once.
    for (const ParkTest::CountingEmployee* member :
         Find("TestStand")->GetComponentsInChildren<ParkTest::CountingEmployee>(true))
        EXPECT_GT(member->GetUpdateCount(), 0) << "every member of staff, new ones too";
    // Must stay last: it ends the frame, after which destroyed members of staff may no longer be
    // read.
    RunFrames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StationHierarchyChangeTest,
    ::testing::Values(
        HierarchyChangeCase{"LineAdded",
                            [](FindPath find)
                            {
                                Engine::Instantiate(find("TestStand/Visuals/CounterB/LineB"),
                                                    find("TestStand/Visuals/Stand")->GetTransform());
                            }},
        HierarchyChangeCase{
            "LineDestroyed", [](FindPath find)
            { Engine::DestroyImmediate(find("TestStand/Visuals/CounterB/LineB")->GetComponent<Line>()); }},
        HierarchyChangeCase{"LineMovedOut",
                            [](FindPath find) {
                                // The line itself lives on at the scene's root, so a check for
                                // destroyed lines alone would not notice that it has left the
                                // station.
                                find("TestStand/Visuals/CounterA/LineA")->GetTransform()->SetParent(nullptr);
                            }},
        HierarchyChangeCase{"LineMovedIn",
                            [](FindPath find)
                            {
                                // Taken from the other station, so an existing object joins this
                                // hierarchy without anything being created.
                                find("TestKiosk/Visuals/Counter/KioskCrowd")
                                    ->GetTransform()
                                    ->SetParent(find("TestStand/Visuals/Stand")->GetTransform());
                            }},
        HierarchyChangeCase{"LinesReordered", [](FindPath find)
                            { find("TestStand/Visuals/CounterB")->GetTransform()->SetAsFirstSibling(); }},
        HierarchyChangeCase{
            "StaffAdded", [](FindPath find)
            { Engine::Instantiate(find("TestStand/Clerk"), find("TestStand")->GetTransform()); }},
        HierarchyChangeCase{"StaffDestroyed",
                            [](FindPath find) {
                                // Removes the component only and leaves the Clerk object in place,
                                // so the change cannot be seen from the objects in the hierarchy
                                // alone.
                                Engine::DestroyImmediate(
                                    find("TestStand/Clerk")->GetComponent<ParkTest::CountingEmployee>());
                            }}),
    [](const ::testing::TestParamInfo<HierarchyChangeCase>& entry) { return std::string(entry.param.name); });

class ForgetfulStation final : public Station
{
public:
    // Leaves out the base call on purpose, which is the mistake the station has to report.
    void UpdateLevels(const std::string&) override {}
};

TEST_F(StationLevelsTest, AnUpdateLevelsOverrideThatSkipsTheBaseIsReported)
{
    Engine::ComponentRegistry::RegisterComponent<ForgetfulStation>("ForgetfulStation");
    // Must exist before AddComponent: the object is active, so the station starts and logs its
    // error while being added, with no frame run in between.
    Engine::LogCapture log;
    Engine::GameObject* object = Engine::GameObject::Create("Forgetful");
    auto* station = object->AddComponent<ForgetfulStation>();
    (void)station;
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "ForgetfulStation overrides UpdateLevels without calling"));
}
} // namespace
