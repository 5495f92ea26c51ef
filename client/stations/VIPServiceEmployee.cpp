/*
 * Runs one attendant as a state machine in two halves: OnUpdate handles what depends on time or on
 * finding a car, and the arrival actions given to Walk handle what happens at the end of a walk. A
 * car is reserved as soon as LookForVehicle finds it, so a successful search has to be followed by
 * the trip to that car. While resting, the attendant holds one placeholder entry in m_Line, which
 * must be popped before m_Line is changed or cleared.
 */
#include "stations/VIPServiceEmployee.h"

#include "boot/GameManager.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "stations/DriveIn.h"
#include "stations/Line.h"
#include "stations/VIPService.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"

#include <limits>

namespace
{
// Counts as not complete while there is no GameManager.
bool BootflowComplete()
{
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->BootflowComplete;
}
} // namespace

void VIPServiceEmployee::Awake()
{
    Person::Awake();
    ShowOneLook(m_Visuals);
    m_HumanModel = GetComponentInChildren<HumanModel>(true);
    CreateCleaningCartDock();
}

void VIPServiceEmployee::OnEnable()
{
    Person::OnEnable();
    // The setup below runs once, and only after the boot flow. Enabling the attendant again must
    // not reset its state in the middle of a trip, so it just takes up its last walk.
    if (!BootflowComplete() || m_Initialized)
    {
        // Only a walk that was ordered is resumed.
        if (m_HasWalk)
            Walk(m_WalkTarget, m_WalkArrival);
        return;
    }
    m_State = VIPState::WaitForVehicles;
    HideRadialTimer();
    m_Initialized = true;
    CreateCleaningCartDock();
}

void VIPServiceEmployee::CreateCleaningCartDock()
{
    const Engine::Transform* parent = GetTransform()->GetParent();
    Engine::Transform* grandparent = parent != nullptr ? parent->GetParent() : nullptr;
    Engine::GameObject* dock = Engine::GameObject::Create("CleaningCartDock");
    Engine::Transform* transform = dock->GetTransform();
    // Hung under the grandparent, not the attendant, so the dock stays put while the attendant
    // walks. The pose is set after the parent because it is a world pose that the parent must not
    // shift.
    transform->SetParent(grandparent, false);
    const Engine::Transform* cart = m_Cart.Get();
    transform->SetPosition(cart != nullptr ? cart->GetPosition() : GetTransform()->GetPosition());
    transform->SetRotation(cart != nullptr ? cart->GetRotation() : GetTransform()->GetRotation());
    m_CleaningCartDock = dock;
}

// Stores the order before MoveTo, so that an arrival action which orders a further walk doesn't
// have its order overwritten by this one. A null arrival gives a walk with an empty callback.
void VIPServiceEmployee::Walk(Engine::Vector3 target, void (VIPServiceEmployee::*arrival)())
{
    m_HasWalk = true;
    m_WalkTarget = target;
    m_WalkArrival = arrival;
    MoveTo(target, arrival != nullptr ? ArrivalCallback([this, arrival] { (this->*arrival)(); }) : ArrivalCallback());
}

void VIPServiceEmployee::RotateArms(float degrees)
{
    if (HumanModel* model = m_HumanModel.Get())
        model->RotateArms(degrees);
}

void VIPServiceEmployee::HideRadialTimer()
{
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
}

void VIPServiceEmployee::HangCart(Engine::Transform* parent)
{
    Engine::Transform* cart = m_Cart.Get();
    if (cart == nullptr || parent == nullptr)
        return;
    cart->SetParent(parent, false);
    // A zero local pose puts the cart exactly at its new parent, be it the mount or the dock.
    cart->SetLocalPosition(Engine::Vector3::Zero());
    cart->SetLocalRotation(Engine::Quaternion::Identity());
}

void VIPServiceEmployee::TakeRestingPlace()
{
    VIPService* service = m_VIPService.Get();
    Line* line = service != nullptr ? service->AddPersonToLine(nullptr, {}) : nullptr;
    // Set before the walk because MatchRotation reads it on arrival. If no line was given it stays
    // null, and OnUpdate tries again at its next call.
    m_Line = line;
    if (line != nullptr)
        Walk(line->GetLinePosition(0), &VIPServiceEmployee::MatchRotation);
}

bool VIPServiceEmployee::LookForVehicle()
{
    VIPService* service = m_VIPService.Get();
    if (service == nullptr)
        return false;
    // Passed in as the preferred drive-in and returned as that of the chosen car. Both results are
    // stored even when the search fails, which leaves drive-in and car null.
    DriveIn* driveIn = m_DriveIn.Get();
    TrafficFlowCustomerVehicle* car = nullptr;
    const bool found = service->GetVehicleToServe(GetTransform()->GetPosition(), driveIn, car);
    m_DriveIn = driveIn;
    m_Vehicle = car;
    return found;
}

void VIPServiceEmployee::WalkToVehicle()
{
    m_State = VIPState::MoveToVehicle;
    if (const TrafficFlowCustomerVehicle* car = m_Vehicle.Get())
    {
        Walk(car->GetVehicleEntrance(), &VIPServiceEmployee::ServeVehicle);
        return;
    }
    // The car is gone before the attendant reached it: the cart goes home.
    WalkHome();
}

void VIPServiceEmployee::WalkHome()
{
    m_State = VIPState::Return;
    const Engine::GameObject* dock = m_CleaningCartDock.Get();
    // Without a dock the target is the attendant's own position, so the return is still ordered
    // with its arrival action.
    Walk(dock != nullptr ? dock->GetTransform()->GetPosition() : GetTransform()->GetPosition(),
         &VIPServiceEmployee::OnReturnedToVIPService);
}

void VIPServiceEmployee::OnUpdate()
{
    Person::OnUpdate();
    VIPService* service = m_VIPService.Get();
    if (service == nullptr)
        return;
    const float delta = Engine::Time::GetDeltaTime();
    switch (m_State)
    {
    case VIPState::WaitForVehicles:
    {
        Line* line = m_Line.Get();
        if (line == nullptr)
        {
            TakeRestingPlace();
        }
        else
        {
            m_MoveTimer -= delta;
            // Tries up to ten random lines for an empty one. If none of them is, the timer stays
            // at or below zero and the next update tries ten more.
            if (m_MoveTimer <= 0.0f)
                for (int attempt = 0; attempt < 10; ++attempt)
                {
                    Line* other = service->GetRandomLine();
                    if (other == nullptr || other->GetNumPeopleInLine() != 0)
                        continue;
                    // Takes the placeholder out of the old line before entering the new one, so
                    // the attendant never blocks two lines.
                    line->PopFrontOfLine();
                    m_Line = other;
                    other->AddCustomerToLine(nullptr, {});
                    // Rules out another move during this walk; MatchRotation draws a new time on
                    // arrival, 3 to 8 s by default.
                    m_MoveTimer = std::numeric_limits<float>::max();
                    Walk(other->GetLinePosition(0), &VIPServiceEmployee::MatchRotation);
                    break;
                }
        }
        // Searched at every update, even while the attendant is still walking to a resting place;
        // the walk to the dock then takes that walk's place.
        if (LookForVehicle())
        {
            if (Line* resting = m_Line.Get())
                resting->PopFrontOfLine();
            m_Line = nullptr;
            m_State = VIPState::GetCart;
            const Engine::GameObject* dock = m_CleaningCartDock.Get();
            Walk(dock != nullptr ? dock->GetTransform()->GetPosition() : GetTransform()->GetPosition(),
                 &VIPServiceEmployee::GrabCart);
        }
        break;
    }
    case VIPState::Return:
        // The cart is still with the attendant on the way home, so a new car is approached
        // directly, without GetCart.
        if (LookForVehicle())
            WalkToVehicle();
        break;
    case VIPState::ServeVehicle:
    {
        // The modifier speeds up or slows down the service: at 2, an action time of 10 s is over
        // after 5 s.
        m_Timer += delta * service->GetDeltaTimeModifier();
        const float actionTime = service->GetActionTime();
        if (WorldRadialFill* ring = m_RadialFill.Get())
        {
            ring->GetGameObject()->SetActive(true);
            if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
                ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
            // Shows the share done, 4 s of 10 s giving 0.4. An action time of zero shows a full
            // ring instead of dividing by it.
            ring->SetFill(actionTime > 0.0f ? m_Timer / actionTime : 1.0f);
            ring->SetFast(service->HasManagerAssigned());
        }
        if (m_Timer < actionTime)
            break;
        HideRadialTimer();
        // The service is booked even if the car has vanished meanwhile; only the money display
        // needs the car and a positive amount.
        const double amount = service->OnActionTimerComplete(nullptr, false);
        if (TrafficFlowCustomerVehicle* car = m_Vehicle.Get(); car != nullptr && amount > 0.0)
            car->ShowMoney(amount);
        // Only the car is forgotten. m_DriveIn stays, so the search on the way home prefers the
        // same drive-in.
        m_Vehicle = nullptr;
        WalkHome();
        break;
    }
    // Nothing to do per update: these two states end through the arrival actions GrabCart and
    // ServeVehicle.
    case VIPState::GetCart:
    case VIPState::MoveToVehicle:
        break;
    }
}

void VIPServiceEmployee::GrabCart()
{
    // The cart is hung on the mount before the next walk is ordered, so it travels along.
    HangCart(m_CartMount.Get());
    RotateArms(m_CartArmRotation);
    WalkToVehicle();
}

void VIPServiceEmployee::ServeVehicle()
{
    m_State = VIPState::ServeVehicle;
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(true);
    // Starts each car from zero, as the timer still holds the full time of the previous one.
    m_Timer = 0.0f;
}

void VIPServiceEmployee::OnReturnedToVIPService()
{
    RotateArms(0.0f);
    m_State = VIPState::WaitForVehicles;
    // The cart goes back to the dock before the attendant sets off for a line, or it would be
    // taken along.
    if (Engine::GameObject* dock = m_CleaningCartDock.Get())
        HangCart(dock->GetTransform());
    TakeRestingPlace();
}

void VIPServiceEmployee::MatchRotation()
{
    if (const Line* line = m_Line.Get())
    {
        GetTransform()->SetRotation(line->GetTransform()->GetRotation());
        RotateArms(line->GetArmRotation());
    }
    // Drawn on every arrival, even if the line is gone, since it replaces the maximum set when
    // changing lines.
    m_MoveTimer = Engine::Random::Range(m_MinMoveTime, m_MaxMoveTime);
}

TrafficFlowCustomerVehicle* VIPServiceEmployee::GetVehicle() const
{
    return m_Vehicle.Get();
}

DriveIn* VIPServiceEmployee::GetDriveIn() const
{
    return m_DriveIn.Get();
}

Line* VIPServiceEmployee::GetRestingLine() const
{
    return m_Line.Get();
}

Engine::GameObject* VIPServiceEmployee::GetCartDock() const
{
    return m_CleaningCartDock.Get();
}

void VIPServiceEmployee::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<VIPServiceEmployee>("VIPServiceEmployee");
    Person::RegisterFields<VIPServiceEmployee>(builder);
    // Only the scene-set members are registered here; state, timers and the current walk are left
    // out.
    builder.Field("m_Visuals", &VIPServiceEmployee::m_Visuals)
        .Field("m_VIPService", &VIPServiceEmployee::m_VIPService)
        .Field("m_Cart", &VIPServiceEmployee::m_Cart)
        .Field("m_CartMount", &VIPServiceEmployee::m_CartMount)
        .Field("m_CartArmRotation", &VIPServiceEmployee::m_CartArmRotation)
        .Field("m_MinMoveTime", &VIPServiceEmployee::m_MinMoveTime)
        .Field("m_MaxMoveTime", &VIPServiceEmployee::m_MaxMoveTime);
}
