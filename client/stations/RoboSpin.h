#pragma once

// RoboSpin: the spinning body of a cleaning robot. While activated it turns its object from one
// random heading about the vertical axis to the next, m_rotationSpeed target turns per second
// (spherical interpolation), and draws a new heading each time it arrives. Not ticked by itself: its
// robot calls UpdateRotation from its own tick.
//
//   spin->SetActivated(true);                        // progress 0, a first target heading
//   spin->UpdateRotation(Engine::Time::GetDeltaTime());

#include "Engine/Behaviour.h"
#include "Engine/Quaternion.h"

class RoboSpin : public Engine::Behaviour
{
public:
    void SetActivated(bool activated);
    bool IsActivated() const { return m_isActivated; }
    // Only while activated; sets the object's rotation.
    void UpdateRotation(float deltaTime);
    // A whole number of degrees about the vertical axis, drawn from -360 to 360 (360 excluded).
    void SetNewRotation();

    Engine::Quaternion GetTargetRotation() const { return m_rotateTo; }
    float GetProgress() const { return m_timer; }

    // Registers the component type "RoboSpin" and its fields for scene and prefab files.
    static void RegisterType();

    // Turns toward the target per second.
    float m_rotationSpeed = 2.0f;

private:
    bool m_isActivated = false;
    // Progress from the current heading to the target, 0..1.
    float m_timer = 0.0f;
    Engine::Quaternion m_rotateTo;
    Engine::Quaternion m_currentRotation;
};
