// Particle systems: live counts over time from rates, bursts and lifetimes; play, stop, pause and
// clear with their children; the count a test sets; settings from files and bad values.

#include "../EngineTestSupport.h"
#include "CaseNames.h"

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"

#include <cctype>
#include <limits>
#include <string>
#include <vector>

using namespace EngineTests;

namespace
{
// Tests on this fixture mostly step a system by hand through Advance, so the time that passes is
// the sum of the steps. The frames test runs the engine's own loop instead, and the settings test
// also builds systems from prefab files.
class ParticleSystemTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Prefab files name their component by the string "ParticleSystem", so the types are
        // registered before the test body runs.
        Engine::Animation::RegisterTypes();
    }

    // A system that does not start by itself, so that each test plays it when it wants.
    Engine::ParticleSystem* MakeSystem(const std::string& name = "FX", Engine::Transform* parent = nullptr)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        // The object is inactive while the component goes on. Added to an active object, a system
        // plays at once, because play on awake is on by default, and SetPlayOnAwake(false) would
        // come too late.
        go->SetActive(false);
        auto* system = go->AddComponent<Engine::ParticleSystem>();
        system->SetPlayOnAwake(false);
        go->SetActive(true);
        return system;
    }
};

// One row of the table: the settings, then what they must lead to. The length of Counts also sets
// how many steps the test runs, so adding a number to a row makes that row run 0.25 s longer.
struct CountCase
{
    const char* Name;
    float Duration;
    bool Loop;
    float Rate;
    // Each burst is a time in seconds within the cycle and a number of particles. A burst that
    // falls on the border of two steps belongs to the later one: set at 0.5 s it is missing after
    // the second step and seen after the third. The end of a single cycle has no later step, so
    // there it fires in the last one.
    std::vector<Engine::ParticleBurst> Bursts;
    // A particle is gone once its age reaches this value. At rate 8 the first particles come at
    // 0.125 s and 0.25 s, so with a lifetime of 1 s they die at 1.125 s and 1.25 s, and a single
    // cycle that held 8 at 1 s holds 6 at 1.25 s.
    float Lifetime;
    // Live counts after each 0.25 s step.
    std::vector<int> Counts;
    // Whether the system still plays after the last step.
    bool PlayingAtEnd;
};

// Rate 8 a second emits one particle every 0.125 s; each lives 1 s (steps are exact binary fractions,
// so no count depends on rounding).
const CountCase kCountCases[] = {
    {"a looping rate rises to its steady count", 1.0f, true, 8.0f, {}, 1.0f, {2, 4, 6, 8, 8, 8, 8, 8}, true},
    {"a single cycle rises, then falls as its particles die",
     1.0f,
     false,
     8.0f,
     {},
     1.0f,
     {2, 4, 6, 8, 6, 4, 2, 0, 0},
     false},
    {"a burst at the start dies after its lifetime",
     2.0f,
     false,
     0.0f,
     {{0.0f, 30}},
     0.5f,
     {30, 0, 0, 0, 0, 0, 0, 0, 0},
     false},
    {"bursts repeat with each loop", 1.0f, true, 0.0f, {{0.5f, 5}}, 0.5f, {0, 0, 5, 0, 0, 0, 5, 0}, true},
    {"a burst at the very end of a single cycle fires",
     1.0f,
     false,
     0.0f,
     {{1.0f, 3}},
     0.75f,
     {0, 0, 0, 3, 3, 3, 0},
     false},
    {"the maximum caps the count", 1.0f, true, 8.0f, {{0.0f, 900}}, 1.5f, {902, 904, 906, 908, 908}, true},
};

class ParticleCounts : public ParticleSystemTest, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(ParticleCounts, FollowTheSimulation)
{
    const CountCase& c = GetParam();
    Engine::ParticleSystem* system = MakeSystem();
    system->SetDuration(c.Duration);
    system->SetLoop(c.Loop);
    system->SetRateOverTime(c.Rate);
    system->SetBursts(c.Bursts);
    system->SetStartLifetime(c.Lifetime);
    // The cap holds for every row but only the last one reaches it. There 900 from the burst plus
    // 2 a step give 908 after 1 s; the next loop's burst and rate then find no room, and the row
    // ends at 1.25 s, before the first particles die at 1.5 s.
    system->SetMaxParticles(908);
    system->Play();
    std::vector<int> counts;
    for (std::size_t i = 0; i < c.Counts.size(); ++i)
    {
        system->Advance(0.25f);
        counts.push_back(system->GetParticleCount());
    }
    EXPECT_EQ(counts, c.Counts) << c.Name;
    EXPECT_EQ(system->IsPlaying(), c.PlayingAtEnd) << c.Name;
    // Alive means still playing or still holding particles, so a system that has finished its
    // cycle stays alive until its last particle dies.
    EXPECT_EQ(system->IsAlive(), c.PlayingAtEnd || system->GetParticleCount() > 0) << c.Name;
}

// GoogleTest accepts only letters, digits and underscores in a test name and needs each to be
// unique, so the sentence in Name goes through CaseName first.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleCounts, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& param)
                         { return CaseName(param.param.Name); });

TEST_F(ParticleSystemTest, StopPauseAndClearAsTheGameUsesThem)
{
    Engine::ParticleSystem* system = MakeSystem();
    system->SetDuration(1.0f);
    system->SetRateOverTime(8.0f);
    system->SetStartLifetime(1.0f);
    system->Play();
    system->Advance(0.5f);
    ASSERT_EQ(system->GetParticleCount(), 4);

    system->Pause();
    EXPECT_TRUE(system->IsPaused());
    // Five seconds would outlive every particle here, so an unchanged count shows that neither
    // ageing nor emission ran.
    system->Advance(5.0f);
    EXPECT_EQ(system->GetParticleCount(), 4) << "paused time stands still";

    system->Play(); // resumes
    // Stop with no arguments ends the emission but leaves the particles to live out their time.
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsAlive()) << "its particles live on after a stop";
    // The four particles came at 0.125, 0.25, 0.375 and 0.5 s. The clock now reaches 1.25 s, where
    // the first two have had their full second and the others have not.
    system->Advance(0.75f);
    EXPECT_EQ(system->GetParticleCount(), 2) << "the oldest two have died";
    system->Advance(1.0f);
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    system->Advance(0.5f);
    // The first argument includes the children; the second drops the live particles at once, so no
    // further Advance is needed before the count is 0.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    system->Advance(0.5f);
    system->Clear();
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_TRUE(system->IsAlive()) << "clearing does not stop the emission";
}

TEST_F(ParticleSystemTest, ChildSystemsFollowTheirParent)
{
    Engine::ParticleSystem* parent = MakeSystem("Firework");
    // The link is made through the transform alone. Play, Pause and Stop on the parent reach this
    // system because its object sits below the parent's.
    Engine::ParticleSystem* child = MakeSystem("Sparks", parent->GetTransform());
    // With no emission of its own the parent holds no particles, so IsAlive(false) tells only
    // whether it plays, and IsAlive(true) can be true only through the child.
    parent->SetRateOverTime(0.0f);
    child->SetLoop(false);
    child->SetDuration(0.5f);
    child->SetRateOverTime(0.0f);
    child->SetBursts({{0.0f, 12}});
    child->SetStartLifetime(2.0f);

    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    // The child is stepped directly. It stands at 0.25 s of its 0.5 s cycle, so it is still
    // playing when the parent is stopped alone.
    child->Advance(0.25f);
    EXPECT_EQ(child->GetParticleCount(), 12);
    parent->Stop(false);
    EXPECT_TRUE(child->IsPlaying()) << "without its children";
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)) << "the child's sparks still live";

    // The parent is already stopped here, yet the pause still has to reach the child.
    parent->Pause();
    EXPECT_TRUE(child->IsPaused());
    // The sparks have 1.75 s left to live, so the parent's tree is dead afterwards only because
    // the clear reached the child too.
    parent->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->IsStopped());
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystemTest, TestsSetTheLiveCountWithinItsBounds)
{
    Engine::ParticleSystem* system = MakeSystem();
    // A range is used so that the two steps below can tell which end counts: 1.9 s is past the
    // minimum and short of the maximum, and 2.1 s is past both.
    system->SetStartLifetime(0.5f, 2.0f);
    system->SetMaxParticles(10);
    system->SetParticleCount(6);
    EXPECT_EQ(system->GetParticleCount(), 6);
    EXPECT_TRUE(system->IsAlive());
    system->Advance(1.9f);
    EXPECT_EQ(system->GetParticleCount(), 6) << "set particles get the longest start lifetime";
    system->Advance(0.2f);
    EXPECT_EQ(system->GetParticleCount(), 0);

    Engine::LogCapture log;
    system->SetParticleCount(50);
    EXPECT_EQ(system->GetParticleCount(), 10);
    system->SetParticleCount(-3);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "particle count 50 clamped to 10"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "particle count -3 clamped to 0"));
}

TEST_F(ParticleSystemTest, RandomLifetimesComeFromTheSystemsOwnSeededSource)
{
    Engine::Random::InitState(7);
    // The state of the shared generator is kept so that the end of the test can prove that no
    // system drew from it.
    const Engine::Random::State before = Engine::Random::GetState();
    std::vector<int> first;
    std::vector<int> second;
    for (std::vector<int>* run : {&first, &second})
    {
        Engine::ParticleSystem* system = MakeSystem();
        // The seed is set before Play, so the lifetimes drawn for the burst come from it in both
        // runs.
        system->SetRandomSeed(99);
        system->SetLoop(false);
        system->SetDuration(0.25f);
        system->SetRateOverTime(0.0f);
        system->SetBursts({{0.0f, 100}});
        system->SetStartLifetime(1.0f, 3.0f);
        system->Play();
        // Fourteen steps make 3.5 s, past the longest lifetime of 3 s. Index i holds the count at
        // (i + 1) * 0.25 s, so first[2] is 0.75 s and first[8] is 2.25 s.
        for (int step = 0; step < 14; ++step)
        {
            system->Advance(0.25f);
            run->push_back(system->GetParticleCount());
        }
    }
    EXPECT_EQ(first, second) << "the same seed gives the same counts";
    EXPECT_EQ(first.front(), 100);
    EXPECT_EQ(first[2], 100) << "no particle dies before its minimum lifetime";
    EXPECT_LT(first[8], 100) << "some die between the minimum and the maximum";
    EXPECT_GT(first[8], 0);
    EXPECT_EQ(first.back(), 0) << "all have died after the maximum";
    EXPECT_EQ(Engine::Random::GetState().s, before.s) << "the game's random rolls are untouched";
}

TEST_F(ParticleSystemTest, FramesSimulateEnabledSystemsAndEnablingPlaysOnAwake)
{
    Engine::GameObject* go = Engine::GameObject::Create("Cash");
    auto* system = go->AddComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(system->IsPlaying()) << "plays on awake by default";
    system->SetRateOverTime(0.0f);
    // The rate is 0, so these five are the only particles and the count can change only when they
    // die.
    system->Emit(5);
    Frame(30);
    EXPECT_EQ(system->GetParticleCount(), 5);
    Engine::Time::SetTimeScale(0.0f);
    Frame(60);
    EXPECT_EQ(system->GetParticleCount(), 5) << "scaled time stands still";
    Engine::Time::SetTimeScale(1.0f);
    // Frames at time scale 0 do not count. The 30 before and the 271 here make 301, one more than
    // the 300 that fill 5 s at 60 frames a second.
    Frame(271);
    EXPECT_EQ(system->GetParticleCount(), 0) << "the default lifetime of 5 s has passed";

    system->Emit(3);
    go->SetActive(false);
    EXPECT_EQ(system->GetParticleCount(), 0) << "deactivating stops and clears";
    EXPECT_FALSE(system->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(system->IsPlaying()) << "and enabling plays it again, as a pooled effect expects";
}

TEST_F(ParticleSystemTest, SettingsComeFromFilesAndBadValuesAreRefused)
{
    // startLifetime is a pair of minimum and maximum. The file is loaded below by its path without
    // the "resources/" folder and without its extension.
    m_Package.Write("resources/FX/Poof.json", R"({"prefab": {"name": "Poof", "components": [
        {"type": "ParticleSystem", "fields": {"duration": 0.5, "loop": false, "startLifetime": [0.25, 0.75],
         "rateOverTime": 0, "bursts": [{"time": 0, "count": 20}], "playOnAwake": false, "randomSeed": 3}}]}})");
    auto* prefab = Engine::Resources::Load<Engine::GameObject>("FX/Poof");
    ASSERT_NE(prefab, nullptr);
    auto* system = Engine::Instantiate(prefab)->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FLOAT_EQ(system->GetStartLifetime().Min, 0.25f);
    EXPECT_FLOAT_EQ(system->GetStartLifetimeMax(), 0.75f);
    EXPECT_FLOAT_EQ(system->GetDuration(), 0.5f);
    system->Play();
    // The step is shorter than the minimum lifetime of 0.25 s, so the whole burst must still be
    // there, whatever lifetimes were drawn.
    system->Advance(0.125f);
    EXPECT_EQ(system->GetParticleCount(), 20);

    Engine::LogCapture log;
    // Each of the next five calls gets one bad value and must log one warning: a negative
    // duration, a minimum above its maximum, a rate that is not a number, a negative cap and a
    // step back in time. A refused setter keeps the earlier value.
    system->SetDuration(-1.0f);
    system->SetStartLifetime(2.0f, 1.0f);
    system->SetRateOverTime(std::numeric_limits<float>::quiet_NaN());
    system->SetMaxParticles(-5);
    system->Advance(-1.0f);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 5u);
    EXPECT_FLOAT_EQ(system->GetDuration(), 0.5f);
    // Neither the file nor the test set a cap before the refused call, so this is the default.
    EXPECT_EQ(system->GetMaxParticles(), 1000);

    // Bad values in a file have no earlier value to fall back on, so each is replaced by its
    // default and reported.
    m_Package.Write("resources/FX/Broken.json", R"({"prefab": {"name": "Broken", "components": [
        {"type": "ParticleSystem", "fields": {"duration": 0, "startLifetime": [3, 1], "rateOverTime": -4}}]}})");
    log.Clear();
    auto* broken = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("FX/Broken"))
                       ->GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "duration 0.000000 refused; 5 s is used"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "start lifetime refused; 5 s is used"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "rate -4.000000 refused; 0 is used"));
    // The replaced rate of 0 and the absence of bursts leave nothing to emit.
    broken->Advance(1.0f);
    EXPECT_EQ(broken->GetParticleCount(), 0);
}
} // namespace
