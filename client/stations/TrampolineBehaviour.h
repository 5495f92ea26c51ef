#pragma once

// TrampolineBehaviour: a customer's visit of a trampoline room, from the head of its line until it
// has got off its trampoline. It reserves a free trampoline first (waiting, ticking, at the head of
// its line until one frees), is served at the counter for the counter time while still at the head,
// leaves the line, jumps for the jump time with the animation of the trampoline's level, and gets off:
// one second after the jump time "TrampolineEnter" clears and the get-off animation's completion
// event (through the model's CustomerAnimEvents) ends the visit with its booking. Should that event
// never come, the visit ends GET_OFF_TIMEOUT seconds later all the same. Each bounce event of the jump
// animation plays the trampoline's sound.

#include "stations/StationBehaviour.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>

class CustomerAnimEvents;
class Trampoline;
class TrampolineWaypoint;

class TrampolineBehaviour : public StationBehaviour
{
public:
    enum class ETrampolineState : int
    {
        AtCounter = 0,
        MovingToTrampoline = 1,
        Jumping = 2,
        GettingOffTrampoline = 3,
        WaitingForTrampoline = 4,
    };

    static constexpr float END_JUMP_DELAY = 1.0f;
    static constexpr float GET_OFF_TIMEOUT = 3.0f;

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    // Acts only while waiting for a free trampoline.
    void OnUpdate() override;
    void OnStateComplete() override;
    // A bounce of the jump animation: the trampoline's sound (failures are ignored).
    void PlayBounceSound();

    ETrampolineState GetState() const { return m_state; }
    TrampolineWaypoint* GetTrampoline() const;
    int GetBounceSoundCount() const { return m_BounceSounds; }

    // Registers the component type "TrampolineBehaviour" for prefab files.
    static void RegisterType();

private:
    void Reserve(TrampolineWaypoint* trampoline);
    void GetOff();
    Engine::Coroutine EndJumpAnim(std::uint32_t visit);

    Engine::WeakRef<Trampoline> m_trampoline;
    ETrampolineState m_state = ETrampolineState::AtCounter;
    Engine::WeakRef<TrampolineWaypoint> m_trampolineWaypoint;
    Engine::WeakRef<CustomerAnimEvents> m_animEvent;
    int m_BounceSounds = 0;
};
