/*
 * Combines the enabled groups from an object upward into one alpha, interactable or raycast value.
 * Each query walks the parents through WalkGroups and stores nothing; setters, enabling and
 * disabling touch the CanvasModule if there is one.
 */
#include "Engine/UI/CanvasGroup.h"

#include "CanvasModule.h"
#include "Engine/Mathf.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{
namespace
{
// Visits enabled groups nearest first. A group that ignores its parents is still visited itself,
// then the walk ends, which also skips any remaining groups on the same object.
template <class Visit> void WalkGroups(const GameObject* gameObject, Visit visit)
{
    for (const GameObject* go = gameObject; go != nullptr;)
    {
        for (CanvasGroup* group : go->GetComponents<CanvasGroup>())
        {
            if (group->IsActiveAndEnabled())
            {
                visit(*group);
                if (group->GetIgnoreParentGroups())
                {
                    return;
                }
            }
        }
        const Transform* parent = go->GetTransform()->GetParent();
        go = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
}
} // namespace

void CanvasGroup::Changed()
{
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

void CanvasGroup::SetAlpha(float alpha)
{
    m_Alpha = Mathf::Clamp01(alpha);
    Changed();
}

void CanvasGroup::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks)
{
    m_BlocksRaycasts = blocks;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    m_IgnoreParentGroups = ignore;
    Changed();
}

float CanvasGroup::GetEffectiveAlpha(const GameObject* gameObject)
{
    float alpha = 1.0f;
    // Alphas multiply: 0.5 inside 0.5 gives 0.25, and no group at all leaves 1.
    WalkGroups(gameObject, [&alpha](const CanvasGroup& g) { alpha *= g.GetAlpha(); });
    return alpha;
}

bool CanvasGroup::GetEffectiveInteractable(const GameObject* gameObject)
{
    bool interactable = true;
    WalkGroups(gameObject,
               [&interactable](const CanvasGroup& g) { interactable = interactable && g.GetInteractable(); });
    return interactable;
}

bool CanvasGroup::GetEffectiveBlocksRaycasts(const GameObject* gameObject)
{
    bool blocks = true;
    WalkGroups(gameObject, [&blocks](const CanvasGroup& g) { blocks = blocks && g.GetBlocksRaycasts(); });
    return blocks;
}

void CanvasGroup::OnEnable()
{
    if (RectTransform* rect = RectTransform::Of(GetGameObject()))
    {
        // The link lets CanvasModule::Traverse read the group directly. It must be cleared on
        // disable, as Traverse does not test whether the group is enabled.
        rect->m_Group = this;
    }
    Changed();
}

void CanvasGroup::OnDisable()
{
    if (RectTransform* rect = RectTransform::Of(GetGameObject()); rect != nullptr && rect->m_Group == this)
    {
        rect->m_Group = nullptr;
    }
    Changed();
}
} // namespace Engine::UI
