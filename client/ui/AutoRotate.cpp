/*
 * Applies a small rotation each frame, scaled by the frame's length.
 */
#include "ui/AutoRotate.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

void AutoRotate::Update()
{
    // Scaling by the frame time keeps the speed independent of frame rate: 90 degrees per second
    // over 0.02 seconds turns 1.8.
    const float dt = m_UnscaledTime ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime();
    GetTransform()->Rotate(m_RotationRate * dt);
}

void AutoRotate::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AutoRotate>("AutoRotate")
        .Field("m_RotationRate", &AutoRotate::m_RotationRate)
        .Field("m_UnscaledTime", &AutoRotate::m_UnscaledTime);
}
