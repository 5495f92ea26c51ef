#pragma once

// VIPServiceEmployee: an attendant of the VIP service station. It rests at one of the station's lines
// (moving to another free one every 3 to 8 s), and when the station hands it a car to serve it fetches
// its cart from the dock, pushes it to the car's door 0, serves the car for the station's action time
// (at the station's delta-time modifier, with a radial timer), books the service, and pushes the cart
// home; a car found on the way home is served at once.
//
//   WaitForVehicles -> GetCart -> MoveToVehicle -> ServeVehicle -> Return -> WaitForVehicles
//                                       ^------------------------------'  (another car on the way)

#include "simulation/Person.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <vector>

class DriveIn;
class HumanModel;
class Line;
class TrafficFlowCustomerVehicle;
class VIPService;

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class VIPServiceEmployee final : public Person
{
public:
    enum class VIPState : std::int32_t
    {
        WaitForVehicles = 0,
        GetCart = 1,
        MoveToVehicle = 2,
        ServeVehicle = 3,
        Return = 4,
    };

    void OnUpdate() override;

    // Arrival actions of its walks.
    virtual void GrabCart();
    void ServeVehicle();
    void OnReturnedToVIPService();
    void MatchRotation();
    // A new empty object "CleaningCartDock" under the attendant's grandparent at the cart's pose.
    void CreateCleaningCartDock();

    VIPState GetState() const { return m_State; }
    TrafficFlowCustomerVehicle* GetVehicle() const;
    DriveIn* GetDriveIn() const;
    Line* GetRestingLine() const;
    Engine::GameObject* GetCartDock() const;
    float GetTimer() const { return m_Timer; }

    // Registers the component type "VIPServiceEmployee" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Visuals;
    Engine::WeakRef<VIPService> m_VIPService;
    Engine::WeakRef<Engine::Transform> m_Cart;
    Engine::WeakRef<Engine::Transform> m_CartMount;
    float m_CartArmRotation = -60.0f;
    float m_MinMoveTime = 3.0f;
    float m_MaxMoveTime = 8.0f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Walk(Engine::Vector3 target, void (VIPServiceEmployee::*arrival)());
    void TakeRestingPlace();
    bool LookForVehicle();
    void WalkToVehicle();
    void WalkHome();
    void HangCart(Engine::Transform* parent);
    void RotateArms(float degrees);
    void HideRadialTimer();

    Engine::WeakRef<DriveIn> m_DriveIn;
    Engine::WeakRef<TrafficFlowCustomerVehicle> m_Vehicle;
    VIPState m_State = VIPState::WaitForVehicles;
    Engine::WeakRef<Engine::GameObject> m_CleaningCartDock;
    bool m_Initialized = false;
    Engine::WeakRef<HumanModel> m_HumanModel;
    float m_MoveTimer = 3.0f;
    float m_Timer = 0.0f;
    Engine::WeakRef<Line> m_Line;
    // The last walk ordered and its arrival action, resumed when the attendant is enabled again.
    bool m_HasWalk = false;
    Engine::Vector3 m_WalkTarget;
    void (VIPServiceEmployee::*m_WalkArrival)() = nullptr;
};
