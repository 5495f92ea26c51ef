/*
 * Marks the vertices of the object's Graphic dirty whenever the effect is enabled or disabled, so
 * its mesh gets rebuilt with or without it.
 */
#include "Engine/UI/BaseMeshEffect.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI
{
Graphic* BaseMeshEffect::GetGraphic() const
{
    return GetComponent<Graphic>();
}

void BaseMeshEffect::OnEnable()
{
    if (Graphic* graphic = GetGraphic())
    {
        graphic->SetVerticesDirty();
    }
}

void BaseMeshEffect::OnDisable()
{
    if (Graphic* graphic = GetGraphic())
    {
        graphic->SetVerticesDirty();
    }
}
} // namespace Engine::UI
