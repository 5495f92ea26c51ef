/*
 * Turns a total handed in by the caller into text; it counts nothing itself and keeps no copy.
 */
#include "simulation/ParkingCounter.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/World/TextMesh.h"

#include <string>

void ParkingCounter::UpdateParkingTotal(int total)
{
    // Without a text mesh the total is dropped.
    if (Engine::World::TextMesh* text = m_Text.Get())
        text->SetText(std::to_string(total));
}

void ParkingCounter::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ParkingCounter>("ParkingCounter")
        .Field("m_Text", &ParkingCounter::m_Text);
}
