#pragma once
// ParticleSystem: an emitter of particles whose only visible result, headless, is how many particles
// live when. It emits over a cycle of Duration seconds (once, or repeated when Loop) at RateOverTime
// particles a second plus bursts at cycle times; each particle lives a start lifetime (a constant,
// or drawn between a minimum and a maximum from the system's own seeded random source, so the
// game's random rolls are untouched). The live count therefore rises and falls as simulated.
//
//   auto* fx = Engine::Resources::Load<Engine::GameObject>("FX/Cash");     // prefab with a system
//   auto* system = Engine::Instantiate(fx)->GetComponent<Engine::ParticleSystem>();
//   system->Play();                       // and the systems of its children
//   system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
//   if (!system->IsAlive()) { /* back to the pool */ }
//
// States: Playing (emitting, or a finished non-looping cycle whose particles still live), Paused
// (time stands still), Stopped (emits nothing; particles left die out). A non-looping system stops
// by itself once its cycle has ended and its last particle has died, i.e. after its duration plus
// the lifetime of the last particles. Play resumes a paused system, starts a stopped one from the
// beginning of its cycle, and starts a new cycle of a finished one whose particles still live. With
// PlayOnAwake (default) a system plays each time it is enabled; disabling it (or deactivating its
// object) stops and clears it.
//
// Frames: every enabled system on an active object is simulated once per frame, after the Animators,
// by the game's scaled delta (or the unscaled one with UseUnscaledTime) times SimulationSpeed.
// Child systems are those on the descendants of the system's game object (active ones).
//
// Tests and tools: SetParticleCount sets the live count directly; Advance simulates now.
//
// Fields in files: "duration", "loop", "startDelay", "startLifetime" (a number, or [min, max]),
// "rateOverTime", "bursts" ([{"time": 0, "count": 30}]), "maxParticles", "playOnAwake",
// "simulationSpeed", "useUnscaledTime", "randomSeed".

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Behaviour.h"
#include "Engine/FieldTraits.h"

#include <cstdint>
#include <vector>

namespace Engine
{
namespace AnimationDetail
{
class AnimationModule;
}

enum class ParticleSystemStopBehavior
{
    StopEmittingAndClear,
    StopEmitting,
};

struct ParticleBurst
{
    // Seconds into the cycle.
    float Time = 0.0f;
    int Count = 0;
};

// A constant (Min == Max) or a range to draw from.
struct MinMaxFloat
{
    float Min = 5.0f;
    float Max = 5.0f;
};

class ParticleSystem : public Behaviour
{
public:
    ParticleSystem();
    ~ParticleSystem() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles (emission goes on).
    void Clear(bool withChildren = true);
    // Emits this many particles now (up to the maximum).
    void Emit(int count);

    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsStopped() const;
    bool IsEmitting() const;
    // Whether it has live particles or will emit more (with its children when asked).
    bool IsAlive(bool withChildren = true) const;
    int GetParticleCount() const { return static_cast<int>(m_Deaths.size()); }
    // Tests and tools: exactly this many live particles now (each with a full start lifetime when
    // added; the ones nearest their end go first when removed). Clamped to [0, MaxParticles] with a
    // warning.
    void SetParticleCount(int count);
    // Seconds into the current cycle.
    float GetTime() const { return m_CycleTime; }
    // Simulates this many seconds now (scaled by SimulationSpeed), as a frame would.
    void Advance(float seconds);

    // Main settings. Bad values (negative or non-finite durations and rates) are refused with a
    // warning and leave the setting as it was.
    float GetDuration() const { return m_Duration; }
    void SetDuration(float seconds);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float GetStartDelay() const { return m_StartDelay; }
    void SetStartDelay(float seconds);
    MinMaxFloat GetStartLifetime() const { return m_StartLifetime; }
    // The longest lifetime a particle can get.
    float GetStartLifetimeMax() const { return m_StartLifetime.Max; }
    void SetStartLifetime(float seconds) { SetStartLifetime(seconds, seconds); }
    void SetStartLifetime(float minSeconds, float maxSeconds);
    float GetRateOverTime() const { return m_RateOverTime; }
    void SetRateOverTime(float particlesPerSecond);
    const std::vector<ParticleBurst>& GetBursts() const { return m_Bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts);
    int GetMaxParticles() const { return m_MaxParticles; }
    void SetMaxParticles(int count);
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    float GetSimulationSpeed() const { return m_SimulationSpeed; }
    void SetSimulationSpeed(float speed);
    bool GetUseUnscaledTime() const { return m_UseUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_UseUnscaledTime = unscaled; }
    // Reseeds the system's random source.
    void SetRandomSeed(std::uint32_t seed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationDetail::AnimationModule;
    friend void Animation::RegisterTypes();

    enum class State
    {
        Playing,
        Paused,
        Stopped,
    };

    std::vector<ParticleSystem*> GetChildSystems() const;
    void StepFrame();
    void Simulate(float seconds);
    // Emits what the cycle times [from, to) owe; spanStart is the clock time of `from`.
    void EmitCycleSpan(double from, double to, double spanStart, double stepEnd);
    void Spawn(double emittedAt, double stepEnd);
    float DrawLifetime();
    void ApplySettings();

    // Settings (fields).
    float m_Duration = 5.0f;
    bool m_Loop = true;
    float m_StartDelay = 0.0f;
    MinMaxFloat m_StartLifetime;
    float m_RateOverTime = 10.0f;
    std::vector<ParticleBurst> m_Bursts;
    int m_MaxParticles = 1000;
    bool m_PlayOnAwake = true;
    float m_SimulationSpeed = 1.0f;
    bool m_UseUnscaledTime = false;
    std::uint32_t m_RandomSeed = 0;

    // Run-time state.
    State m_State = State::Stopped;
    bool m_Emitting = false;
    double m_Clock = 0.0;         // simulated seconds since the system was made
    std::vector<double> m_Deaths; // clock time at which each live particle dies
    float m_CycleTime = 0.0f;
    float m_DelayLeft = 0.0f;
    double m_EmitRemainder = 0.0; // fraction of a particle owed by the rate
    std::uint32_t m_RandomState = 0;
    int m_ModuleSlot = -1;
    bool m_SettingsChecked = false;
};

template <> struct FieldTraits<MinMaxFloat>
{
    static bool Read(const FieldValue& value, MinMaxFloat& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(MinMaxFloat&, const ObjectRemap&) {}
};
} // namespace Engine

ENGINE_STRUCT_FIELDS(Engine::ParticleBurst)
