// The game attractions from their bundled prefabs: the arcade's machine and prize-counter choices,
// fishing's phases and catches, the target range's hits and lanes, and the trampoline room's levels
// from the player document.

#include "AttractionWorld.h"

#include "simulation/Customer.h"
#include "simulation/EmojiData.h"
#include "stations/Arcade.h"
#include "stations/ArcadeBehaviour.h"
#include "stations/AttractionTuning.h"
#include "stations/BowlingAlley.h"
#include "stations/CustomerAnimEvents.h"
#include "stations/Fishing.h"
#include "stations/FishingBehaviour.h"
#include "stations/FishingRod.h"
#include "stations/Line.h"
#include "stations/Target.h"
#include "stations/TargetRange.h"
#include "stations/TargetRangeBehaviour.h"
#include "stations/Trampoline.h"
#include "stations/TrampolineBehaviour.h"
#include "stations/TrampolineWaypoint.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace
{
class GameAttractionTest : public AttractionWorld
{
};

// A free dance machine is always taken first, then the arcade machines; with every machine taken
// there is none. With every prize counter taken a customer still gets one of them.
TEST_F(GameAttractionTest, ArcadeTakesTheDanceMachineFirstAndSharesAFullPrizeCounter)
{
    auto* arcade = Place<Arcade>("Arcade");
    ASSERT_NE(arcade, nullptr);
    ASSERT_EQ(arcade->GetMachines().size(), 3u);
    ASSERT_EQ(arcade->GetPrizeLines().size(), 2u);
    EXPECT_TRUE(arcade->IsMechanicalBullRunning());

    std::vector<Customer*> players{SpawnCustomer(), SpawnCustomer(), SpawnCustomer(), SpawnCustomer()};
    Line* first = arcade->Findmachine(players[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLineType(), Line::LineType::DanceMachine);
    std::set<Line*> taken{first};
    for (int i = 1; i < 3; ++i)
    {
        Line* machine = arcade->Findmachine(players[static_cast<std::size_t>(i)]);
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->GetLineType(), Line::LineType::ArcadeMachine);
        taken.insert(machine);
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(arcade->Findmachine(players[3]), nullptr);

    Line* a = arcade->FindPrizeLinePosition(players[0]);
    Line* b = arcade->FindPrizeLinePosition(players[1]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "a free counter first";
    Line* shared = arcade->FindPrizeLinePosition(players[2]);
    EXPECT_TRUE(shared == a || shared == b);
    EXPECT_EQ(a->GetNumPeopleInLine() + b->GetNumPeopleInLine(), 3);
}

// A customer on the mounted machine plays fixed to the mount and is back on the ground afterwards;
// the fourth of four customers queues and takes the first machine that frees up.
TEST_F(GameAttractionTest, ArcadePlayersQueueForABusyArcadeAndPlayFixedToAMachinesMount)
{
    auto* arcade = Place<Arcade>("Arcade");
    ASSERT_NE(arcade, nullptr);
    Engine::Transform* seat = PartOf(arcade, "ArcadeMachine1/Seat")->GetTransform();
    std::vector<Customer*> customers;
    for (int i = 0; i < 4; ++i)
        customers.push_back(Send());
    bool mounted = false;
    bool queued = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (Customer* customer : customers)
            {
                const auto* visit = dynamic_cast<const ArcadeBehaviour*>(BehaviourOf(customer, arcade));
                if (visit == nullptr || !visit->IsInControl())
                    continue;
                queued =
                    queued || visit->GetArcadeState() == ArcadeBehaviour::ArcadeState::WaitForFreeMachine;
                if (visit->GetArcadeState() == ArcadeBehaviour::ArcadeState::PlayMachine &&
                    customer->GetTransform()->GetParent() == seat)
                    mounted = true;
            }
            return std::all_of(customers.begin(), customers.end(),
                               [&](Customer* c) { return IsDone(c, arcade); });
        },
        120.0f));
    EXPECT_TRUE(queued) << "the fourth waits at the head of the line for a machine";
    EXPECT_TRUE(mounted) << "someone played the mounted machine";
    EXPECT_EQ(seat->GetChildCount(), 0) << "nobody is left on the mount";
    EXPECT_EQ(Bookings("Arcade"), 4);
}

// One fishing visit runs the cycle in order (cast, wait, bite, reel, react, cast again) with 3 to 5
// yanks a reel and the face its catch deserves.
TEST_F(GameAttractionTest, FishingRunsItsPhasesInOrderAndReactsToTheCatch)
{
    auto* fishing = Place<Fishing>("Fishing");
    ASSERT_NE(fishing, nullptr);
    Customer* customer = Send();
    auto* angler = dynamic_cast<FishingBehaviour*>(BehaviourOf(customer, fishing));
    ASSERT_NE(angler, nullptr);
    using S = FishingBehaviour::EFishingState;
    std::vector<S> phases;
    std::set<int> yanks;
    std::map<int, bool> happyAfterCatch;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            if (angler->IsInControl() && angler->GetRod() != nullptr)
            {
                const S state = angler->GetState();
                if (phases.empty() || phases.back() != state)
                {
                    phases.push_back(state);
                    if (state == S::Reel)
                        yanks.insert(angler->GetReelYanks());
                    if (state == S::React)
                        happyAfterCatch[angler->GetRod()->GetCatchIndex()] =
                            angler->GetRod()->GetEmoji() == angler->GetRod()->m_HappyEmoji.Get();
                }
            }
            return IsDone(customer, fishing);
        },
        60.0f));
    const std::vector<S> cycle{S::Cast, S::WaitingForFish, S::Bite, S::Reel, S::React};
    ASSERT_GE(phases.size(), cycle.size() + 1);
    for (std::size_t i = 0; i < phases.size(); ++i)
        EXPECT_EQ(phases[i], cycle[i % cycle.size()]) << "phase " << i;
    for (const int n : yanks)
    {
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 5);
    }
    for (const auto& [index, happy] : happyAfterCatch)
    {
        EXPECT_LT(index, 6);
        EXPECT_EQ(happy, index < 3) << "catch " << index;
    }
    EXPECT_EQ(Bookings("Fishing"), 1);
    EXPECT_EQ(fishing->GetSpots()[0].Get()->IsOccupied() || fishing->GetSpots()[1].Get()->IsOccupied(),
              false);
}

// Hits lie on the target's face: within its radius of the centre and across its up direction, for
// each up direction and however the target is turned.
TEST_F(GameAttractionTest, TargetHitsLieOnTheTargetsFaceAcrossItsUpDirection)
{
    auto* range = Place<TargetRange>("TargetRange");
    ASSERT_NE(range, nullptr);
    Target* target = range->GetLane(0)->m_target.Get();
    ASSERT_NE(target, nullptr);
    for (const float yaw : {0.0f, 35.0f})
    {
        target->GetTransform()->SetRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        for (const Target::EDirection up :
             {Target::EDirection::Up, Target::EDirection::Right, Target::EDirection::Forward})
        {
            target->m_localUpDirection = up;
            const Engine::Vector3 centre = target->GetTransform()->GetPosition();
            const Engine::Vector3 normal = target->GetLocalUp();
            for (int n = 0; n < 50; ++n)
            {
                const Engine::Vector3 offset = target->GetRandomHitPosition() - centre;
                EXPECT_LE(offset.Magnitude(), target->m_Radius + 1e-4f);
                EXPECT_NEAR(Engine::Vector3::Dot(offset, normal), 0.0f, 1e-4f)
                    << "up direction " << static_cast<int>(up) << ", yaw " << yaw;
            }
        }
    }
}

// A lane whose spot is switched off is never given out; once a level refresh switches it on the
// waiting customer gets it at once. A customer without an axe left keeps its lane for its time.
TEST_F(GameAttractionTest, TargetRangeUsesALaneOnlyOnceItIsSwitchedOn)
{
    auto* range = Place<TargetRange>("TargetRange");
    ASSERT_NE(range, nullptr);
    Waypoint* second = range->GetLane(1)->m_laneWaypoint.Get();
    second->GetGameObject()->SetActive(false);
    std::vector<Customer*> customers{Send(), Send()};
    std::vector<TargetRangeBehaviour*> visits;
    for (Customer* customer : customers)
        visits.push_back(dynamic_cast<TargetRangeBehaviour*>(BehaviourOf(customer, range)));
    auto waiting = [&]
    {
        return std::any_of(visits.begin(), visits.end(),
                           [](const TargetRangeBehaviour* v) {
                               return v->IsInControl() &&
                                      v->GetState() == TargetRangeBehaviour::ETargetRangeState::WaitForLane;
                           });
    };
    ASSERT_TRUE(RunUntil(waiting, 40.0f));
    RunSeconds(1.0f);
    ASSERT_TRUE(waiting()) << "the switched-off lane is not given out";
    EXPECT_FALSE(second->IsOccupied());

    second->GetGameObject()->SetActive(true);
    range->UpdateLevels("");
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(second->IsOccupied());
    ASSERT_TRUE(RunUntilHandedBack(customers, range, 40.0f));
    EXPECT_EQ(Bookings("TargetRange"), 2);
    for (const TargetRangeBehaviour* visit : visits)
        EXPECT_GT(visit->GetThrows(), 1);
    EXPECT_EQ(range->GetAxesOnStack(), 3u) << "every axe is back";
}

TEST_F(GameAttractionTest, TargetRangeWithoutAxesKeepsTheLaneForTheServiceTime)
{
    auto* range = Place<TargetRange>("TargetRange");
    ASSERT_NE(range, nullptr);
    range->m_axes.clear();
    Engine::LogCapture log;
    Customer* customer = Send();
    ASSERT_TRUE(RunUntilHandedBack({customer}, range, 40.0f));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no axe is left"));
    EXPECT_EQ(Bookings("TargetRange"), 1);
}

// Levels come from the current map's first instance of the station ("Trampoline<N>"); a trampoline
// without its key jumps at level 0, and one switched on later is listed with its level at the next
// refresh.
TEST_F(GameAttractionTest, TrampolineLevelsComeFromThePlayerDocument)
{
    auto* room = Place<Trampoline>("Trampoline");
    ASSERT_NE(room, nullptr);
    RunCommand("team['" + MapsTuning::CurrentMapDataID() +
               "']['Stations']['Trampoline'][0].update({'Trampoline2': 3, 'Trampoline3': 2})");
    room->UpdateLevels("");
    std::map<int, int> levels;
    for (const auto& entry : room->GetTrampolines())
        levels[entry.Get()->GetWaypointIndex()] = entry.Get()->TrampolineLevel;
    EXPECT_EQ(levels, (std::map<int, int>{{1, 0}, {2, 3}}));

    PartOf(room, "Trampoline3")->SetActive(true);
    room->UpdateLevels("");
    levels.clear();
    for (const auto& entry : room->GetTrampolines())
        levels[entry.Get()->GetWaypointIndex()] = entry.Get()->TrampolineLevel;
    EXPECT_EQ(levels, (std::map<int, int>{{1, 0}, {2, 3}, {3, 2}}));
}

// Split 0.5 of a 4 s service: 2 s at the counter with the trampoline reserved, 2 s jumping, then the
// get-off; with no completion event from the model the customer gets off after the fallback and is
// booked once.
TEST_F(GameAttractionTest, TrampolineJumpersReserveATrampolineAndAreBookedAfterGettingOff)
{
    auto* room = Place<Trampoline>("Trampoline");
    ASSERT_NE(room, nullptr);
    EXPECT_FLOAT_EQ(room->GetCounterTimer(), 2.0f);
    EXPECT_FLOAT_EQ(room->GetJumpTimer(), 2.0f);
    Customer* customer = Send();
    auto* jumper = dynamic_cast<TrampolineBehaviour*>(BehaviourOf(customer, room));
    ASSERT_NE(jumper, nullptr);
    ASSERT_TRUE(RunUntil([&] { return jumper->IsInControl(); }, 30.0f));
    ASSERT_NE(jumper->GetTrampoline(), nullptr);
    EXPECT_TRUE(jumper->GetTrampoline()->IsOccupied()) << "reserved before the counter time";
    ASSERT_TRUE(RunUntil(
        [&] { return jumper->GetState() == TrampolineBehaviour::ETrampolineState::GettingOffTrampoline; },
        30.0f));
    EXPECT_EQ(Bookings("Trampoline"), 0);
    Engine::LogCapture log;
    ASSERT_TRUE(RunUntilHandedBack({customer}, room, 10.0f));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "sent no completion event"));
    EXPECT_EQ(Bookings("Trampoline"), 1);
    EXPECT_EQ(LeakedSpots(room), std::vector<std::string>{});
}
struct EmptyListCase
{
    const char* m_Station;
    const char* m_Error;
    std::function<void(Station*)> m_Empty;
};

// An arcade without prize counters, an alley without balls and a pier without rods: the visit still
// ends with one booking and the hand-back, and the missing part is reported.
TEST_F(GameAttractionTest, EmptyPrizeCounterBallAndRodListsEndTheVisitCleanly)
{
    const EmptyListCase cases[] = {
        {"Arcade", "no prize counter",
         [](Station* s)
         {
             PartOf(s, "PrizeCounter1")->SetActive(false);
             PartOf(s, "PrizeCounter2")->SetActive(false);
             s->UpdateLevels("");
         }},
        {"BowlingAlley", "no bowling ball",
         [](Station* s) { dynamic_cast<BowlingAlley*>(s)->m_bowlingBalls.clear(); }},
        {"Fishing", "no fishing rod", [](Station* s) { dynamic_cast<Fishing*>(s)->m_fishingRods.clear(); }},
    };
    for (const EmptyListCase& c : cases)
    {
        Station* station = PlaceStation(Prefab(c.m_Station));
        ASSERT_NE(station, nullptr) << c.m_Station;
        c.m_Empty(station);
        Engine::LogCapture log;
        Customer* customer = Send();
        ASSERT_TRUE(RunUntilHandedBack({customer}, station, 60.0f)) << c.m_Station;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.m_Error)) << c.m_Station;
        EXPECT_EQ(Bookings(c.m_Station), 1) << c.m_Station;
        Engine::Destroy(station->GetGameObject());
        RunFrames(1);
    }
}
// Freed places go to the lines in turn: the first line with people that was not served last, else
// the last one served again; only lines whose front customer waits count.
TEST_F(GameAttractionTest, FreedPlacesGoToTheLinesInTurn)
{
    auto* fishing = Place<Fishing>("Fishing");
    ASSERT_NE(fishing, nullptr);
    Line* first = PartOf<Line>(fishing, "Queue1");
    Line* second = PartOf<Line>(fishing, "Queue2");
    const std::vector<Engine::WeakRef<Line>> lines{first, second};
    const auto always = [](Customer*) { return true; };
    EXPECT_EQ(AttractionTuning::NextLineToServe(lines, -1, always), -1) << "every line empty";
    Customer* a = SpawnCustomer();
    second->AddCustomerToLine(a, nullptr);
    EXPECT_EQ(AttractionTuning::NextLineToServe(lines, 1, always), 1) << "only the last served has people";
    first->AddCustomerToLine(SpawnCustomer(), nullptr);
    EXPECT_EQ(AttractionTuning::NextLineToServe(lines, -1, always), 0);
    EXPECT_EQ(AttractionTuning::NextLineToServe(lines, 0, always), 1);
    EXPECT_EQ(AttractionTuning::NextLineToServe(lines, 1, always), 0);
    EXPECT_EQ(AttractionTuning::NextLineToServe(lines, 1, [a](Customer* c) { return c == a; }), 1)
        << "a front customer still walking up is skipped";
}
// The model's events: each bounce asks for the trampoline's sound, and the get-off animation's
// completion event ends the visit at once, with its one booking.
TEST_F(GameAttractionTest, TrampolineGetOffEndsOnTheModelsCompletionEvent)
{
    auto* room = Place<Trampoline>("Trampoline");
    ASSERT_NE(room, nullptr);
    Customer* customer = SpawnCustomer();
    auto* events = customer->GetGameObject()->AddComponent<CustomerAnimEvents>();
    events->m_customer = customer;
    auto* jumper = customer->GetGameObject()->AddComponent<TrampolineBehaviour>();
    ASSERT_TRUE(customer->HandOverToBehaviour("TrampolineBehaviour", room,
                                              Station::StationBehaviourType::HeadOfLine));
    ASSERT_TRUE(events->IsRegisteredForEvent());
    ASSERT_TRUE(RunUntil([&] { return jumper->GetState() == TrampolineBehaviour::ETrampolineState::Jumping; },
                         30.0f));
    events->OnTrampolineBounce();
    events->OnTrampolineBounce();
    EXPECT_EQ(jumper->GetBounceSoundCount(), 2);
    ASSERT_TRUE(RunUntil(
        [&] { return jumper->GetState() == TrampolineBehaviour::ETrampolineState::GettingOffTrampoline; },
        10.0f));
    RunSeconds(1.5f);
    ASSERT_TRUE(jumper->IsInControl());
    Engine::LogCapture log;
    events->OnStateComplete();
    EXPECT_FALSE(jumper->IsInControl());
    EXPECT_FALSE(events->IsRegisteredForEvent());
    EXPECT_EQ(Bookings("Trampoline"), 1);
    RunSeconds(4.0f);
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "sent no completion event"))
        << "no fallback after the event";
    EXPECT_EQ(Bookings("Trampoline"), 1);
}
} // namespace
