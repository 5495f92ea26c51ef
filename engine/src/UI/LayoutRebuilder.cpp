#include "Engine/UI/LayoutRebuilder.h"

#include "CanvasModule.h"
#include "LayoutCache.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

#include <vector>

namespace Engine::UI
{
namespace
{
template <class T> bool IsEnabled(const T* component)
{
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}

bool HasEnabledGroup(const LayoutCache::Entry& entry)
{
    for (const ILayoutController* controller : entry.Controllers)
    {
        if (dynamic_cast<const ILayoutGroup*>(controller) != nullptr && IsEnabled(controller))
        {
            return true;
        }
    }
    return false;
}

bool HasEnabledController(const LayoutCache::Entry& entry)
{
    for (const ILayoutController* controller : entry.Controllers)
    {
        if (IsEnabled(controller))
        {
            return true;
        }
    }
    return false;
}

template <class Visit> void ForEachActiveChild(const RectTransform* rect, Visit visit)
{
    for (Transform* child : rect->GetTransform()->GetChildren())
    {
        GameObject* go = child->GetGameObject();
        if (go == nullptr || go->IsDestroyed() || !go->GetActiveInHierarchy())
        {
            continue;
        }
        if (RectTransform* childRect = RectTransform::Of(go))
        {
            visit(childRect);
        }
    }
}

// Children before parents: a parent's sizes come from its children's.
void CalculateInput(RectTransform* rect, int axis)
{
    const LayoutCache::Entry& entry = LayoutCache::Get(rect);
    std::vector<ILayoutElement*> enabled;
    for (ILayoutElement* element : entry.Elements)
    {
        if (IsEnabled(element))
        {
            enabled.push_back(element);
        }
    }
    // Without layout components here the subtree is left alone: its own roots rebuild it.
    if (enabled.empty() && !entry.HasGroup)
    {
        return;
    }
    ForEachActiveChild(rect, [axis](RectTransform* child) { CalculateInput(child, axis); });
    for (ILayoutElement* element : enabled)
    {
        if (axis == 0)
        {
            element->CalculateLayoutInputHorizontal();
        }
        else
        {
            element->CalculateLayoutInputVertical();
        }
    }
}

// Parents before children: children lay out in the sizes their parents set. Self-controllers first.
void Control(RectTransform* rect, int axis)
{
    std::vector<ILayoutController*> controllers;
    for (ILayoutController* controller : LayoutCache::Get(rect).Controllers)
    {
        if (IsEnabled(controller))
        {
            controllers.push_back(controller);
        }
    }
    if (controllers.empty())
    {
        return;
    }
    auto run = [axis](ILayoutController* controller)
    {
        if (axis == 0)
        {
            controller->SetLayoutHorizontal();
        }
        else
        {
            controller->SetLayoutVertical();
        }
    };
    for (ILayoutController* controller : controllers)
    {
        if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr)
        {
            run(controller);
        }
    }
    for (ILayoutController* controller : controllers)
    {
        if (dynamic_cast<ILayoutSelfController*>(controller) == nullptr)
        {
            run(controller);
        }
    }
    ForEachActiveChild(rect, [axis](RectTransform* child) { Control(child, axis); });
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot)
{
    if (!IsAlive(layoutRoot) || layoutRoot->GetGameObject() == nullptr)
    {
        return;
    }
    const LayoutCache::Scope cache;
    const LayoutRebuildScope rebuilding;
    CalculateInput(layoutRoot, 0);
    Control(layoutRoot, 0);
    CalculateInput(layoutRoot, 1);
    Control(layoutRoot, 1);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    if (!IsAlive(rect) || rect->GetGameObject() == nullptr || IsRebuildingLayout())
    {
        return;
    }
    CanvasModule* module = CanvasModule::Current();
    if (module == nullptr)
    {
        return;
    }
    const LayoutCache::Scope cache;
    RectTransform* root = rect;
    for (RectTransform* parent = rect->GetParentRectTransform(); parent != nullptr;
         parent = parent->GetParentRectTransform())
    {
        if (!HasEnabledGroup(LayoutCache::Get(parent)))
        {
            break;
        }
        root = parent;
    }
    if (root == rect && !HasEnabledController(LayoutCache::Get(rect)))
    {
        return;
    }
    module->MarkLayoutRoot(root);
}

bool LayoutRebuilder::IsRebuildingLayout()
{
    const CanvasModule* module = CanvasModule::Current();
    return module != nullptr && module->IsRebuildingLayout();
}
} // namespace Engine::UI
