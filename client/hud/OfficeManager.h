#pragma once

// OfficeManager: the character who idles around the build office building. When its pause runs out
// it picks a random point within m_Radius of where it stood when created and, when the navigation
// mesh has a point of the "ManagerPose" area near it, walks there; either way it then pauses for
// m_PauseLength seconds. The first walk starts on the first tick. Radius and pause are scene data and
// expected positive.
//
//   {"type": "OfficeManager", "fields": {"m_Radius": 2.5, "m_PauseLength": 4}}   // with a NavMeshAgent

#include "simulation/Person.h"

#include "Engine/Vector3.h"

#include <cstdint>

class OfficeManager final : public Person
{
public:
    // The navigation area the character keeps to.
    static constexpr const char* AREA_NAME = "ManagerPose";

    // The Locomotor tick, then the pause and the next walk.
    void OnUpdate() override;

    float PauseTimer() const { return m_PauseTimer; }
    Engine::Vector3 StartPoint() const { return m_StartPoint; }
    std::int32_t AreaMask() const { return m_AreaMask; }

    // Registers the component type "OfficeManager" and its fields, and names the navigation area
    // "ManagerPose" before the first scene of every run, so that map scenes can paint it.
    static void RegisterType();

    float m_Radius = 2.0f;
    float m_PauseLength = 3.0f;

protected:
    void Awake() override;

private:
    float m_PauseTimer = 0.0f;
    Engine::Vector3 m_StartPoint;
    std::int32_t m_AreaMask = 0;
};
