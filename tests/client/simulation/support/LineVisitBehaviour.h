#pragma once

// LineVisitBehaviour: a station behaviour for park tests that takes a customer over on arrival at a
// station (HeadToStation) and walks it through the station's queue the way a plain customer does:
// the shortest line (its approach point first when the line wants it), slot by slot to the head, the
// station's timed service there, one booking, then the hand-back. A full station (or one without
// lines) hands the customer back at once as turned away.
//
// It is written only against the behaviour contract (StationBehaviour's orders, BookService and
// HandBack), so it doubles as the contract's reference use. Register it with RegisterType() and name
// it in a station's m_StationBehaviour.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class Line;

namespace ParkTest
{
class LineVisitBehaviour final : public StationBehaviour
{
public:
    enum class State
    {
        Idle,
        WalkToApproach,
        JoinLine,
        WaitInLine,
        Served,
    };

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;

    State GetState() const { return m_State; }
    Line* GetLine() const;
    // Game time at which the service at the head started and at which it was booked (-1: not yet).
    float GetServiceStart() const { return m_ServiceStart; }
    float GetServiceEnd() const { return m_ServiceEnd; }
    double GetPayout() const { return m_Payout; }
    bool WasTurnedAway() const { return m_TurnedAway; }
    int GetVisits() const { return m_Visits; }

    static void RegisterType();

private:
    void Join(Line* line);

    State m_State = State::Idle;
    Engine::WeakRef<Line> m_Line;
    float m_ServiceStart = -1.0f;
    float m_ServiceEnd = -1.0f;
    double m_Payout = 0.0;
    bool m_TurnedAway = false;
    int m_Visits = 0;
};
} // namespace ParkTest
