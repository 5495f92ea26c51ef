#pragma once

// ParkingCounter: the world-space number of free places above the car park.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::World
{
class TextMesh;
}

class ParkingCounter : public Engine::Behaviour
{
public:
    // The text shows the total in decimal.
    void UpdateParkingTotal(int total);

    // Registers the component type "ParkingCounter" and its fields for scene files.
    static void RegisterType();

    Engine::WeakRef<Engine::World::TextMesh> m_Text;
};
