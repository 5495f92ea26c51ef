#pragma once

// TheaterBehaviour: the behaviour that seats a ticket holder in its theater, lets it watch the film and
// walks it out. Here: its states and the help a stuck customer asks for; the visit itself arrives
// with the movie stations.

#include "stations/StationBehaviour.h"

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

    ETheaterState GetTheaterBehaviourState() const { return m_State; }
    // The customer's way out is off the mesh: it is sent out again.
    virtual void RetryLeaveTheater() {}

protected:
    ETheaterState m_State = ETheaterState::WalkToTheater;
};
