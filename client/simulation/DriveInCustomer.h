#pragma once

// DriveInCustomer: the customer of maps with drive-ins. Its group stays with its car: it skips the
// building entrance and the ticket booth (the car bought the tickets), visits the map's stations in a
// shuffled order, walks back to its car and despawns there (the drive-in counts it as back in the
// car). A full station sends it straight back to its car; neither that nor a failed service counts as
// turned away. One that stands still for more than 120 s with nothing to do (no action timer, no line,
// no behaviour in control) despawns by itself.

#include "simulation/Customer.h"

#include "Engine/Vector3.h"

class DriveInCustomer : public Customer
{
public:
    // Seconds of stillness after which an idle customer despawns.
    static constexpr float STUCK_TIME = 120.0f;

    void OnUpdate() override;
    void Init(CustomerType customerType, TrafficFlowVehicle* vehicle, Teleporter* teleporter) override;
    void OnStateComplete() override;
    void GetNextStation(bool ignorePoster) override;
    void StationAtCapacity() override;

    float GetStuckTimer() const { return m_StuckTimer; }

    // Registers the component type "DriveInCustomer" and its fields for prefab files.
    static void RegisterType();

private:
    void WalkToCar();

    float m_StuckTimer = 0.0f;
    Engine::Vector3 m_PreviousPos;
};
