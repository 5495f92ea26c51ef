#pragma once

// SpecialTheaterCleaner: the cleaning robot a special theater owns. At film end the theater hands it
// its cleaning points and the time of a whole clean (Clean); the robot visits the points in order,
// staying an equal share of that time at each (no manager speeds it up), spinning its body while it
// works, then marks the theater cleaned and rolls back to where it started, facing as it did.
//
// The theater is marked cleaned only when it is still waiting to be cleaned at the end: a theater
// cleaned another way meanwhile (the cleaning service) may already be playing its next film, which a
// late clean must not cut short.

#include "simulation/Person.h"

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class RoboSpin;
class Theater;

namespace Engine
{
class Transform;
}

class SpecialTheaterCleaner : public Person
{
public:
    // Starts a clean of the theater over the points in `timeToClean` seconds (a clean under way
    // restarts); with no points the robot cleans where it stands.
    void Clean(Theater* theater, const std::vector<Engine::WeakRef<Engine::Transform>>& cleaningPositions,
               float timeToClean);
    // Movement, then the clean's clock.
    void OnUpdate() override;
    // Back home: the spin stops and the robot faces as it did at start.
    void ResetRotation();

    bool IsCleaning() const { return m_isCleaning; }
    int GetCleanIndex() const { return m_cleanIndex; }
    Theater* GetTheater() const;
    Engine::Vector3 GetStartPosition() const { return m_startPosition; }

    // Registers the component type "SpecialTheaterCleaner" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set (optional): the spinning body; looked up among the children when not set.
    Engine::WeakRef<RoboSpin> m_roboSpin;

protected:
    void Start() override;

private:
    void WalkToPosition(int index);

    Engine::WeakRef<Theater> m_theater;
    Engine::Vector3 m_startPosition;
    Engine::Quaternion m_initalRot;
    std::vector<Engine::WeakRef<Engine::Transform>> m_cleaningPositions;
    float m_totalTime = 0.0f;
    float m_cleanIntervalTime = 0.0f;
    float m_timer = 0.0f;
    int m_cleanIndex = 0;
    bool m_isCleaning = false;
};
