/*
 * Lists the hovered objects that still exist, in stored order, leaving out weak references that
 * resolve to null.
 */
#include "Engine/UI/PointerEventData.h"

namespace Engine::UI
{
std::vector<GameObject*> PointerEventData::GetHovered() const
{
    std::vector<GameObject*> hovered;
    for (const WeakRef<GameObject>& ref : m_Hovered)
    {
        if (GameObject* go = ref.Get())
        {
            hovered.push_back(go);
        }
    }
    return hovered;
}
} // namespace Engine::UI
