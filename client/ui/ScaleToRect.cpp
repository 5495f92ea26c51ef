/*
 * Multiplies the target's own scale by a width ratio, so the authored scale is the one that holds
 * at the base width.
 */
#include "ui/ScaleToRect.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <string>

void ScaleToRect::Start()
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    Engine::Transform* target = m_ScaledTransform.Get();
    if (rect == nullptr || target == nullptr)
    {
        return;
    }
    const float f = rect->GetWidth() / m_BaseWidth;
    // The ratio is tested before it is used: a base of 0 makes it infinite or NaN, and the negated
    // comparison rejects a NaN base too.
    if (!(m_BaseWidth > 0.0f) || !std::isfinite(f))
    {
        Engine::Debug::LogWarning("ScaleToRect " + GetGameObject()->GetName() + " has a base width of " +
                                  std::to_string(m_BaseWidth) + "; it scales nothing");
        return;
    }
    const Engine::Vector3 scale = target->GetLocalScale();
    // A rectangle 1500 wide over a base of 1000 gives f = 1.5, so (2, 2, 1) becomes (3, 3, 1) with
    // m_KeepZ and (3, 3, 1.5) without.
    target->SetLocalScale({scale.x * f, scale.y * f, m_KeepZ ? scale.z : scale.z * f});
}

void ScaleToRect::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ScaleToRect>("ScaleToRect")
        .Field("m_ScaledTransform", &ScaleToRect::m_ScaledTransform)
        .Field("m_BaseWidth", &ScaleToRect::m_BaseWidth)
        .Field("m_KeepZ", &ScaleToRect::m_KeepZ);
}
