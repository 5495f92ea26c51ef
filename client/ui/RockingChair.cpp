/*
 * Advances a phase clock every frame and turns the object by the sine's change since the previous
 * frame, so the rocking adds to the object's current rotation instead of overwriting it.
 */
#include "ui/RockingChair.h"

#include "core/SceneObjectExtension.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <cmath>
#include <string>

namespace
{
constexpr float kTwoPi = 6.2831855F;
}

void RockingChair::Update()
{
    // The negated comparison also catches NaN, and leaving here keeps the divisions by m_Speed
    // below valid.
    if (!(m_Speed > 0.0F) || !std::isfinite(m_Speed))
    {
        if (!m_Warned)
            Engine::Debug::LogWarning("RockingChair " + SceneObjectExtension::GetPath(GetTransform()) +
                                      " has no period (m_Speed " + std::to_string(m_Speed) +
                                      "): it does not rock");
        m_Warned = true;
        return;
    }
    const float old = timer;
    timer += m_UnscaledTime ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime();
    // Taking off a whole period leaves the sine unchanged: with a period of 2, 1.9 plus 0.2 wraps
    // to 0.1, and turn is 0.309 - (-0.309) = 0.618.
    if (timer > m_Speed)
        timer -= m_Speed;
    const float turn = std::sin(kTwoPi * timer / m_Speed) - std::sin(kTwoPi * old / m_Speed);
    GetTransform()->Rotate(m_RockingSize * turn);
}

void RockingChair::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RockingChair>("RockingChair")
        .Field("m_RockingSize", &RockingChair::m_RockingSize)
        .Field("m_Speed", &RockingChair::m_Speed)
        .Field("m_UnscaledTime", &RockingChair::m_UnscaledTime);
}
