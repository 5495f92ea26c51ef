#pragma once

// DeluxeTheater: a theater with waiting staff (DeluxeTheaterEmployee). On the first tick of each film
// it lists the occupied seats; its staff draw them one by one (GetOccupiedSeatToServe) and walk to the
// serving position nearest each seat, so every seat occupied when the film starts is served at most
// once per film. The service is a presentation: nothing is booked or paid and the customers' visits do
// not change. Everything else is the theater's.
//
//   Engine::Vector3 at;
//   if (Line* position = theater->GetOccupiedSeatToServe(at)) employee->MoveTo(position->..., ...);

#include "stations/Theater.h"

#include "Engine/Vector3.h"

#include <vector>

class DeluxeTheater : public Theater
{
public:
    void OnUpdate() override;

    // The serving position of a random seat not yet served this film, with its customer's position;
    // null (and a zero position) when none is left, or when the drawn seat is empty by now or has no
    // serving position (that seat is dropped either way).
    Line* GetOccupiedSeatToServe(Engine::Vector3& position);
    // The cleaning-position line nearest the seat (the first of equals); null without any.
    Line* FindServingPositionFromSeat(const Line* seat) const;
    // Lists every seat with someone in it as still to be served.
    void UpdateOccupiedSeatsInTheater();

    int GetSeatsLeftToServe() const { return static_cast<int>(m_seatsToServe.size()); }
    // Seats handed out to the staff during the current (or last) film, in order.
    const std::vector<Engine::WeakRef<Line>>& GetSeatsServedThisFilm() const { return m_seatsServed; }

    // Registers the component type "DeluxeTheater" and its fields for scene and prefab files.
    static void RegisterType();

private:
    std::vector<Engine::WeakRef<Line>> m_seatsToServe;
    std::vector<Engine::WeakRef<Line>> m_seatsServed;
    bool m_servingCustomers = false;
};
