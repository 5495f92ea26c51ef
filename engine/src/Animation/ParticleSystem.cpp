/*
 * Simulates how many particles are alive, not where they are: a live particle is one entry in
 * m_Deaths, the clock time at which it dies. StepFrame and Advance scale their time by the
 * simulation speed and meet in Simulate, which waits out the start delay, emits span by span
 * through the cycle, moves m_Clock and drops expired entries. m_State and m_Emitting are separate,
 * so a system whose cycle has ended stays Playing until its last particle dies. Enabling registers
 * the system with the animation module and checks the settings before anything plays.
 */
#include "Engine/Animation/ParticleSystem.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

#include "AnimationModule.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Cycles simulated one by one in a single step; a step longer than this many cycles only ages the
// particles through the rest.
constexpr int kMaxCyclesPerStep = 64;
// Particles drawn one by one in a single span at most (beyond the maximum count they are dropped).
constexpr double kMaxEmissionsPerSpan = 1.0e6;

bool IsDuration(float seconds)
{
    // NaN and infinity fail as well as negative numbers; zero passes. Rates and speeds are checked
    // with this too.
    return std::isfinite(seconds) && seconds >= 0.0f;
}
} // namespace

ParticleSystem::ParticleSystem()
{
    SetRandomSeed(0);
}

ParticleSystem::~ParticleSystem()
{
    // A slot of 0 or more marks a system that is still registered; the module must not keep a
    // pointer to it after this.
    if (m_ModuleSlot >= 0)
    {
        if (auto* module = RuntimeModule::Find<AnimationDetail::AnimationModule>())
        {
            module->RemoveParticleSystem(*this);
        }
    }
}

void ParticleSystem::ApplySettings()
{
    // Values read from files are checked once, when the system is first enabled.
    const std::string where = "ParticleSystem on '" + GetName() + "': ";
    // Zero is refused here, unlike for the other settings: a cycle without length would never use
    // up any of the step's time in Simulate.
    if (!(std::isfinite(m_Duration) && m_Duration > 0.0f))
    {
        Debug::LogWarning(where + "duration " + std::to_string(m_Duration) + " refused; 5 s is used");
        m_Duration = 5.0f;
    }
    if (!IsDuration(m_StartDelay))
    {
        Debug::LogWarning(where + "start delay " + std::to_string(m_StartDelay) + " refused; 0 is used");
        m_StartDelay = 0.0f;
    }
    if (!IsDuration(m_StartLifetime.Min) || !IsDuration(m_StartLifetime.Max) ||
        m_StartLifetime.Min > m_StartLifetime.Max)
    {
        Debug::LogWarning(where + "start lifetime refused; 5 s is used");
        m_StartLifetime = {};
    }
    if (!IsDuration(m_RateOverTime))
    {
        Debug::LogWarning(where + "rate " + std::to_string(m_RateOverTime) + " refused; 0 is used");
        m_RateOverTime = 0.0f;
    }
    if (m_MaxParticles < 0)
    {
        Debug::LogWarning(where + "maximum " + std::to_string(m_MaxParticles) + " refused; 1000 is used");
        m_MaxParticles = 1000;
    }
    if (!IsDuration(m_SimulationSpeed))
    {
        Debug::LogWarning(where + "simulation speed refused; 1 is used");
        m_SimulationSpeed = 1.0f;
    }
    // Passing the stored values through their own setters checks and sorts the bursts, and
    // restarts the random sequence from the stored seed.
    SetBursts(std::move(m_Bursts));
    SetRandomSeed(m_RandomSeed);
}

void ParticleSystem::Play(bool withChildren)
{
    // Resuming keeps the cycle time, the remaining delay and the emission remainder. A system
    // paused after its cycle ended resumes without emitting and just lets its particles run out.
    if (m_State == State::Paused)
    {
        m_State = State::Playing;
    }
    else if (m_State == State::Stopped || !m_Emitting)
    {
        m_State = State::Playing;
        m_Emitting = true;
        m_CycleTime = 0.0f;
        m_DelayLeft = m_StartDelay;
        m_EmitRemainder = 0.0;
    }
    if (withChildren)
    {
        for (ParticleSystem* child : GetChildSystems())
        {
            // Passing false keeps the call from spreading again from the child, as this loop
            // already covers the systems found.
            child->Play(false);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    // Without the clearing behaviour, living particles keep aging, because Simulate holds back
    // only a paused system. Stopping a paused system therefore sets its particles aging again.
    m_State = State::Stopped;
    m_Emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
    {
        m_Deaths.clear();
    }
    if (withChildren)
    {
        for (ParticleSystem* child : GetChildSystems())
        {
            child->Stop(false, behavior);
        }
    }
}

void ParticleSystem::Pause(bool withChildren)
{
    if (m_State == State::Playing)
    {
        m_State = State::Paused;
    }
    if (withChildren)
    {
        for (ParticleSystem* child : GetChildSystems())
        {
            child->Pause(false);
        }
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    m_Deaths.clear();
    if (withChildren)
    {
        for (ParticleSystem* child : GetChildSystems())
        {
            child->Clear(false);
        }
    }
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Works in any state, even stopped or paused. With the step ending at the current clock, a
        // particle of zero lifetime is not added.
        Spawn(m_Clock, m_Clock);
    }
}

bool ParticleSystem::IsPlaying() const
{
    return m_State == State::Playing;
}

bool ParticleSystem::IsPaused() const
{
    return m_State == State::Paused;
}

bool ParticleSystem::IsStopped() const
{
    return m_State == State::Stopped;
}

bool ParticleSystem::IsEmitting() const
{
    return m_State == State::Playing && m_Emitting;
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    // A paused system that has not finished emitting counts as alive even without particles,
    // whereas IsEmitting reports false for it.
    if ((m_Emitting && m_State != State::Stopped) || !m_Deaths.empty())
    {
        return true;
    }
    if (withChildren)
    {
        for (ParticleSystem* child : GetChildSystems())
        {
            if (child->IsAlive(false))
            {
                return true;
            }
        }
    }
    return false;
}

void ParticleSystem::SetParticleCount(int count)
{
    if (count < 0 || count > m_MaxParticles)
    {
        const int clamped = std::clamp(count, 0, m_MaxParticles);
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': particle count " + std::to_string(count) +
                          " clamped to " + std::to_string(clamped));
        count = clamped;
    }
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted < m_Deaths.size())
    {
        // Sorting puts the earliest deaths first, so the particles closest to their end are
        // dropped. With deaths at 3, 1 and 2 and two wanted, 1 goes and 2 and 3 stay.
        std::sort(m_Deaths.begin(), m_Deaths.end());
        m_Deaths.erase(m_Deaths.begin(),
                       m_Deaths.begin() + static_cast<std::ptrdiff_t>(m_Deaths.size() - wanted));
    }
    while (m_Deaths.size() < wanted)
    {
        // Added particles get the longest lifetime and draw nothing from the random sequence.
        m_Deaths.push_back(m_Clock + m_StartLifetime.Max);
    }
}

void ParticleSystem::Advance(float seconds)
{
    if (!IsDuration(seconds))
    {
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': cannot advance by " +
                          std::to_string(seconds) + " s");
        return;
    }
    Simulate(seconds * m_SimulationSpeed);
}

void ParticleSystem::StepFrame()
{
    Simulate((m_UseUnscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime()) * m_SimulationSpeed);
}

void ParticleSystem::Simulate(float seconds)
{
    // Written as a negated comparison so that NaN returns here too. A simulation speed of 0 also
    // ends here, which freezes aging as well as emission.
    if (m_State == State::Paused || !(seconds > 0.0f))
    {
        return;
    }
    const double stepStart = m_Clock;
    const double stepEnd = m_Clock + seconds;
    if (m_State == State::Playing && m_Emitting)
    {
        double now = stepStart;
        double remaining = seconds;
        // The delay uses up the front of the step, and what is left goes to emission. With 0.3 s
        // of delay left and a 0.5 s step, emission starts 0.3 s into the step and covers 0.2 s.
        if (m_DelayLeft > 0.0f)
        {
            const double waited = std::min<double>(remaining, m_DelayLeft);
            m_DelayLeft = static_cast<float>(m_DelayLeft - waited);
            remaining -= waited;
            now += waited;
        }
        // Cuts the step at cycle ends. With a looping duration of 2 s, a cycle time of 1.5 s and a
        // step of 1.2 s, the first span covers 1.5 to 2, the cycle wraps to 0, and the second
        // covers 0 to 0.7.
        for (int cycles = 0; remaining > 0.0 && m_Emitting; ++cycles)
        {
            if (cycles == kMaxCyclesPerStep)
            {
                // Too many cycles for one step: the particles they would make are dead by its end
                // unless they live longer than the remaining time, which is not worth the work here.
                m_CycleTime =
                    static_cast<float>(std::fmod(m_CycleTime + remaining, static_cast<double>(m_Duration)));
                break;
            }
            const double span = std::min<double>(remaining, static_cast<double>(m_Duration) - m_CycleTime);
            EmitCycleSpan(m_CycleTime, m_CycleTime + span, now, stepEnd);
            remaining -= span;
            now += span;
            m_CycleTime = static_cast<float>(m_CycleTime + span);
            if (m_CycleTime >= m_Duration)
            {
                if (m_Loop)
                {
                    m_CycleTime = 0.0f;
                }
                else
                {
                    // A system that doesn't loop is finished emitting but remains Playing; the
                    // check at the end of this method stops it once no particles are left.
                    m_CycleTime = m_Duration;
                    m_Emitting = false;
                }
            }
        }
    }
    // The clock moves even when nothing is emitted, so that particles left over from an earlier
    // emission still expire.
    m_Clock = stepEnd;
    const double clock = m_Clock;
    m_Deaths.erase(
        std::remove_if(m_Deaths.begin(), m_Deaths.end(), [clock](double death) { return death <= clock; }),
        m_Deaths.end());
    if (m_State == State::Playing && !m_Emitting && m_Deaths.empty())
    {
        m_State = State::Stopped;
    }
}

void ParticleSystem::EmitCycleSpan(double from, double to, double spanStart, double stepEnd)
{
    // The clock time of cycle time t within this span is spanStart + (t - from).
    const bool lastSpanOfOnce = !m_Loop && to >= m_Duration;
    for (const ParticleBurst& burst : m_Bursts)
    {
        // The span includes its start but not its end, which belongs to the next span. The last
        // span of a system that doesn't loop has no next one, so it includes a burst placed
        // exactly at the duration.
        const bool inside = burst.Time >= from && (burst.Time < to || (lastSpanOfOnce && burst.Time <= to));
        if (inside)
        {
            for (int i = 0; i < burst.Count; ++i)
            {
                Spawn(spanStart + (burst.Time - from), stepEnd);
            }
        }
    }
    if (m_RateOverTime > 0.0f)
    {
        const double rate = m_RateOverTime;
        // Fractions of a particle carry over between spans, so the rate holds whatever the step
        // length. With a rate of 10, a remainder of 0.4 and a span of 0.25 s, 2.9 are owed: two
        // are emitted, 0.06 s and 0.16 s into the span, and 0.9 is carried on.
        const double owed = m_EmitRemainder + rate * (to - from);
        const double whole = std::min(std::floor(owed), kMaxEmissionsPerSpan);
        for (double k = 1.0; k <= whole; k += 1.0)
        {
            Spawn(spanStart + (k - m_EmitRemainder) / rate, stepEnd);
        }
        // Only the fraction is carried, so whole particles above the cap are dropped rather than
        // made up for later.
        m_EmitRemainder = owed - std::floor(owed);
    }
}

void ParticleSystem::Spawn(double emittedAt, double stepEnd)
{
    // Checked before the lifetime is drawn, so a full system does not move its random sequence on.
    if (m_Deaths.size() >= static_cast<std::size_t>(m_MaxParticles))
    {
        return;
    }
    // A particle that dies before the step ends never shows, and takes no place.
    const double death = emittedAt + DrawLifetime();
    if (death > stepEnd)
    {
        m_Deaths.push_back(death);
    }
}

float ParticleSystem::DrawLifetime()
{
    // A fixed lifetime takes nothing from the random sequence.
    if (m_StartLifetime.Min >= m_StartLifetime.Max)
    {
        return m_StartLifetime.Max;
    }
    // xorshift32: the system's own sequence, so that emission never moves the game's random rolls.
    m_RandomState ^= m_RandomState << 13;
    m_RandomState ^= m_RandomState >> 17;
    m_RandomState ^= m_RandomState << 5;
    // The upper 24 bits fit a float exactly, which gives a fraction from 0 up to but not including
    // 1. With a range of 2 to 4 s, a fraction of 0.25 gives 2.5 s.
    const float unit = static_cast<float>(m_RandomState >> 8) / static_cast<float>(1u << 24);
    return m_StartLifetime.Min + (m_StartLifetime.Max - m_StartLifetime.Min) * unit;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed)
{
    m_RandomSeed = seed;
    // A state of 0 would stay 0 under xorshift, so seed 0 gets a fixed nonzero state. m_RandomSeed
    // still keeps the 0 that was asked for.
    m_RandomState = seed != 0 ? seed : 0x9E3779B9u;
}

void ParticleSystem::SetDuration(float seconds)
{
    if (!(std::isfinite(seconds) && seconds > 0.0f))
    {
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': duration " + std::to_string(seconds) +
                          " refused");
        return;
    }
    m_Duration = seconds;
    // Keeps the cycle time within the new duration, as Simulate subtracts it from the duration to
    // get the span left. After a cut from 5 s to 3 s at cycle time 4, a looping system wraps on
    // its next step.
    m_CycleTime = std::min(m_CycleTime, m_Duration);
}

void ParticleSystem::SetStartDelay(float seconds)
{
    if (!IsDuration(seconds))
    {
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': start delay " + std::to_string(seconds) +
                          " refused");
        return;
    }
    m_StartDelay = seconds;
}

void ParticleSystem::SetStartLifetime(float minSeconds, float maxSeconds)
{
    if (!IsDuration(minSeconds) || !IsDuration(maxSeconds) || minSeconds > maxSeconds)
    {
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': start lifetime [" +
                          std::to_string(minSeconds) + ", " + std::to_string(maxSeconds) + "] refused");
        return;
    }
    m_StartLifetime = {minSeconds, maxSeconds};
}

void ParticleSystem::SetRateOverTime(float particlesPerSecond)
{
    if (!IsDuration(particlesPerSecond))
    {
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': rate " +
                          std::to_string(particlesPerSecond) + " refused");
        return;
    }
    m_RateOverTime = particlesPerSecond;
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts)
{
    for (ParticleBurst& burst : bursts)
    {
        if (!IsDuration(burst.Time) || burst.Count < 0)
        {
            Debug::LogWarning("ParticleSystem on '" + GetName() + "': burst of " +
                              std::to_string(burst.Count) + " at " + std::to_string(burst.Time) +
                              " s refused");
            // A refused burst stays in the list but emits nothing, so the number of bursts does
            // not change.
            burst.Count = 0;
            burst.Time = 0.0f;
        }
    }
    // Bursts are emitted in list order, so when the maximum is near, earlier ones take the free
    // places first; equal times keep the order given.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.Time < b.Time; });
    m_Bursts = std::move(bursts);
}

void ParticleSystem::SetMaxParticles(int count)
{
    if (count < 0)
    {
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': maximum " + std::to_string(count) +
                          " refused");
        return;
    }
    // Set before the trim, so that SetParticleCount checks against the new maximum and doesn't
    // warn.
    m_MaxParticles = count;
    if (m_Deaths.size() > static_cast<std::size_t>(count))
    {
        SetParticleCount(count);
    }
}

void ParticleSystem::SetSimulationSpeed(float speed)
{
    if (!IsDuration(speed))
    {
        Debug::LogWarning("ParticleSystem on '" + GetName() + "': simulation speed " + std::to_string(speed) +
                          " refused");
        return;
    }
    m_SimulationSpeed = speed;
}

std::vector<ParticleSystem*> ParticleSystem::GetChildSystems() const
{
    std::vector<ParticleSystem*> children;
    const GameObject* owner = GetGameObject();
    if (owner == nullptr)
    {
        return children;
    }
    for (ParticleSystem* system : owner->GetComponentsInChildren<ParticleSystem>(false))
    {
        // Systems on the same game object are left out, this one included, so withChildren does
        // not reach siblings there.
        if (system != this && system->GetGameObject() != owner)
        {
            children.push_back(system);
        }
    }
    return children;
}

void ParticleSystem::OnEnable()
{
    if (!m_SettingsChecked)
    {
        m_SettingsChecked = true;
        // Must run before Play, which copies the start delay into the running state.
        ApplySettings();
    }
    RuntimeModule::Get<AnimationDetail::AnimationModule>().AddParticleSystem(*this);
    if (m_PlayOnAwake)
    {
        Play(false);
    }
}

void ParticleSystem::OnDisable()
{
    if (auto* module = RuntimeModule::Find<AnimationDetail::AnimationModule>())
    {
        module->RemoveParticleSystem(*this);
    }
    // Leaves the system Stopped and empty, so enabling it again with m_PlayOnAwake set starts a
    // new cycle instead of resuming.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnDestroy()
{
    if (auto* module = RuntimeModule::Find<AnimationDetail::AnimationModule>())
    {
        module->RemoveParticleSystem(*this);
    }
}

bool FieldTraits<MinMaxFloat>::Read(const FieldValue& value, MinMaxFloat& out, FieldReadContext&,
                                    std::string& error)
{
    if (value.IsNumber())
    {
        // A single number makes both ends equal, which DrawLifetime treats as a fixed lifetime.
        out.Min = out.Max = static_cast<float>(value.AsDouble());
        return true;
    }
    if (value.GetKind() == FieldValue::Kind::Array && value.AsArray().size() == 2 &&
        value.AsArray()[0].IsNumber() && value.AsArray()[1].IsNumber())
    {
        // The order of the two is not checked here; for the start lifetime, ApplySettings does
        // that when the system is first enabled.
        out.Min = static_cast<float>(value.AsArray()[0].AsDouble());
        out.Max = static_cast<float>(value.AsArray()[1].AsDouble());
        return true;
    }
    error = "expected a number or [min, max]";
    return false;
}
} // namespace Engine
