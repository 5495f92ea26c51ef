#pragma once

// Bartender: the bar's staff member. Each tick it looks for a customer waiting to be served (those
// standing at the counter first, in line order, then those on the stools, in stool order), starts that
// customer's bar stage (BarBehaviour::ServeCustomer), walks to the serving spot nearest the customer
// and stays for the rest of the stage. With nobody waiting it idles at a free prop spot for 2 to 4 s
// and draws again; a customer who starts waiting interrupts the walk or the idling at once.
//
// The bar hands it its counter line and its stool list (the bar's own list object, so later rebuilds
// reach the bartender); UpdateWaypoints picks up the bar's waypoints after every level change.

#include "stations/Employee.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class BarLine;
class BarWaypoint;
class Customer;
class Line;
class Station;

class Bartender final : public Employee
{
public:
    enum class EBartenderState : int
    {
        WaitingToServe = 0,
        MoveToBar = 1,
        MoveToProp = 2,
        ServingAtBar = 3,
        WaitAtProp = 4,
    };

    void UpdateWaypoints(Station* station) override;
    void OnUpdate() override;
    void SetLine(BarLine* line);
    // The bar's stool list; it must outlive the bartender (the bar owns both).
    void SetBarCounterSeats(const std::vector<Line*>* seats) { m_barCounterSeats = seats; }
    // The arrival callback of its walks.
    void OnStateComplete();

    EBartenderState GetState() const { return m_state; }
    BarWaypoint* GetPropWaypoint() const;
    Engine::Vector3 GetServingPosition() const { return m_currentWaypointPos; }

    // Registers the component type "Bartender" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    Customer* ChooseCustomer();
    bool AnyoneWaiting() const;
    void ReleaseProp();
    void Serve(Customer* customer);
    void GoToProp();

    EBartenderState m_state = EBartenderState::WaitingToServe;
    Engine::WeakRef<Customer> m_customer;
    Engine::WeakRef<BarLine> m_line;
    std::vector<Engine::WeakRef<BarWaypoint>> m_waypoints;
    const std::vector<Line*>* m_barCounterSeats = nullptr;
    Engine::Vector3 m_currentWaypointPos;
    Engine::WeakRef<BarWaypoint> m_propWaypoint;
    float m_timer = 0.0f;
    bool m_isInitalized = false;
};
