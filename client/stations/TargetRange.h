#pragma once

// TargetRange: an axe-throwing station with throwing lanes, each with a round target, and a shared
// stack of axes. The customer at the head of a line takes a free lane (booked at that moment), walks
// to its spot and throws axe after axe at the target for the station's service time
// (TargetRangeBehaviour). When its time ends the lane frees and the next waiting customer is chosen
// from the lines in turn; a lane that an upgrade switches on is used at once.

#include "stations/Station.h"

#include "Engine/FieldTraits.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class Target;
class Waypoint;

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine

class TargetRange : public Station
{
public:
    struct ThrowingLane
    {
        // The throwing spot: usable while active and enabled, free while not occupied.
        Engine::WeakRef<Waypoint> m_laneWaypoint;
        Engine::WeakRef<Target> m_target;
        Engine::WeakRef<Engine::ParticleSystem> m_hitEffect;
        // An axe stuck in the target, shown after about one hit in four.
        Engine::WeakRef<Engine::GameObject> m_hitEffectAxe;

        void PlayHitEffect() const;
    };

    static constexpr float STUCK_AXE_CHANCE = 0.25f;

    void UpdateLevels(const std::string& upgradedUpgrade) override;
    // The index of the first usable, free lane, now marked occupied; -1 when none.
    int GetAvaiableThrowingLane();
    ThrowingLane* GetLane(int index);
    void ReleaseLane(int index);
    // The last axe of the stack; null (error line) when the stack is empty.
    Engine::GameObject* GetAxe();
    // Back on the stack, under the axes' parent at its origin, default scale.
    void ReturnAxe(Engine::GameObject* axe);
    // Wakes the front customer of the next line in turn that has one waiting for a lane.
    void StartNextCustomerInLine();
    std::size_t GetAxesOnStack() const { return m_axes.size(); }
    float GetThrowingSpeed() const { return m_throwingSpeed; }
    float GetRotationSpeed() const { return m_rotationSpeed; }
    float GetAxeYRotation() const { return m_axeYRotation; }

    // Registers the component type "TargetRange" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<ThrowingLane> m_throwingLanes;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_axes;
    Engine::WeakRef<Engine::Transform> m_axesParent;
    float m_throwingSpeed = 5.0f;
    float m_rotationSpeed = 20.0f;
    float m_axeYRotation = 0.0f;

protected:
    void Awake() override;

private:
    int m_lastLineIndex = -1;
    Engine::Vector3 m_defaultScale;
};

ENGINE_STRUCT_FIELDS(TargetRange::ThrowingLane)
