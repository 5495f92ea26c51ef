#pragma once

// AlienSpaBehaviour: a customer's visit of an alien spa, from the head of its line until it has got
// up from its table. With a free table it leaves the line and walks there, otherwise it waits at the
// head until a leaving customer wakes it. On the table it lies for the service time (sped up by a
// manager) while the table's masseuse works from one second after arrival until 80 % of the nominal
// service time (plain time); it gets up, and 0.3 s later the table frees, the waiting customers are
// woken, and it is booked and handed back. A masseuse still at work when its customer leaves stops.

#include "stations/StationBehaviour.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>

class AlienSpa;

class AlienSpaBehaviour : public StationBehaviour
{
public:
    enum class EAlienSpaState : int
    {
        MoveToTable = 0,
        SensualTime = 1,
        WaitForTable = 2,
    };

    static constexpr float MASSEUSE_START_DELAY = 1.0f;
    static constexpr float MASSEUSE_SHARE = 0.8f;
    static constexpr float TIMER_OFFSET = 1.0f;

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void TryGetTableWaypoint();
    void OnStateComplete() override;
    // Counts the masseuse's time down.
    void OnUpdate() override;

    EAlienSpaState GetState() const { return m_state; }
    int GetTableIndex() const { return m_spaTable; }

    // Registers the component type "AlienSpaBehaviour" and its fields for prefab files.
    static void RegisterType();

    // Pause between getting up and leaving.
    float animationTransistionDuration = 0.3f;

private:
    Engine::Coroutine EnableMasseuseAnimation(std::uint32_t visit);
    Engine::Coroutine LeaveSpaTable(std::uint32_t visit);
    void StopMasseuse();

    Engine::WeakRef<AlienSpa> m_aleinSpa;
    EAlienSpaState m_state = EAlienSpaState::WaitForTable;
    int m_spaTable = -1;
    float massageAnimEndTimer = 0.0f;
    bool m_MasseuseAtWork = false;
};
