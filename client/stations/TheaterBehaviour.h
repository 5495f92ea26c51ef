#pragma once

// TheaterBehaviour: the visit of a ticket holder to its theater. The customer walks there (up an
// escalator first on maps whose theaters are upstairs), sits in a free seat or queues in the theater's
// line, watches the film and walks out along one of the map's theater exit paths before it gets its
// own control back (Customer::LeaveTheater). The theater drives the visit from outside: it calls the
// seated customers at film end and the head of its line at each cleaning end (Customer::OnStateComplete
// reaches OnStateComplete here). Nothing is booked: the ticket was paid at the booth.
//
// While queued the customer names the theater line, while heading to or sitting in its seat it names
// the seat (Customer::GetLine), so that a customer leaving the park frees its place.
//
//   customer->HandOverToBehaviour("TheaterBehaviour", theater, Station::StationBehaviourType::HeadToStation);
//   behaviour->RepopulateTheater(theater, customer);   // after a load: seated, or queued, at once

#include "stations/StationBehaviour.h"
#include "stations/TicketBooth.h"

#include "Engine/WeakRef.h"

#include <vector>

class Line;
class Theater;
class Waypoint;

class TheaterBehaviour : public StationBehaviour
{
public:
    enum class ETheaterState : int
    {
        WalkToTheater = 0,
        WaitForCleanTheater = 1,
        JoinLine = 2,
        FindSeat = 3,
        WaitForFilmToComplete = 4,
        LeaveTheater = 5,
        WaitingForEscalator = 6,
        MovingToEscalatorStairs = 7,
        MovingUpEscalator = 8,
    };

    // Only while waiting for the escalator's bottom to be free.
    void OnUpdate() override;
    // Starts the visit (the moment is not used). A station that is no theater ends it at once: the
    // customer leaves the theater part of its visit.
    void Init(Station* theater, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    // The line moved up and the customer stands at its head: into a free seat when there is one.
    void OnReachedHeadOfLine();
    // The customer is stuck on its way out: it is put back at the first exit point and walks on; when
    // that point is off the mesh it stays where it is.
    virtual void RetryLeaveTheater();
    // After a load, without walking: seated in a free seat (the film then resumes), else queued in the
    // theater line. False, logged, when the customer could not be put there (it is despawned then).
    virtual bool RepopulateTheater(Station* theater, Customer* customer);

    ETheaterState GetTheaterBehaviourState() const { return m_state; }
    Theater* GetTheater() const;
    Line* GetSeat() const;
    Line* GetTheaterLine() const;
    int GetExitIndex() const { return m_theaterExitIndex; }
    std::size_t GetExitPathLength() const { return m_theaterExitPath.size(); }

    // Registers the component type "TheaterBehaviour" for prefab files.
    static void RegisterType();

protected:
    ETheaterState m_state = ETheaterState::WalkToTheater;

private:
    void WalkToTheaterWaypoint();
    void TakeSeat(Line* seat);
    void Queue();
    void StepOnEscalator(Waypoint* bottom);
    void WalkToExit(std::size_t index);
    // The theater part of the visit is over: the customer goes on (Customer::LeaveTheater).
    void FinishVisit();
    void SetCustomerLine(Line* line);
    static int AreaMask(const char* areaName);

    Engine::WeakRef<Theater> m_theater;
    Engine::WeakRef<Line> m_theaterSeat;
    Engine::WeakRef<Line> m_theaterLine;
    int m_theaterExitIndex = 0;
    std::vector<Engine::WeakRef<Waypoint>> m_theaterExitPath;
    TicketBooth::EscalatorWaypointData m_escalatorWaypointData;
    bool m_waitingForBottom = false;
};
