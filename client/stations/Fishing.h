#pragma once

// Fishing: a pier with fishing spots and a rack of rods. The customer at the head of a line takes a
// free spot (booked at that moment), walks to it, takes a rod and fishes for the station's service
// time, repeating a purely visual cycle of cast, wait, bite, reel, catch and reaction
// (FishingBehaviour). When its time ends the rod goes back to the rack, the spot frees and the next
// waiting customer is chosen from the lines in turn.

#include "stations/Station.h"

#include "Engine/Quaternion.h"
#include "Engine/WeakRef.h"

#include <vector>

class Waypoint;

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class Fishing : public Station
{
public:
    // The first spot, in the shuffled order, that is not occupied, now marked occupied; null when
    // none.
    Waypoint* GetAvailableWaypoint();
    // The first rod that is not active, now active; null (error line) when none.
    Engine::GameObject* GetFishingRod();
    // Hidden, back on the rack with the default rotation, at the rack's origin, unit scale.
    void ReturnFishingRod(Engine::GameObject* rod);
    // Wakes the front customer of the next line in turn that has one waiting for a spot.
    void StartNextCustomerInLine();
    int GetLastLineIndex() const { return m_lastLineIndex; }
    const std::vector<Engine::WeakRef<Waypoint>>& GetSpots() const { return m_fishingSpots; }

    // Registers the component type "Fishing" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<Waypoint>> m_fishingSpots;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_fishingRods;
    Engine::WeakRef<Engine::Transform> m_fishingRodParent;

protected:
    void Awake() override;

private:
    Engine::Quaternion m_defaultFishingRodRot = Engine::Quaternion::Identity();
    int m_lastLineIndex = -1;
};
