#pragma once

// BoatMovement: a boat of a boat battle, a steering mover that wanders to random points of the pond
// while its control place is taken and stays where it is otherwise. Its local position is kept inside
// the pond rectangle.

#include "simulation/SteeringMovement.h"

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

class BoatBattle;
class Line;

class BoatMovement : public SteeringMovement
{
public:
    void OnUpdate() override;
    void OnReachedTarget() override;
    Engine::Vector3 GetTarget() const { return m_target; }

    // Registers the component type "BoatMovement" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<BoatBattle> m_boatStation;
    Engine::WeakRef<Line> m_controllingLine;

protected:
    void Start() override;

private:
    Engine::Vector2 m_areaBounds;
    Engine::Vector3 m_centerOfBounds;
};
