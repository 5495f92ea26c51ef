/*
 * Turns the object by interpolating between two headings, with m_timer as the progress; on arrival
 * the target becomes the new start and another target is drawn.
 */
#include "stations/RoboSpin.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

void RoboSpin::SetActivated(bool activated)
{
    m_isActivated = activated;
    if (!activated)
        return;
    m_timer = 0.0f;
    SetNewRotation();
}

void RoboSpin::SetNewRotation()
{
    m_rotateTo = Engine::Quaternion::Euler(0.0f, static_cast<float>(Engine::Random::Range(-360, 360)), 0.0f);
}

void RoboSpin::UpdateRotation(float deltaTime)
{
    if (!m_isActivated)
        return;
    m_timer += m_rotationSpeed * deltaTime;
    // At speed 2 with ticks of 0.25 seconds, progress goes 0.5, then 1, which resets it to 0. The
    // call below then sets exactly the heading just reached, so the next turn starts without a
    // jump.
    if (m_timer >= 1.0f)
    {
        m_timer = 0.0f;
        m_currentRotation = m_rotateTo;
        SetNewRotation();
    }
    GetTransform()->SetRotation(Engine::Quaternion::Slerp(m_currentRotation, m_rotateTo, m_timer));
}

void RoboSpin::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RoboSpin>("RoboSpin")
        .Field("m_rotationSpeed", &RoboSpin::m_rotationSpeed);
}
