/*
 * Moves a skier down its hill by hand-written steering and then on foot to the lift. Spawn copies
 * the hill's route and switches the navigation agent off; OnUpdate then steers every tick and
 * calls UpdateTarget whenever a position is passed. After the last position UpdateTarget warps the
 * skier onto walkable ground and starts the walk whose arrival calls Despawn. SkilHill has to be
 * set before Spawn for there to be a route.
 */
#include "simulation/AmbientSkier.h"

#include "simulation/PersonFieldTypes.h"
#include "simulation/SkiHill.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Quaternion.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace
{
// The walking speed of a skier on its way back to the lift.
constexpr float kWalkingSpeed = 8.0f;
// How far from the end of its run a skier looks for walkable ground.
constexpr float kWarpRadius = 2.0f;
// The arms' pose while skiing.
constexpr float kSkiingArmAngle = -25.0f;

Engine::Vector3 ClampLength(Engine::Vector3 v, float length)
{
    // Shortens a vector without turning it: (3, 0, 4) has length 5, so a limit of 1.5 scales it by
    // 0.3 to (0.9, 0, 1.2). Shorter vectors and the zero vector come back unchanged, which also
    // avoids a division by zero.
    const float magnitude = v.Magnitude();
    return magnitude > length && magnitude > 0.0f ? v * (length / magnitude) : v;
}

Engine::Vector3 Towards(Engine::Vector3 from, Engine::Vector3 to)
{
    return (to - from).Normalized();
}
} // namespace

void AmbientSkier::Spawn()
{
    InitVisuals();
    EnableSkiEquipment(true);
    RotateArms(kSkiingArmAngle);
    SkiHill* hill = SkilHill.Get();
    m_skiWaypoints = hill != nullptr ? hill->GetSkiRoute() : std::vector<Engine::Vector3>{};
    waypointIndex = 0;
    const Engine::Vector3 position = GetTransform()->GetPosition();
    m_currentTargetWaypoint = m_skiWaypoints.empty() ? position : m_skiWaypoints.front();
    // The skier starts at full speed towards the first position, so the steering has no run-up to
    // make.
    m_currentVeloctiy = Towards(position, m_currentTargetWaypoint) * m_speed;
    m_Skiing = true;
    GetGameObject()->SetActive(true);
    // The agent has to be off during the run, since OnUpdate does not steer while it is enabled.
    SetNavAgentEnabled(false);
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetSpeed(kWalkingSpeed);
    // A run without positions ends where it starts.
    if (m_skiWaypoints.empty())
        UpdateTarget();
}

void AmbientSkier::Despawn()
{
    SetNavAgentEnabled(false);
    m_Skiing = false;
    if (SkiHill* hill = SkilHill.Get())
        hill->ReturnSkierToQueue(this);
    // Hidden before it is moved, so that the jump from the lift to the spawn point is not seen.
    GetGameObject()->SetActive(false);
    if (SkiHill* hill = SkilHill.Get())
        if (Engine::Transform* spawn = hill->GetSpawnPoint())
            GetTransform()->SetPosition(spawn->GetPosition());
    if (Engine::GameObject* model = m_skierModel.Get())
        model->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
}

void AmbientSkier::OnUpdate()
{
    Locomotor::OnUpdate();
    const Engine::Navigation::NavMeshAgent* agent = GetAgent();
    if (!m_Skiing || (agent != nullptr && agent->GetEnabled()))
        return;
    UpdateSkierMovement();
    // Only x decides: with a target at x = 12 the skier heads for it at 12.0 and has passed it at
    // 11.9, however far off it is in y or z. At most one position is passed per tick.
    if (GetTransform()->GetPosition().x < m_currentTargetWaypoint.x)
        UpdateTarget();
}

void AmbientSkier::UpdateSkierMovement()
{
    const float deltaTime = Engine::Time::GetDeltaTime();
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 position = transform->GetPosition();
    m_desiredVelocity = Towards(position, m_currentTargetWaypoint) * m_speed;
    // The turn is limited by m_force, so the path curves. With the default values, going (-2.5, 0,
    // 0) and wanting (0, 0, -2.5) gives a difference of length 3.54, cut to 1.5, or (1.06, 0,
    // -1.06). A tick of 0.1 s then makes the velocity about (-2.39, 0, -0.11).
    m_steeringForce = ClampLength(m_desiredVelocity - m_currentVeloctiy, m_force);
    m_currentVeloctiy = ClampLength(m_currentVeloctiy + m_steeringForce * deltaTime, m_speed);
    transform->SetPosition(position + m_currentVeloctiy * deltaTime);
    // A zero velocity has no direction to look along, so the last rotation is kept.
    if (m_currentVeloctiy.SqrMagnitude() > 0.0f)
        transform->SetRotation(Engine::Quaternion::LookRotation(m_currentVeloctiy));
}

void AmbientSkier::UpdateTarget()
{
    const std::int32_t count = static_cast<std::int32_t>(m_skiWaypoints.size());
    // The index stops at the count: with three positions it goes 0, 1, 2, 3 and stays at 3, so
    // that later calls fall through to the warp again.
    if (waypointIndex < count)
        ++waypointIndex;
    if (waypointIndex < count)
    {
        m_currentTargetWaypoint = m_skiWaypoints[static_cast<std::size_t>(waypointIndex)];
        return;
    }
    // The end of the run: back onto the ground and on foot to the lift. A failed warp keeps the skier
    // on its skis; the next tick past the last position tries again.
    const Engine::Vector3 position = GetTransform()->GetPosition();
    if (Warp({position.x, 0.1f, position.z}, kWarpRadius))
    {
        // Cleared before the walk starts, so that OnUpdate no longer steers against the agent.
        // Without a hill or a lift waypoint there is nowhere to walk, and the skier despawns at
        // once.
        m_Skiing = false;
        SkiHill* hill = SkilHill.Get();
        if (Waypoint* lift = hill != nullptr ? hill->GetChairliftWaypoint() : nullptr)
            MoveTo(lift, [this] { Despawn(); });
        else
            Despawn();
    }
    EnableSkiEquipment(false);
    RotateArms(0.0f);
}

void AmbientSkier::EnableSkiEquipment(bool enabled)
{
    for (const Engine::WeakRef<Engine::GameObject>& ref : m_skiEquipment)
        if (Engine::GameObject* item = ref.Get())
            item->SetActive(enabled);
}

void AmbientSkier::RotateArms(float degrees)
{
    for (const Engine::WeakRef<Engine::GameObject>& ref : m_arms)
    {
        Engine::GameObject* arm = ref.Get();
        if (arm == nullptr)
            continue;
        Engine::Transform* transform = arm->GetTransform();
        Engine::Vector3 angles = transform->GetLocalEulerAngles();
        // Only x is replaced; the arm keeps its y and z angles.
        angles.x = degrees;
        transform->SetLocalEulerAngles(angles);
    }
}

void AmbientSkier::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<AmbientSkier>("AmbientSkier");
    Person::RegisterFields<AmbientSkier>(builder);
    builder.Field("m_skiEquipment", &AmbientSkier::m_skiEquipment)
        .Field("m_speed", &AmbientSkier::m_speed)
        .Field("m_force", &AmbientSkier::m_force)
        .Field("m_arms", &AmbientSkier::m_arms)
        .Field("m_skierModel", &AmbientSkier::m_skierModel);
}
