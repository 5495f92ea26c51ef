/*
 * Advances a timer each frame and sets the local rotation from its cosine, replacing whatever
 * rotation was there.
 */
#include "ui/OscillatingRotation.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Quaternion.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.1415927F;
}

void OscillatingRotation::Awake()
{
    if (m_RandomStart)
        m_Timer = Engine::Random::Range(0.0F, 2.0F * m_Rate);
}

void OscillatingRotation::Update()
{
    m_Timer += Engine::Time::GetDeltaTime();
    // Maps the cosine from -1..1 to 0..1. At rate 1 and a timer of about 9.87 (pi squared) the
    // cosine is -1, so f is 0 and the rotation is m_MinRotation.
    const float f = (std::cos(m_Timer * m_Rate / kPi) + 1.0F) * 0.5F;
    GetTransform()->SetLocalRotation(
        Engine::Quaternion::Euler(Engine::Vector3::Lerp(m_MinRotation, m_MaxRotation, f)));
}

void OscillatingRotation::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<OscillatingRotation>("OscillatingRotation")
        .Field("m_MinRotation", &OscillatingRotation::m_MinRotation)
        .Field("m_MaxRotation", &OscillatingRotation::m_MaxRotation)
        .Field("m_Rate", &OscillatingRotation::m_Rate)
        .Field("m_RandomStart", &OscillatingRotation::m_RandomStart);
}
