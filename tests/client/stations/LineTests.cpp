// Lines and crowds: slot positions, approach points, advancing, fullness and crowd slots on the mesh.

#include "support/ParkTestWorld.h"

#include "simulation/Customer.h"
#include "stations/Crowd.h"
#include "stations/Line.h"
#include "ui/ActiveToggler.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Lines and crowds are tested without a station: MakeLine puts one on a bare object and Queue
// fills it with customers spawned on their slots. The effect of a pop is read from the customers'
// current targets and from the callbacks stored with their entries, which tells who was moved and
// who was notified. Customers still walking to a line are counted apart from those in it, and
// fullness looks at both. Crowd slots are drawn from areas, so those tests check bounds over many
// draws instead of exact points.
class LineTest : public ParkTest::ParkTestWorld
{
protected:
    // The fields are set after AddComponent on an active object. A value needed when the component
    // is activated must be set on an inactive object first, as the area mask test does.
    template <class T = Line>
    T* MakeLine(Line::LineType type, Engine::Vector3 at, std::vector<Line::LineChanges> changes = {})
    {
        Engine::GameObject* object = Engine::GameObject::Create("TestLine");
        object->GetTransform()->SetPosition(at);
        T* line = object->AddComponent<T>();
        line->m_LineType = type;
        line->m_NextInLineOffset = std::move(changes);
        return line;
    }
    // Expects an empty line, since slot i is used for the i-th customer. The result is in line
    // order, so index 0 is the head.
    std::vector<Customer*> Queue(Line* line, int count)
    {
        std::vector<Customer*> customers;
        for (int i = 0; i < count; ++i)
        {
            Customer* customer = SpawnCustomer(line->GetLinePosition(i));
            // The pointer is captured by value because the callback outlives this pass of the
            // loop.
            line->AddCustomerToLine(customer, [customer] { customer->OnStateComplete(); });
            customer->MoveTo(line->GetNextLinePosition(), {});
            customers.push_back(customer);
        }
        RunSeconds(1.0f);
        return customers;
    }
};

// Change 1 takes over after step m_Index of change 1: steps 0 to 3 use the first change, step 4 on the
// second.
TEST_F(LineTest, SlotsFollowTheOffsetChanges)
{
    Line* line = MakeLine(Line::LineType::Line, {0, 0, 0}, {{0, {0, 0, -1}}, {3, {1, 0, 0}}});
    // Slot 0 is the line's own position. Four steps of (0, 0, -1) lead to slot 4 at z -4, and the
    // fifth step is the first to use (1, 0, 0), giving (1, 0, -4).
    const std::vector<Engine::Vector3> expected{{0, 0, 0},  {0, 0, -1}, {0, 0, -2},
                                                {0, 0, -3}, {0, 0, -4}, {1, 0, -4}};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        EXPECT_EQ(line->GetLinePosition(i), expected[static_cast<std::size_t>(i)]) << "slot " << i;

    Line* plain = MakeLine(Line::LineType::Line, {2, 0, 3});
    EXPECT_EQ(plain->GetLinePosition(4), Engine::Vector3(2, 0, 3))
        << "without changes every slot is the line itself";
}

// One kind of line with its settings; walksFirst is the answer expected from
// MoveToLineBeforeJoining.
struct JoinCase
{
    const char* name;
    Line::LineType type;
    int maxPerLine;
    bool approachPoint;
    bool walksFirst;
};

// LineTest brings the world and MakeLine, the parameter interface brings the row.
class JoinTest : public LineTest, public ::testing::WithParamInterface<JoinCase>
{
};

TEST_P(JoinTest, OnlyQueuesAreApproachedFirst)
{
    const JoinCase& c = GetParam();
    Line* line = MakeLine(c.type, {0, 0, 0});
    line->SetMaxPerLine(c.maxPerLine);
    if (c.approachPoint)
    {
        Engine::GameObject* point = Engine::GameObject::Create("Approach");
        point->GetTransform()->SetPosition({5, 0, 5});
        line->m_LineMoveToPosition = point->GetTransform();
    }
    EXPECT_EQ(line->MoveToLineBeforeJoining(), c.walksFirst) << c.name;
}

// A queue is approached first if it has several slots or an approach point. The seat row has both
// and is still joined directly, so the type decides before the other settings.
INSTANTIATE_TEST_SUITE_P(Kinds, JoinTest,
                         ::testing::Values(JoinCase{"queue_of_three", Line::LineType::Line, 3, false, true},
                                           JoinCase{"queue_of_one", Line::LineType::Line, 1, false, false},
                                           JoinCase{"queue_of_one_with_an_approach", Line::LineType::Line, 1,
                                                    true, true},
                                           JoinCase{"seat", Line::LineType::Seat, 3, true, false},
                                           JoinCase{"crowd", Line::LineType::Crowd, 5, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LineTest, TheApproachPointIsJitteredWithinOneUnitOrTheLastSlot)
{
    Line* line = MakeLine(Line::LineType::Line, {0, 0, 0}, {{0, {0, 0, -1}}});
    line->SetMaxPerLine(4);
    // Four slots have the indices 0 to 3, so the last one lies three steps of -1 away, at z -3.
    EXPECT_EQ(line->GetLineMoveToPosition(), Engine::Vector3(0, 0, -3)) << "the last slot of a full line";
    Engine::GameObject* point = Engine::GameObject::Create("Approach");
    point->GetTransform()->SetPosition({5, 0, 5});
    line->m_LineMoveToPosition = point->GetTransform();
    // The jitter differs from call to call, so one sample would show little. Each axis is bounded
    // on its own: a point at a corner, about 1.41 units away, passes too.
    for (int i = 0; i < 50; ++i)
    {
        const Engine::Vector3 p = line->GetLineMoveToPosition();
        EXPECT_LE(std::fabs(p.x - 5.0f), 1.0f);
        EXPECT_LE(std::fabs(p.z - 5.0f), 1.0f);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
}

// Popping a queue of three: the second becomes the head and alone gets its callback; the third moves up.
TEST_F(LineTest, PoppingAQueueMovesEveryoneUpAndTellsOnlyTheNewHead)
{
    Line* line = MakeLine(Line::LineType::Line, {0, 0, -10}, {{0, {0, 0, -1.5f}}});
    line->SetMaxPerLine(3);
    std::vector<Customer*> queue = Queue(line, 3);
    int headArrivals = 0;
    // Queue stored callbacks that complete the customer's state; these replace them by index in
    // the line. They must be in place before the pop, which shifts the indices.
    line->UpdateAction(0, [] {});
    line->UpdateAction(1, [&headArrivals] { ++headArrivals; });
    line->UpdateAction(2, [] { ADD_FAILURE() << "the third customer is not told anything"; });

    line->PopFrontOfLine();
    EXPECT_EQ(line->GetFrontCustomer(), queue[1]);
    EXPECT_TRUE(line->IsHeadOfLine(queue[1]));
    // The new targets are set by the pop itself, before any frame runs. The callback is checked
    // only after time for the walk of 1.5 units.
    EXPECT_EQ(queue[1]->GetCurrentTarget(), line->GetLinePosition(0));
    EXPECT_EQ(queue[2]->GetCurrentTarget(), line->GetLinePosition(1));
    RunSeconds(2.0f);
    EXPECT_EQ(headArrivals, 1);
}

TEST_F(LineTest, TheBarsLinesMoveNobodyWhenTheyAdvance)
{
    Line* line = MakeLine(Line::LineType::WaitingForBar, {0, 0, -10}, {{0, {0, 0, -1.5f}}});
    std::vector<Customer*> queue = Queue(line, 3);
    // Moving up would shift this target by 1.5 units, so an unchanged value shows that the third
    // customer was not sent anywhere.
    const Engine::Vector3 before = queue[2]->GetCurrentTarget();
    line->PopFrontOfLine();
    EXPECT_EQ(line->GetNumPeopleInLine(), 2);
    EXPECT_EQ(queue[2]->GetCurrentTarget(), before);
}

// Leaving, removing and asking about an empty line change nothing; entries of gone customers are skipped.
TEST_F(LineTest, EmptyLinesAndGoneCustomersAreHarmless)
{
    Line* line = MakeLine(Line::LineType::Line, {0, 0, -10}, {{0, {0, 0, -1.5f}}});
    EXPECT_EQ(line->GetFrontCustomer(), nullptr);
    // The front of an empty line is null as well, so merely comparing it with the argument would
    // wrongly answer true.
    EXPECT_FALSE(line->IsHeadOfLine(nullptr));
    line->PopFrontOfLine();
    line->RemoveFromLine(nullptr);
    EXPECT_EQ(line->GetCustomerInLine(3), nullptr);

    std::vector<Customer*> queue = Queue(line, 3);
    // Destroying the customer does not take its entry out of the line; the entry keeps its place
    // until it is popped or removed.
    Engine::DestroyImmediate(queue[1]->GetGameObject());
    line->PopFrontOfLine();
    EXPECT_EQ(line->GetFrontCustomer(), nullptr) << "the gone customer's entry is now the head";
    // The third customer goes to slot 1 and not to slot 0, because the gone customer's entry still
    // holds the head.
    EXPECT_EQ(queue[2]->GetCurrentTarget(), line->GetLinePosition(1)) << "the others still move up";

    // This customer was popped above. The two entries that remain are the gone customer's and the
    // third's.
    line->RemoveFromLine(queue[0]);
    EXPECT_EQ(line->GetNumPeopleInLine(), 2) << "a customer not in the line changes nothing";
}

// An over-full line is full: a load above the slots counts as full, not only an equal one.
TEST_F(LineTest, ALineIsFullAtOrAboveItsSlots)
{
    Line* line = MakeLine(Line::LineType::Line, {0, 0, 0});
    line->SetMaxPerLine(2);
    EXPECT_FALSE(line->IsLineFull());
    // Nobody joins in this test: two customers on their way are enough to fill two slots.
    line->IncrementCustomerMovingToLine();
    line->IncrementCustomerMovingToLine();
    EXPECT_TRUE(line->IsLineFull());
    line->IncrementCustomerMovingToLine();
    EXPECT_EQ(line->GetNumOfPeopleInLineAndMovingToLine(), 3);
    EXPECT_TRUE(line->IsLineFull()) << "over-full";

    Engine::LogCapture log;
    // Three customers are walking, so the count runs 2, 1, 0, and the fourth call stays at 0 and
    // logs the warning.
    for (int i = 0; i < 4; ++i)
        line->DecrementCustomerMovingToLine();
    EXPECT_EQ(line->GetNumOfPeopleInLineAndMovingToLine(), 0) << "never below zero";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no customer is walking to this line"));
}

TEST_F(LineTest, ASpotTogglesItsMarkerCounted)
{
    Line* line = MakeLine(Line::LineType::Seat, {0, 0, 0});
    line->ToggleOn(); // no marker: nothing
    Engine::GameObject* on = Engine::GameObject::Create("On");
    Engine::GameObject* marker = Engine::GameObject::Create("Marker");
    marker->SetActive(false);
    auto* toggler = marker->AddComponent<ActiveToggler>();
    toggler->m_OnObjects.emplace_back(on);
    line->m_ActiveToggler = toggler;
    // Two calls hold the object twice, so the first ToggleOff leaves one hold and the second
    // releases the last.
    line->ToggleOn();
    line->ToggleOn();
    EXPECT_TRUE(on->GetActiveSelf());
    line->ToggleOff();
    EXPECT_TRUE(on->GetActiveSelf()) << "still held once";
    line->ToggleOff();
    EXPECT_FALSE(on->GetActiveSelf());
}

// A crowd's slots lie in its areas and on the mesh; a crowd re-sends its people where they already go.
TEST_F(LineTest, CrowdSlotsLieInTheirAreasOnTheMesh)
{
    Crowd* crowd = MakeLine<Crowd>(Line::LineType::Crowd, {10, 0, -10});
    // The rectangle is relative to the crowd at (10, 0, -10): x from -2 to 2 becomes 8 to 12, and
    // its y from -1 to 1 becomes z from -11 to -9.
    crowd->SetCrowdAreas({Crowd::CrowdArea{0.0f, Engine::Rect(-2.0f, -1.0f, 4.0f, 2.0f)}});
    for (int i = 0; i < 100; ++i)
    {
        const Engine::Vector3 p = crowd->GetNextLinePosition();
        EXPECT_GE(p.x, 8.0f - 1e-3f);
        EXPECT_LE(p.x, 12.0f + 1e-3f);
        EXPECT_GE(p.z, -11.0f - 1e-3f);
        EXPECT_LE(p.z, -9.0f + 1e-3f);
        Engine::Navigation::NavMeshHit hit;
        // The tiny search distance means the slot itself must be on the mesh, not merely near it;
        // -1 accepts every area.
        EXPECT_TRUE(Engine::Navigation::NavMesh::SamplePosition(p, hit, 0.01f, -1)) << "on the mesh";
    }
    // A radius with an empty rectangle makes a disc of 3 units around the crowd, measured on x and
    // z.
    crowd->SetCrowdAreas({Crowd::CrowdArea{3.0f, {}}});
    for (int i = 0; i < 100; ++i)
    {
        const Engine::Vector3 p = crowd->GetNextLinePosition();
        EXPECT_LE(std::hypot(p.x - 10.0f, p.z + 10.0f), 3.0f + 1e-3f);
    }

    std::vector<Customer*> people;
    for (int i = 0; i < 3; ++i)
    {
        Customer* customer = SpawnCustomer({10, 0, -10});
        crowd->AddCustomerToLine(customer, {});
        customer->MoveTo(crowd->GetNextLinePosition(), {});
        people.push_back(customer);
    }
    // Slots are drawn at random, so a fresh draw during the pop would almost surely show up as a
    // different target.
    const Engine::Vector3 goingTo = people[2]->GetCurrentTarget();
    crowd->PopFrontOfLine();
    EXPECT_EQ(people[2]->GetCurrentTarget(), goingTo) << "nobody changes place in a crowd";
}

TEST_F(LineTest, ACrowdWithoutAreasIsReportedAndGivesItsOwnPosition)
{
    Crowd* crowd = MakeLine<Crowd>(Line::LineType::Crowd, {4, 0, -8});
    // The capture must exist before the position is asked for, since that call logs the error.
    Engine::LogCapture log;
    EXPECT_EQ(crowd->GetNextLinePosition(), Engine::Vector3(4, 0, -8));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "a crowd needs at least one area"));
}

// An area name is turned into its mask by the navigation mesh; an unknown name is reported and leaves
// every area allowed, never a shifted or wrapped bit.
TEST_F(LineTest, ACrowdsAreaNameBecomesItsMask)
{
    Engine::GameObject* object = Engine::GameObject::Create("Dance");
    // The object stays inactive until the name is set, so that the name is there when activation
    // turns it into a mask.
    object->SetActive(false);
    auto* crowd = object->AddComponent<Crowd>();
    crowd->m_AreaMaskString = "DanceFloor";
    object->SetActive(true);
    EXPECT_EQ(crowd->GetAreaMask(), Engine::Navigation::NavMesh::GetAreaMask("DanceFloor"));

    // Started after the valid crowd, so the errors counted below come from the unknown name.
    Engine::LogCapture log;
    Engine::GameObject* other = Engine::GameObject::Create("Nowhere");
    other->SetActive(false);
    auto* unknown = other->AddComponent<Crowd>();
    unknown->m_AreaMaskString = "NoSuchArea";
    other->SetActive(true);
    // -1 has every bit set, which as a mask allows every area.
    EXPECT_EQ(unknown->GetAreaMask(), -1);
    EXPECT_GT(log.CountErrors(), 0u) << "the unknown name is reported";
}
} // namespace
