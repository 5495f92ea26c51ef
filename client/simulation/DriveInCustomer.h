#pragma once

// DriveInCustomer: the customer of maps with drive-ins. A customer whose car holds drive-in tickets
// (or one placed by the drive-in repopulation) stays with its car: it skips the building entrance and the ticket booth (the car bought the tickets), visits the map's stations in a
// shuffled order, walks back to its car and despawns there (the drive-in counts it as back in the
// car). A full station sends it straight back to its car; neither that nor a failed service counts as
// turned away. One that stands still for more than 120 s with nothing to do (no action timer, no line,
// no behaviour in control) despawns by itself. One whose car is not at a drive-in (parking lot,
// underground, bus, teleporter) is a plain Customer in every step, so one pool serves both.

#include "simulation/Customer.h"

#include "Engine/Vector3.h"

class DriveInCustomer : public Customer
{
public:
    // Seconds of stillness after which an idle customer despawns.
    static constexpr float STUCK_TIME = 120.0f;

    void OnUpdate() override;
    void Init(CustomerType customerType, TrafficFlowVehicle* vehicle, Teleporter* teleporter) override;
    void InitRepopulate(CustomerType customerType, TrafficFlowCustomerVehicle* customerVehicle,
                        Teleporter* teleporter, bool isParkedUnderground) override;
    bool RepopulateDriveIn() override;
    void OnStateComplete() override;
    void GetNextStation(bool ignorePoster) override;
    void StationAtCapacity() override;

    float GetStuckTimer() const { return m_StuckTimer; }
    // True while this visit is a drive-in visit (its car holds drive-in tickets).
    bool IsAtDriveIn() const { return m_AtDriveIn; }

    // Registers the component type "DriveInCustomer" and its fields for prefab files.
    static void RegisterType();

private:
    void WalkToCar();

    // A customer never started (taken from its pool by hand) keeps the drive-in ways.
    bool m_AtDriveIn = true;
    float m_StuckTimer = 0.0f;
    Engine::Vector3 m_PreviousPos;
};
