// Ambient life on the ambient test map (AmbientMap/): the ski hill's spawn clock, runs and lift
// chairs, skiers that cannot get back onto the ground, the skating rink's skaters out of step, animals
// walking their waypoints or their area (and standing still without either), decoration animations at
// random intervals and the exotic vehicle animation's bool.
//
// Every group of the map is inactive in the scene; a test switches on what it looks at, so its start
// time is known.

#include "support/ParkSimWorld.h"
#include "support/ParkTestWorld.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"

#include "simulation/AmbientSkier.h"
#include "simulation/Animal.h"
#include "simulation/DecorationAnimationPlayer.h"
#include "simulation/ExoticVehicleAnimation.h"
#include "simulation/SkiHill.h"
#include "simulation/SkiHillLiftChair.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Length of one frame in seconds. Timing tolerances are multiples of it, because a test sees an
// event only once the frame it happened in has ended.
constexpr float kStep = 1.0f / 60.0f;

class AmbientTest : public ParkTest::ParkTestWorld
{
protected:
    Options GetOptions() const override
    {
        Options options;
        options.m_Overlays.push_back(AMBIENT_MAP_DIR);
        options.m_Scene = "AmbientMap";
        return options;
    }

    // The object at that path of names of the map scene, active or not.
    static Engine::GameObject* Find(const std::string& path)
    {
        // "Rink/Skater0" splits into the root "Rink" and the remainder "Skater0". Without a slash
        // `find` gives npos, and `substr(0, npos)` is then the whole path.
        const std::size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        {
            if (root->GetName() != rootName)
                continue;
            if (slash == std::string::npos)
                return root;
            // The first root with a matching name decides the answer. If the child is missing
            // there, the result is null and no other root is searched.
            Engine::Transform* child = root->GetTransform()->Find(path.substr(slash + 1));
            return child != nullptr ? child->GetGameObject() : nullptr;
        }
        return nullptr;
    }
    static Engine::GameObject* Require(const std::string& path)
    {
        // An EXPECT, since the ASSERT macros need a function that returns void. A missing object
        // is recorded as a failure, but the null still goes back to the caller.
        Engine::GameObject* found = Find(path);
        EXPECT_NE(found, nullptr) << path << " is not in the ambient test map";
        return found;
    }
    // Switches the group on (its components start in the next frame) and answers the game time then.
    static float Activate(const std::string& path)
    {
        if (Engine::GameObject* group = Require(path))
            group->SetActive(true);
        // No frame runs between the switch and this reading, so times measured from it include the
        // frame in which the components start.
        return Engine::Time::GetTime();
    }
    // Counts matching lines, not occurrences: a line that holds the text twice counts once.
    static int CountLines(const Engine::LogCapture& log, const std::string& text)
    {
        return static_cast<int>(std::count_if(log.GetLines().begin(), log.GetLines().end(),
                                              [&](const Engine::LogLine& line)
                                              { return line.Text.find(text) != std::string::npos; }));
    }
    // Distance on the ground plane. Height is left out, so a target and a waypoint at different
    // heights can still coincide.
    static float Flat(Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

// ---- ski hill ----------------------------------------------------------------------------------

TEST_F(AmbientTest, TenSkiersStartOneSecondAfterTheHillThenEveryFiveSecondsAndAnEleventhFindsNone)
{
    // Slow skiers, so that no run ends before the last one has started.
    Require("SkiHill/SkierTemplate")->GetComponent<AmbientSkier>()->m_speed = 1.0f;
    SkiHill* hill = Require("SkiHill")->GetComponent<SkiHill>();
    // The template's speed has to be set before this, because all ten skiers exist after the first
    // frame.
    const float start = Activate("SkiHill");
    RunFrames(1);
    ASSERT_EQ(hill->GetAllSkiers().size(), 10u);
    EXPECT_EQ(hill->GetIdleSkierCount(), 10u) << "every skier waits in the queue at first";
    for (const auto& ref : hill->GetAllSkiers())
        EXPECT_FALSE(ref.Get()->GetGameObject()->GetActiveSelf()) << "idle skiers are hidden";

    std::vector<float> starts;
    std::set<const AmbientSkier*> out;
    // The tenth start is due at 1 + 5 * 9 = 46 s, so 50 s takes in all of them with a little to
    // spare.
    while (Engine::Time::GetTime() - start < 50.0f)
    {
        RunFrames(1);
        // `insert(...).second` is true only the first time a skier is seen skiing, so each skier
        // adds one start time, however many frames its run lasts.
        for (const auto& ref : hill->GetAllSkiers())
            if (ref.Get()->IsSkiing() && out.insert(ref.Get()).second)
                starts.push_back(Engine::Time::GetTime() - start);
    }
    ASSERT_EQ(starts.size(), 10u);
    // Expected starts are 1, 6, 11 and so on up to 46 s. The three frames of tolerance cover the
    // start-up frame and the rounding of each start to the end of a frame.
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], 1.0f + 5.0f * static_cast<float>(i), 3 * kStep) << "skier " << i + 1;
    EXPECT_EQ(hill->GetIdleSkierCount(), 0u);

    // With the queue empty this extra spawn must change nothing: no skier is added to the queue
    // and none is taken off its run.
    hill->SpawnSkier();
    RunFrames(1);
    EXPECT_EQ(hill->GetIdleSkierCount(), 0u);
    for (const auto& ref : hill->GetAllSkiers())
        EXPECT_TRUE(ref.Get()->IsSkiing()) << "all ten are still on their runs";
}

TEST_F(AmbientTest, ARunNeverRepeatsTheLastIndexWhereAStageHasAChoiceAndTakesASinglePositionAlways)
{
    // Stages of 3, 1 and 2 positions: after the single one (index 0) the last stage must take index 1,
    // and the first stage of the next run never takes that 1 again.
    SkiHill* hill = Require("SkiHill")->GetComponent<SkiHill>();
    ASSERT_EQ(hill->m_skiHillWaypoints.size(), 3u);
    // Turns a route position back into its index within the stage, or -1 when the stage has no
    // such point. The exact comparison works because a route carries the waypoints' positions
    // unchanged.
    auto indexOf = [&](std::size_t stage, Engine::Vector3 position)
    {
        const auto& points = hill->m_skiHillWaypoints[stage].m_waypoints;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].Get()->GetPosition() == position)
                return static_cast<int>(i);
        return -1;
    };
    std::set<int> firstStage;
    for (int run = 0; run < 200; ++run)
    {
        // The hill is never switched on here; the route is drawn directly. Its memory of the last
        // index lasts from one call to the next, which is what links one run to the following one.
        const std::vector<Engine::Vector3> route = hill->GetSkiRoute();
        ASSERT_EQ(route.size(), 3u);
        const int first = indexOf(0, route[0]);
        ASSERT_GE(first, 0);
        firstStage.insert(first);
        // Run 0 has no run before it, so its first stage may still take index 1. From run 1 on,
        // the previous run has ended on 1, which leaves 0 and 2.
        if (run > 0)
        {
            EXPECT_NE(first, 1) << "run " << run << " repeats the previous run's last index";
        }
        EXPECT_EQ(indexOf(1, route[1]), 0) << "a single position is always taken";
        EXPECT_EQ(indexOf(2, route[2]), 1) << "run " << run;
    }
    // Over 200 runs a draw that can give both positions will practically never miss one of them,
    // so a missing index means the choice is stuck.
    EXPECT_TRUE(firstStage.count(0) && firstStage.count(2)) << "both other positions of the first stage";
}

TEST_F(AmbientTest, FourLiftChairsStartSpreadAlongTheLoopAndShowTheirRidersNearTheBottom)
{
    SkiHill* hill = Require("SkiHill")->GetComponent<SkiHill>();
    Activate("SkiHill");
    RunFrames(1);
    ASSERT_EQ(hill->m_LiftChairs.size(), 4u);
    // Expected progress is 0, 0.25, 0.5 and 0.75. The tolerance of 0.01 is 0.08 s of an 8 s loop,
    // enough for the one frame that has already run.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(hill->m_LiftChairs[i].Get()->GetAnimProgrss(), 0.25f * static_cast<float>(i), 0.01f)
            << "chair " << i;

    // Over one and a half loops of 8 s: riders shown below 0.1, hidden past 0.5, unchanged between.
    std::vector<int> appeared(4, 0), disappeared(4, 0);
    std::vector<bool> last(4);
    // The starting state is the baseline for the first frame: a chair between the two limits, such
    // as chair 1 at 0.25, is compared with it.
    for (std::size_t i = 0; i < 4; ++i)
        last[i] = hill->m_LiftChairs[i].Get()->AreSkiersEnabled();
    for (int frame = 0; frame < 12 * 60; ++frame)
    {
        // The hill reads the progress before the animators step in the frame.
        std::vector<float> before(4);
        for (std::size_t i = 0; i < 4; ++i)
            before[i] = hill->m_LiftChairs[i].Get()->GetAnimProgrss();
        RunFrames(1);
        for (std::size_t i = 0; i < 4; ++i)
        {
            SkiHillLiftChair* chair = hill->m_LiftChairs[i].Get();
            const bool shown = chair->AreSkiersEnabled();
            // The riders of a chair switch together, so each one must agree with the chair's own
            // answer in every frame.
            for (const auto& rider : chair->m_skiers)
                ASSERT_EQ(rider.Get()->GetGameObject()->GetActiveSelf(), shown) << "chair " << i;
            // Both limits are strict, so progress from 0.1 to 0.5 inclusive belongs to the last
            // branch, where the riders keep the state they had. A chair that shows them near 0
            // therefore still shows them at 0.3, and hides them once it is past 0.5.
            if (before[i] < 0.1f)
            {
                ASSERT_TRUE(shown) << "chair " << i << " at " << before[i];
            }
            else if (before[i] > 0.5f)
            {
                ASSERT_FALSE(shown) << "chair " << i << " at " << before[i];
            }
            else
            {
                ASSERT_EQ(shown, last[i]) << "chair " << i << " at " << before[i];
            }
            // A change from hidden to shown adds one here, and the opposite change adds one below.
            // `last` must be updated after both, or neither would see a difference.
            appeared[i] += shown && !last[i];
            disappeared[i] += !shown && last[i];
            last[i] = shown;
        }
    }
    for (std::size_t i = 0; i < 4; ++i)
    {
        // Chair 0 starts at the bottom, so its riders may already be shown in the baseline and
        // that first appearance goes uncounted. It is credited with one for this.
        EXPECT_GE(appeared[i] + (i == 0 ? 1 : 0), 1) << "chair " << i;
        EXPECT_GE(disappeared[i], 1) << "chair " << i;
    }
}

TEST_F(AmbientTest, ASkierSkisItsRunWalksBackToTheLiftAndQueuesAgain)
{
    SkiHill* hill = Require("SkiHill")->GetComponent<SkiHill>();
    Activate("SkiHill");
    RunFrames(1);
    AmbientSkier* skier = hill->GetAllSkiers().front().Get();
    // The first skier of the list is also the first to leave the queue, one second after the hill
    // starts, so two seconds are enough.
    ASSERT_TRUE(RunUntil([&] { return skier->IsSkiing(); }, 2.0f));
    EXPECT_FALSE(skier->GetAgent()->GetEnabled()) << "skiing, the agent is off";
    Engine::GameObject* skis = skier->m_skiEquipment.front().Get();
    EXPECT_TRUE(skis->GetActiveSelf());
    // Euler angles are reported from 0 to 360, so arms tilted by -25 degrees read as 335.
    EXPECT_NEAR(skier->m_arms.front().Get()->GetTransform()->GetLocalEulerAngles().x, 360.0f - 25.0f, 0.01f);
    const std::vector<Engine::Vector3> route = skier->GetRoute();
    ASSERT_EQ(route.size(), 3u);

    // The end of the run and the return to the ground belong together: once `IsSkiing` turns
    // false, the agent is on again, the skis are hidden and the arms are level.
    ASSERT_TRUE(RunUntil([&] { return !skier->IsSkiing(); }, 60.0f)) << "the run ends";
    // The slope runs towards smaller x, so a skier beyond the last position has an x below that of
    // the position.
    EXPECT_LT(skier->GetTransform()->GetPosition().x, route.back().x + 0.1f) << "past the last position";
    EXPECT_TRUE(skier->GetAgent()->GetEnabled()) << "on foot after the warp";
    EXPECT_FALSE(skis->GetActiveSelf());
    EXPECT_NEAR(skier->m_arms.front().Get()->GetTransform()->GetLocalEulerAngles().x, 0.0f, 0.01f);

    // A skier that reaches the lift is switched off, and this is the only sign of its return that
    // the test waits for.
    ASSERT_TRUE(RunUntil([&] { return !skier->GetGameObject()->GetActiveSelf(); }, 30.0f))
        << "back at the lift";
    EXPECT_LT(Flat(skier->GetTransform()->GetPosition(), hill->GetSpawnPoint()->GetPosition()), 0.01f)
        << "waits at the spawn point";
    const auto queued = hill->GetIdleSkierCount();
    // A lower bound, because other skiers of the ten may be waiting in the queue at the same
    // moment.
    EXPECT_GE(queued, 1u);
}

TEST_F(AmbientTest, ASkierWhoseRunEndsOffTheGroundKeepsSkiingAndTriesTheWarpAgain)
{
    // Capturing starts before the hill is switched on, so the first failed warp cannot be missed.
    Engine::LogCapture log;
    SkiHill* hill = Require("OffMeshHill")->GetComponent<SkiHill>();
    Activate("OffMeshHill");
    RunFrames(1);
    ASSERT_EQ(hill->GetAllSkiers().size(), 1u);
    AmbientSkier* skier = hill->GetAllSkiers().front().Get();
    ASSERT_TRUE(RunUntil([&] { return CountLines(log, "FAILED TO WARP") > 0; }, 60.0f));
    // The count is taken after the first failure and must grow within three frames. A single
    // attempt, or a long pause between attempts, would leave it unchanged.
    const int first = CountLines(log, "FAILED TO WARP");
    RunFrames(3);
    EXPECT_GT(CountLines(log, "FAILED TO WARP"), first) << "tried again on the following ticks";
    // The skier is held between two states: it still counts as skiing although its skis are
    // already away and its agent is off. Only a warp that succeeds would end this.
    EXPECT_TRUE(skier->IsSkiing());
    EXPECT_FALSE(skier->GetAgent()->GetEnabled()) << "the agent stays off";
    EXPECT_FALSE(skier->m_skiEquipment.front().Get()->GetActiveSelf()) << "the equipment stays hidden";
    // Five more seconds show that the state lasts: the skier neither disappears nor gets back into
    // the queue.
    RunSeconds(5.0f);
    EXPECT_TRUE(skier->GetGameObject()->GetActiveSelf()) << "never despawned without the ground";
    EXPECT_EQ(hill->GetIdleSkierCount(), 0u);
}

// ---- skating rink ------------------------------------------------------------------------------

TEST_F(AmbientTest, SkatersOfTheRinkSkateOutOfStep)
{
    Activate("Rink");
    RunFrames(1);
    for (int i = 0; i < 3; ++i)
    {
        const Engine::Animator* animator =
            Require("Rink/Skater" + std::to_string(i))->GetComponent<Engine::Animator>();
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Skate")) << "skater " << i;
        // The three skaters must be at 0, 0.33 and 0.67 of the clip after a single frame, so the
        // offset has to come from how the clip is started and not from drift over time.
        EXPECT_NEAR(info.NormalizedTime, static_cast<float>(i) / 3.0f, 0.01f) << "skater " << i;
    }
}

// ---- animals -----------------------------------------------------------------------------------

TEST_F(AmbientTest, AnAnimalVisitsItsThreeWaypointsInARandomOrderThenReshufflesPausingBetweenWalks)
{
    Animal* goat = Require("Goats/Goat")->GetComponent<Animal>();
    ASSERT_EQ(goat->m_waypoints.size(), 3u);
    const std::vector<const Waypoint*> waypoints{Require("Goats/A")->GetComponent<Waypoint>(),
                                                 Require("Goats/B")->GetComponent<Waypoint>(),
                                                 Require("Goats/C")->GetComponent<Waypoint>()};
    Activate("Goats");
    std::vector<int> visits;
    std::vector<float> pauses;
    // The target before the first walk serves only for comparison, so the first change away from
    // it counts as visit one.
    Engine::Vector3 target = goat->GetCurrentTarget();
    // A negative value means that no arrival has been seen since the last change of target.
    float arrivedAt = -1.0f;
    // Nine walks make three full rounds. The limit of 400 s only keeps an animal that has stopped
    // from looping forever; the size check after the loop then reports it.
    while (visits.size() < 9 && Engine::Time::GetTime() < 400.0f)
    {
        RunFrames(1);
        if (!(goat->GetCurrentTarget() == target))
        {
            target = goat->GetCurrentTarget();
            int which = -1;
            // A walk may end anywhere in a waypoint's disc, so the target is matched by radius,
            // with a little room for rounding. With overlapping discs the last match would win, so
            // the three must lie apart for a clear answer.
            for (int i = 0; i < 3; ++i)
                if (Flat(target, waypoints[i]->GetTransform()->GetPosition()) <=
                    waypoints[i]->GetRadius() + 1e-4f)
                    which = i;
            ASSERT_GE(which, 0) << "a walk to a point of none of its waypoints";
            visits.push_back(which);
            // The pause runs from the arrival to the next change of target. The first walk has no
            // arrival before it and adds none.
            if (arrivedAt >= 0.0f)
                pauses.push_back(Engine::Time::GetTime() - arrivedAt);
            arrivedAt = -1.0f;
        }
        // Only the first frame of an arrival is kept; later frames of the same pause must not move
        // it, or each pause would measure close to zero.
        if (arrivedAt < 0.0f && goat->HasArrived())
            arrivedAt = Engine::Time::GetTime();
    }
    ASSERT_EQ(visits.size(), 9u);
    for (std::size_t round = 0; round < 3; ++round)
    {
        // The rounds are visits 0 to 2, 3 to 5 and 6 to 8. Three different indices among three
        // visits mean each waypoint once. Order is free, so 0 2 1 followed by 1 0 2 passes.
        const std::set<int> seen(visits.begin() + round * 3, visits.begin() + round * 3 + 3);
        EXPECT_EQ(seen.size(), 3u) << "round " << round << " visits each waypoint once";
    }
    ASSERT_FALSE(pauses.empty());
    for (float pause : pauses)
    {
        // A pause lasts 1 to 3 s. Both of its ends are seen only at frame ends, hence two frames
        // of tolerance on each side.
        EXPECT_GE(pause, 1.0f - 2 * kStep);
        EXPECT_LE(pause, 3.0f + 2 * kStep);
    }
}

TEST_F(AmbientTest, AnAnimalOfAnAreaWalksToPointsInsideTheAreasDisc)
{
    Animal* sheep = Require("Sheep/Sheep")->GetComponent<Animal>();
    const Waypoint* meadow = Require("Sheep/Meadow")->GetComponent<Waypoint>();
    Activate("Sheep");
    // The x coordinate alone tells targets apart, which is enough for random points in a disc.
    std::set<float> targets;
    while (targets.size() < 4 && Engine::Time::GetTime() < 200.0f)
    {
        RunFrames(1);
        const Engine::Vector3 target = sheep->GetCurrentTarget();
        // The first entry is not checked against the disc, because it can still be the value from
        // before the first walk. Each new target after it must lie within the meadow's radius.
        if (targets.insert(target.x).second && targets.size() > 1)
        {
            EXPECT_LE(Flat(target, meadow->GetTransform()->GetPosition()), meadow->GetRadius() + 1e-4f);
        }
    }
    EXPECT_GE(targets.size(), 4u) << "walks on after each pause";
}

TEST_F(AmbientTest, AnAnimalWithNothingToWalkToSaysSoOnceAndStandsStill)
{
    struct Case
    {
        const char* m_Animal;
        const char* m_Line;
    };
    // Both animals run in the same world, one after the other. The log capture is made anew for
    // each, so a line from the first case cannot count in the second.
    for (const Case& c : {Case{"LostGoat", "no waypoints"}, Case{"LostSheep", "no walkable area"}})
    {
        SCOPED_TRACE(c.m_Animal);
        Engine::LogCapture log;
        Engine::GameObject* animal = Require(c.m_Animal);
        const Engine::Vector3 at = animal->GetTransform()->GetPosition();
        Activate(c.m_Animal);
        RunSeconds(10.0f);
        // Ten seconds are about 600 frames, so exactly one line shows that the message comes at
        // the start and is not repeated on each tick.
        EXPECT_EQ(CountLines(log, c.m_Line), 1);
        EXPECT_EQ(log.CountErrors(), 0u);
        EXPECT_LT(Flat(animal->GetTransform()->GetPosition(), at), 0.01f);
        EXPECT_EQ(animal->GetComponent<Animal>()->GetWaypointIndex(), 0);
    }
}

// ---- decorations -------------------------------------------------------------------------------

TEST_F(AmbientTest, ADecorationPlaysOnItsFirstFrameThenAfterRandomWaitsInItsRange)
{
    struct Case
    {
        const char* m_Object;
        const char* m_State;
        float m_Max;
    };
    Activate("Decorations");
    const Case cases[] = {{"Decorations/Pigeons", "Pigeon_Move", 30.0f},
                          {"Decorations/Sewer", "sewer_popup", 60.0f}};
    std::vector<std::vector<float>> plays(2);
    std::vector<float> lastTime(2, -1.0f);
    const float start = Engine::Time::GetTime();
    // 600 s of game time. Even if each wait of the sewer took its full 60 s, there would be about
    // ten plays, well over the five asked for below.
    for (int frame = 0; frame < 600 * 60; ++frame)
    {
        RunFrames(1);
        for (std::size_t i = 0; i < 2; ++i)
        {
            const Engine::AnimatorStateInfo info =
                Find(cases[i].m_Object)->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0);
            if (!info.IsName(cases[i].m_State))
                continue;
            // A new play is recognised by the normalized time falling back. If the last value seen
            // in the state was 0.9 and the next is 0.02, the state has started again; a rising
            // value is the same play. The initial -1 makes the first sighting count.
            if (lastTime[i] < 0.0f || info.NormalizedTime < lastTime[i])
                plays[i].push_back(Engine::Time::GetTime() - start);
            lastTime[i] = info.NormalizedTime;
        }
    }
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(cases[i].m_Object);
        ASSERT_GE(plays[i].size(), 5u);
        // The first play is seen at the end of frame one, one step after the start, so one and a
        // half steps admit that frame and exclude the second.
        EXPECT_LE(plays[i].front(), kStep * 1.5f) << "plays on its first frame";
        float longest = 0.0f;
        for (std::size_t k = 1; k < plays[i].size(); ++k)
        {
            const float wait = plays[i][k] - plays[i][k - 1];
            // Both decorations share the lower bound of 10 s; only the upper one differs, 30 s for
            // the pigeons and 60 s for the sewer.
            EXPECT_GE(wait, 10.0f - 1.5f * kStep);
            EXPECT_LE(wait, cases[i].m_Max + 1.5f * kStep);
            longest = std::max(longest, wait);
        }
        // A constant wait of 10 s would pass the two range checks, so at least one wait has to be
        // clearly longer.
        EXPECT_GT(longest, 20.0f) << "waits are drawn over the range";
    }
    EXPECT_TRUE(Find("Decorations/SkaterFigure")
                    ->GetComponent<Engine::Animator>()
                    ->GetCurrentAnimatorStateInfo(0)
                    .IsName("Idle"))
        << "a decoration without a state plays nothing";
}

TEST_F(AmbientTest, TheToggledOffPigeonsPlayNothingUntilToggledOnAgain)
{
    Engine::GameObject* pigeons = Require("Decorations/Pigeons");
    DecorationAnimationPlayer* player = pigeons->GetComponent<DecorationAnimationPlayer>();
    // Set before the group is switched on, because a decoration otherwise plays on its very first
    // frame.
    player->SetToggle(false);
    Activate("Decorations");
    // Twice the pigeons' longest wait of 30 s, so at least one play would have come due in this
    // time.
    RunSeconds(60.0f);
    Engine::Animator* animator = pigeons->GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    player->SetToggle(true);
    // One frame is enough: switching the toggle on does not begin a new wait, so the play is due
    // at once.
    RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pigeon_Move"))
        << "the first frame with it on";
}

// ---- exotic vehicle animation ------------------------------------------------------------------

TEST_F(AmbientTest, TheExoticAnimationWritesItsBoolOnlyWhenThePlayStateChanges)
{
    Engine::GameObject* model = Require("ExoticCar/Model");
    ExoticVehicleAnimation* exotic = model->GetComponent<ExoticVehicleAnimation>();
    Engine::Animator* animator = model->GetComponent<Engine::Animator>();
    exotic->PlayAnimation(true);
    EXPECT_TRUE(animator->GetBool("ExoticAnim"));
    // Cleared behind its back: calls with the same state write nothing.
    animator->SetBool("ExoticAnim", false);
    for (int tick = 0; tick < 10; ++tick)
    {
        exotic->PlayAnimation(true);
        RunFrames(1);
    }
    EXPECT_FALSE(animator->GetBool("ExoticAnim")) << "set once, not every tick";
    // Two changes of state with no frame between them: the write happens inside the call, so the
    // bool is true again straight away.
    exotic->PlayAnimation(false);
    exotic->PlayAnimation(true);
    EXPECT_TRUE(animator->GetBool("ExoticAnim"));

    // Enabling the component forgets the state: true is written again.
    exotic->SetEnabled(false);
    exotic->SetEnabled(true);
    // Cleared once more, so that a true read below can only come from a new write.
    animator->SetBool("ExoticAnim", false);
    exotic->PlayAnimation(true);
    EXPECT_TRUE(animator->GetBool("ExoticAnim"));
}
// A car of the traffic test map with an exotic model: its tick plays the animation exactly while it
// drives, not while it stands in a queue or is parked.
class ExoticCarTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        // Extends the base options instead of replacing them. The scene is the traffic map; the
        // ambient map is overlaid as well, but its own scene is not opened.
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(TRAFFIC_MAP_DIR);
        options.m_Overlays.push_back(AMBIENT_MAP_DIR);
        options.m_Scene = "TrafficMap";
        return options;
    }
};

TEST_F(ExoticCarTest, TheCarsTickPlaysTheExoticAnimationWhileItDrives)
{
    Engine::GameObject* pool = Find("Cars");
    ASSERT_NE(pool, nullptr);
    auto* controller = Engine::Resources::Load<Engine::AnimatorController>("Ambient/ExoticController");
    ASSERT_NE(controller, nullptr);
    // Passing true takes in the cars that are inactive in the pool, so each one gets a model
    // before it is sent out.
    const std::vector<TrafficFlowCustomerVehicle*> cars =
        pool->GetComponentsInChildren<TrafficFlowCustomerVehicle>(true);
    ASSERT_FALSE(cars.empty());
    for (TrafficFlowCustomerVehicle* car : cars)
    {
        // The test only hangs the model below the car. It never sets `m_exoticAnim`; the car has
        // to find the component itself.
        Engine::GameObject* model = Engine::GameObject::Create("ExoticModel", car->GetTransform());
        model->AddComponent<Engine::Animator>()->SetController(controller);
        model->AddComponent<ExoticVehicleAnimation>();
    }

    int drivingTicks = 0;
    int parkedTicks = 0;
    // The condition doubles as the observer: its checks run each time it is evaluated. It ends the
    // run once a driving and a parked car have both been seen, or at the first failure, so that
    // one fault is not reported for up to 300 s.
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            for (TrafficFlowCustomerVehicle* car : cars)
            {
                if (!car->GetGameObject()->GetActiveInHierarchy())
                    continue;
                const ExoticVehicleAnimation* exotic = car->m_exoticAnim.Get();
                if (exotic == nullptr)
                    continue;
                const bool playing = exotic->GetComponent<Engine::Animator>()->GetBool("ExoticAnim");
                // The component's own state and the animator's bool must agree, whichever of the
                // two is read.
                EXPECT_EQ(playing, exotic->IsPlaying());
                // Checked in one direction only: a parked or held car must not play, while a car
                // that may drive is not required to be playing at this moment. Held cars are
                // checked but do not count as parked.
                if (car->IsParked() || !car->CanDrive())
                {
                    EXPECT_FALSE(playing) << car->GetName() << (car->IsParked() ? " parked" : " held");
                    parkedTicks += car->IsParked() ? 1 : 0;
                }
                drivingTicks += playing ? 1 : 0;
            }
            return (drivingTicks > 0 && parkedTicks > 0) || HasFailure();
        },
        300.0f));
    // The run above also succeeds when it stops on a failure, so both counts are checked on their
    // own.
    EXPECT_GT(drivingTicks, 0) << "a driving car plays it";
    EXPECT_GT(parkedTicks, 0) << "a parked car does not";
}

// ---- the bundled prefabs -----------------------------------------------------------------------

class BundledAmbientTest : public AmbientTest
{
protected:
    void SetUp() override
    {
        AmbientTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so it has to be tested
        // here before the tuning is read.
        if (HasFatalFailure())
            return;
        // The bundle's file is named by its hash, which the tuning lists under the bundle's name.
        const std::string hash =
            GameManager::GetTuning("dlc_android").Get("Hashes").Get("common").GetString();
        ASSERT_FALSE(hash.empty()) << "the package names no hash for bundle common";
        m_Common = Engine::AssetBundle::LoadFromFile(Engine::Application::GetPackagePath() +
                                                     "/AssetBundles/" + hash);
        ASSERT_NE(m_Common, nullptr) << "bundle common did not load";
    }
    void TearDown() override
    {
        // Unloading with true also destroys the objects loaded from the bundle. This comes before
        // the base tear-down, while the engine is still running. The pointer is null when set-up
        // stopped early.
        if (m_Common != nullptr)
            m_Common->Unload(true);
        m_Common.reset();
        AmbientTest::TearDown();
    }
    Engine::GameObject* Place(const std::string& name, Engine::Vector3 at)
    {
        const std::string path = "Assets/Ambient/" + name + ".prefab";
        Engine::GameObject* prefab = m_Common->LoadAsset<Engine::GameObject>(path);
        EXPECT_NE(prefab, nullptr) << "no prefab " << path << " in bundle common";
        if (prefab == nullptr)
            return nullptr;
        // Works on a copy, so moving it leaves the prefab in the bundle as it was.
        Engine::GameObject* placed = Engine::Instantiate(prefab);
        placed->GetTransform()->SetPosition(at);
        return placed;
    }

    std::shared_ptr<Engine::AssetBundle> m_Common;
};

TEST_F(BundledAmbientTest, TheBundledSceneryLivesOnItsOwn)
{
    Engine::LogCapture log;
    Engine::GameObject* hillObject = Place("SkiHill", {10.0f, 0.0f, 0.0f});
    Engine::GameObject* rink = Place("SkatingRink", {-20.0f, 0.0f, 20.0f});
    Engine::GameObject* glade = Place("DeerGlade", {20.0f, 0.0f, 20.0f});
    Engine::GameObject* pond = Place("DuckPond", {-20.0f, 0.0f, -20.0f});
    // The decorations may share one spot, since only their animators and timers are looked at.
    std::vector<Engine::GameObject*> decorations;
    for (const char* name :
         {"PigeonLady", "Pigeons", "PlaygroundRideA", "PlaygroundRideB", "Guppy", "YetiProp", "SewerProp"})
        decorations.push_back(Place(name, {0.0f, 0.0f, 30.0f}));
    // `Place` records a missing prefab but still returns null, so the test has to stop here before
    // the pointers are used.
    ASSERT_TRUE(hillObject && rink && glade && pond);
    for (Engine::GameObject* decoration : decorations)
        ASSERT_NE(decoration, nullptr);

    SkiHill* hill = hillObject->GetComponent<SkiHill>();
    ASSERT_NE(hill, nullptr);
    RunSeconds(40.0f);
    ASSERT_GE(hill->GetAllSkiers().size(), 2u);
    int skied = 0;
    for (const auto& ref : hill->GetAllSkiers())
        skied += ref.Get()->GetGameObject()->GetActiveSelf() ? 1 : 0;
    // A skier is either active or waiting in the queue, so the two counts together must cover them
    // all. With 5 skiers, 3 active and 2 queued pass; 2 active and 2 queued would mean that one
    // was lost.
    EXPECT_GE(skied + static_cast<int>(hill->GetIdleSkierCount()),
              static_cast<int>(hill->GetAllSkiers().size()));
    EXPECT_LT(hill->GetIdleSkierCount(), hill->GetAllSkiers().size()) << "skiers are out";

    const Engine::Animator* skater =
        rink->GetTransform()->Find("Skater1")->GetGameObject()->GetComponent<Engine::Animator>();
    EXPECT_TRUE(skater->GetCurrentAnimatorStateInfo(0).IsName("Skate"));

    // A target still at the origin means that no walk was ever chosen. Both groups stand about 28
    // units from the origin, so a real target is not mistaken for it.
    for (Engine::GameObject* group : {glade, pond})
        for (Animal* animal : group->GetComponentsInChildren<Animal>())
            EXPECT_GT(Flat(animal->GetCurrentTarget(), Engine::Vector3::Zero()), 0.0f)
                << animal->GetName() << " walks";

    for (Engine::GameObject* decoration : decorations)
    {
        const auto* player = decoration->GetComponent<DecorationAnimationPlayer>();
        ASSERT_NE(player, nullptr);
        // The timer is above zero only after a play has set the next wait.
        EXPECT_GT(player->GetTimer(), 0.0f) << decoration->GetName() << " has played and waits";
        // Catches a state name on the component that the animator's controller does not have on
        // layer 0.
        EXPECT_TRUE(decoration->GetComponent<Engine::Animator>()->HasState(
            0, Engine::Animator::StringToHash(player->m_stateName)))
            << decoration->GetName() << " plays a state of its animator";
    }
    // The exotic car variant carries its animation on its model.
    Engine::GameObject* car = m_Common->LoadAsset<Engine::GameObject>("Assets/Ambient/ExoticCar.prefab");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->GetComponent<TrafficFlowCustomerVehicle>(), nullptr);
    // The car is read straight from the prefab and never placed in the scene, so inactive children
    // are included in the search.
    const ExoticVehicleAnimation* exotic = car->GetComponentInChildren<ExoticVehicleAnimation>(true);
    ASSERT_NE(exotic, nullptr);
    const Engine::Animator* carAnimator = exotic->GetComponent<Engine::Animator>();
    ASSERT_NE(carAnimator, nullptr);
    EXPECT_TRUE(carAnimator->GetController() != nullptr);

    // The capture began before the first prefab was placed, so errors from loading and starting
    // the scenery count too. Lines tagged [QSDK] are left out, as they do not come from the
    // scenery.
    for (const Engine::LogLine& line : log.GetLines())
        if (line.Type == Engine::LogType::Error && line.Text.find("[QSDK]") == std::string::npos)
            ADD_FAILURE() << line.Text;
}
} // namespace
