#include "ui/RotatingControl.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Quaternion.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <cmath>

void RotatingControl::Update()
{
    // Kept within one turn, so that hours of spinning lose no precision.
    m_CurRotation = std::fmod(m_CurRotation + m_Rotation * Engine::Time::GetDeltaTime(), 360.0F);
    GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0F, 0.0F, m_CurRotation));
}

void RotatingControl::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RotatingControl>("RotatingControl")
        .Field("m_Rotation", &RotatingControl::m_Rotation);
}
