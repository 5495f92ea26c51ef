#pragma once

// ArcadeBehaviour: a customer's visit of an arcade, from the moment it heads for the station until it
// has collected its prize. It takes a free machine at once when there is one; otherwise it queues in
// an ordinary line and, at the head, waits (ticking) for the first machine that frees up, which moves
// its line up. It plays for the station's service time (seated, arms raised, dancing or fixed to the
// machine's mount as the machine says), is paid once when it stops, then waits the prize time at a
// prize counter and is handed back. A dance machine lets the customer walk on the "DanceMachine"
// navigation area from then on.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class Arcade;
class Line;

namespace Engine
{
class Transform;
}

class ArcadeBehaviour : public StationBehaviour
{
public:
    enum class ArcadeState : int
    {
        WalkToStation = 0,
        JoinLine = 1,
        WaitForFreeMachine = 2,
        GoToMachine = 3,
        PlayMachine = 4,
        GoToPrizeCounter = 5,
        WaitForPrize = 6,
    };

    static constexpr float PRIZE_COUNTER_STOP_DISTANCE = 0.5f;
    static constexpr float WARP_RADIUS = 1.0f;

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    // The head-of-line callback given to the ordinary line.
    void OnReachedHeadOfLine();
    // Acts only while waiting for a free machine.
    void OnUpdate() override;
    ArcadeState GetArcadeState() const { return m_State; }
    Line* GetMachine() const;
    Line* GetPrizeLine() const;

    // The mask of the "DanceMachine" navigation area (1 shifted by the area's index); the area is
    // defined when the map has none.
    static int NavMeshArea();

    // Registers the component type "ArcadeBehaviour" for prefab files.
    static void RegisterType();

private:
    void StartOnMachine(Line* machine);

    Engine::WeakRef<Arcade> m_Arcade;
    ArcadeState m_State = ArcadeState::WalkToStation;
    Engine::WeakRef<Line> m_PrizeLine;
    Engine::WeakRef<Line> m_Machine;
    Engine::WeakRef<Line> m_StationLine;
    // The customer's parent before it was fixed to a machine's mount, while it is.
    Engine::WeakRef<Engine::Transform> m_ParentMount;
    bool m_Mounted = false;

    static int s_NavMeshArea;
};
