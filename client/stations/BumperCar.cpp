/*
 * Moves a car through its arena by steering towards random targets, interrupted by short bumps
 * after a collision. m_updateMovement selects the mode: OnCollision switches it off and picks a
 * direction, DoBump slides the car and switches it back on. The car moves only while the station
 * is active, and each such update ends by clamping it into the arena.
 */
#include "stations/BumperCar.h"

#include "core/Updater.h"
#include "stations/BumperCarsStation.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>

void BumperCar::Start()
{
    if (const BumperCarsStation* station = m_bumperCarStation.Get())
    {
        m_areaBounds = station->GetBounds();
        m_centerOfBounds = station->GetCenter();
    }
    // Needs the bounds read above, since the first target is drawn inside them.
    OnReachedTarget();
    Updater::Instance()->RegisterForUpdate(this);
}

void BumperCar::AddObstacle(Engine::GameObject* object)
{
    if (object != nullptr)
        m_obstacles.emplace_back(object);
}

// m_areaBounds.y is the extent along z, not a height. With the centre's x at 2 and a width of 10,
// the target's x falls between -3 and 7; the car keeps its own height.
void BumperCar::OnReachedTarget()
{
    const float halfWidth = m_areaBounds.x * 0.5f;
    const float halfHeight = m_areaBounds.y * 0.5f;
    m_target = {Engine::Random::Range(m_centerOfBounds.x - halfWidth, m_centerOfBounds.x + halfWidth),
                GetTransform()->GetLocalPosition().y,
                Engine::Random::Range(m_centerOfBounds.z - halfHeight, m_centerOfBounds.z + halfHeight)};
}

void BumperCar::OnCollision()
{
    const Engine::GameObject* other = m_collisionObject.Get();
    const BumperCar* car = other != nullptr ? other->GetComponent<BumperCar>() : nullptr;
    m_updateMovement = false;
    m_bumpDirection = car != nullptr ? GetBumpDirection(*car) : -GetTransform()->GetForward();
}

// The car facing the other more directly counts as the one running into it. If that is this car,
// it is thrown back; otherwise, or on a tie, it is pushed along the other's heading. With this car
// facing +z and the other 2 units ahead facing +x, the products are 2 and 0, so the push is
// towards -z.
Engine::Vector3 BumperCar::GetBumpDirection(const BumperCar& other) const
{
    const Engine::Vector3 own = GetTransform()->GetLocalPosition();
    const Engine::Vector3 theirs = other.GetTransform()->GetLocalPosition();
    const Engine::Vector3 ownForward = GetTransform()->GetForward();
    const float a = Engine::Vector3::Dot(ownForward, theirs - own);
    const float b = Engine::Vector3::Dot(other.GetTransform()->GetForward(), own - theirs);
    return a > b ? -ownForward : other.GetTransform()->GetForward();
}

void BumperCar::DoBump()
{
    Engine::Transform* transform = GetTransform();
    // Start and end are fixed on the first step; a direction changed during the bump does not bend
    // it.
    if (m_bumpStart)
    {
        m_bumpStart = false;
        m_currentPos = transform->GetLocalPosition();
        m_targetPos = m_currentPos + m_bumpDirection.Normalized() * m_bumpDistance;
    }
    // A bump lasts 1 / m_bumpForce seconds, 0.25 s at a force of 4, whatever the distance.
    m_bumpTime += Engine::Time::GetDeltaTime() * m_bumpForce;
    transform->SetLocalPosition(Engine::Vector3::Lerp(m_currentPos, m_targetPos, std::min(m_bumpTime, 1.0f)));
    if (m_bumpTime >= 1.0f)
    {
        OnReachedTarget();
        m_bumpStart = true;
        m_updateMovement = true;
        m_bumpTime = 0.0f;
    }
}

void BumperCar::ClampIntoArena()
{
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 position = transform->GetLocalPosition();
    const float halfWidth = m_areaBounds.x * 0.5f;
    const float halfHeight = m_areaBounds.y * 0.5f;
    position.x = std::clamp(position.x, m_centerOfBounds.x - halfWidth, m_centerOfBounds.x + halfWidth);
    position.z = std::clamp(position.z, m_centerOfBounds.z - halfHeight, m_centerOfBounds.z + halfHeight);
    transform->SetLocalPosition(position);
}

void BumperCar::OnUpdate()
{
    const BumperCarsStation* station = m_bumperCarStation.Get();
    // An inactive station freezes a bump midway; m_bumpTime keeps its progress.
    if (station == nullptr || !station->IsStationActive())
        return;
    if (m_updateMovement)
        UpdateMovement();
    else
        DoBump();
    ClampIntoArena();
}

void BumperCar::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BumperCar>("BumperCar");
    SteeringMovement::RegisterFields<BumperCar>(builder);
    builder.Field("m_bumperCarStation", &BumperCar::m_bumperCarStation)
        .Field("m_bumpForce", &BumperCar::m_bumpForce)
        .Field("m_bumpDistance", &BumperCar::m_bumpDistance)
        .Field("m_seatMount", &BumperCar::m_seatMount);
}

Engine::Transform* BumperCar::GetSeatMount() const
{
    return m_seatMount.Get();
}
