#include "stations/NewStationMarker.h"

#include "boot/GameManager.h"
#include "stations/Station.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/Collider.h"

// Averages the top centres of the station's colliders; without a station, or before the boot flow
// completes, the marker stays where it is.
void NewStationMarker::SetupMarker(Station* station)
{
    const GameManager* manager = GameManager::Instance();
    if (station == nullptr || manager == nullptr || !manager->BootflowComplete)
        return;
    Engine::Vector3 sum;
    int count = 0;
    for (const Engine::World::Collider* collider : station->GetComponents<Engine::World::Collider>())
    {
        const Engine::Bounds bounds = collider->GetBounds();
        // The centre is raised by the half height: centre y 1 with extent 1 gives 2. With a second
        // top at y 4 the marker ends at y 3.
        sum += bounds.center + Engine::Vector3{0.0f, bounds.extents.y, 0.0f};
        ++count;
    }
    GetTransform()->SetPosition(count > 0 ? sum / static_cast<float>(count) : Engine::Vector3::Zero());
}

void NewStationMarker::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<NewStationMarker>("NewStationMarker");
}
