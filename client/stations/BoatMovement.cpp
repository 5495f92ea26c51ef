/*
 * Steers a boat between random points of the pond while its control place is taken. Start copies
 * the pond rectangle from the station and picks a first target before registering for updates, so
 * the first tick already has somewhere to go. The copy is made once; later changes to the
 * station's area do not reach the boat.
 */
#include "stations/BoatMovement.h"

#include "core/Updater.h"
#include "stations/BoatBattle.h"
#include "stations/Line.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <algorithm>

void BoatMovement::Start()
{
    if (const BoatBattle* station = m_boatStation.Get())
    {
        m_areaBounds = station->GetBounds();
        m_centerOfBounds = station->GetCenter();
    }
    OnReachedTarget();
    Updater::Instance()->RegisterForUpdate(this);
}

// The area's y extent is laid along z, and the boat keeps its own height. A 60 by 40 area centred
// on zero gives x from -30 to 30 and z from -20 to 20.
void BoatMovement::OnReachedTarget()
{
    const float halfWidth = m_areaBounds.x * 0.5f;
    const float halfHeight = m_areaBounds.y * 0.5f;
    m_target = {Engine::Random::Range(m_centerOfBounds.x - halfWidth, m_centerOfBounds.x + halfWidth),
                GetTransform()->GetLocalPosition().y,
                Engine::Random::Range(m_centerOfBounds.z - halfHeight, m_centerOfBounds.z + halfHeight)};
}

void BoatMovement::OnUpdate()
{
    const Line* control = m_controllingLine.Get();
    // Its one place taken (a line set to no places at all counts as never taken).
    if (control == nullptr || control->GetNumPeopleInLine() == 0 || !control->IsLineFull())
        return;
    UpdateMovement();
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 position = transform->GetLocalPosition();
    const float halfWidth = m_areaBounds.x * 0.5f;
    const float halfHeight = m_areaBounds.y * 0.5f;
    // Targets lie inside the pond, but nothing here bounds the path towards them, hence the clamp
    // after each move. std::clamp needs its low bound not above the high one, so the area's sides
    // must not be negative.
    position.x = std::clamp(position.x, m_centerOfBounds.x - halfWidth, m_centerOfBounds.x + halfWidth);
    position.z = std::clamp(position.z, m_centerOfBounds.z - halfHeight, m_centerOfBounds.z + halfHeight);
    transform->SetLocalPosition(position);
}

void BoatMovement::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BoatMovement>("BoatMovement");
    SteeringMovement::RegisterFields<BoatMovement>(builder);
    builder.Field("m_boatStation", &BoatMovement::m_boatStation)
        .Field("m_controllingLine", &BoatMovement::m_controllingLine);
}
