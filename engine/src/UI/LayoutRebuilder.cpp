/*
 * Lays out a rectangle's subtree at once, or finds the topmost rectangle a change can affect and
 * hands it to the current canvas module. A rebuild makes four passes: horizontal input, horizontal
 * control, then the same two for vertical. Input climbs from children to parents and control goes
 * down again. Widths are therefore set before vertical input is calculated, so a height may depend
 * on a width.
 */
#include "Engine/UI/LayoutRebuilder.h"

#include "CanvasModule.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "LayoutCache.h"

#include <vector>

namespace Engine::UI
{
namespace
{
// Reads the enabled flags anew, because the entry's HasGroup is also true for a disabled group.
bool HasEnabledGroup(const LayoutCache::Entry& entry)
{
    for (const LayoutCache::Controller& controller : entry.Controllers)
    {
        if (controller.Group && controller.IsEnabled())
        {
            return true;
        }
    }
    return false;
}

bool HasEnabledController(const LayoutCache::Entry& entry)
{
    for (const LayoutCache::Controller& controller : entry.Controllers)
    {
        if (controller.IsEnabled())
        {
            return true;
        }
    }
    return false;
}

// Skipping a child that is inactive or destroyed skips its whole subtree too, as both walks
// descend through here.
template <class Visit> void ForEachActiveChild(const RectTransform* rect, Visit visit)
{
    // Layout changes sizes and positions only, never which children exist, so the list holds.
    for (RectTransform* child : rect->GetChildRects())
    {
        const GameObject* go = child->GetGameObject();
        if (go != nullptr && !child->IsDestroyed() && go->GetActiveInHierarchy())
        {
            visit(child);
        }
    }
}

// Children before parents: a parent's sizes come from its children's.
void CalculateInput(RectTransform* rect, int axis)
{
    const LayoutCache::Entry& entry = LayoutCache::Get(rect);
    bool anyEnabled = false;
    for (const LayoutCache::Element& element : entry.Elements)
    {
        anyEnabled = anyEnabled || element.IsEnabled();
    }
    // Without layout components here the subtree is left alone: its own roots rebuild it.
    if (!anyEnabled && !entry.HasGroup)
    {
        // A disabled group still sets HasGroup, so the walk goes on through it to the children.
        return;
    }
    ForEachActiveChild(rect, [axis](RectTransform* child) { CalculateInput(child, axis); });
    // The entry stays valid: the cache keeps every entry until the rebuild ends.
    for (const LayoutCache::Element& element : entry.Elements)
    {
        if (!element.IsEnabled())
        {
            continue;
        }
        if (axis == 0)
        {
            element.Target->CalculateLayoutInputHorizontal();
        }
        else
        {
            element.Target->CalculateLayoutInputVertical();
        }
    }
}

// Parents before children: children lay out in the sizes their parents set. Self-controllers first.
void Control(RectTransform* rect, int axis)
{
    const LayoutCache::Entry& entry = LayoutCache::Get(rect);
    // This also ends the descent: controllers below a rectangle that has none enabled are not run
    // by this walk.
    if (!HasEnabledController(entry))
    {
        return;
    }
    auto run = [axis](const LayoutCache::Controller& controller)
    {
        if (!controller.IsEnabled())
        {
            return;
        }
        if (axis == 0)
        {
            controller.Target->SetLayoutHorizontal();
        }
        else
        {
            controller.Target->SetLayoutVertical();
        }
    };
    // A self-controller may resize this very rectangle, so it runs before the others place
    // children inside it.
    for (const LayoutCache::Controller& controller : entry.Controllers)
    {
        if (controller.Self)
        {
            run(controller);
        }
    }
    for (const LayoutCache::Controller& controller : entry.Controllers)
    {
        if (!controller.Self)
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
    // Spans all four passes, so the entry references held during the recursion stay valid and
    // unchanged.
    const LayoutCache::Scope cache;
    const LayoutRebuildScope rebuilding;
    CalculateInput(layoutRoot, 0);
    Control(layoutRoot, 0);
    CalculateInput(layoutRoot, 1);
    Control(layoutRoot, 1);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    // Marks made while a rebuild runs are dropped, so the sizes it sets do not queue another.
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
    // Climbs while the direct parent has an enabled group. For a rectangle in group A, in group B,
    // in a plain panel, the root is B. A group above the plain panel is not reached, since the
    // climb stops at the first gap.
    for (RectTransform* parent = rect->GetParentRectTransform(); parent != nullptr;
         parent = parent->GetParentRectTransform())
    {
        if (!HasEnabledGroup(LayoutCache::Get(parent)))
        {
            break;
        }
        root = parent;
    }
    // No group above and no enabled controller here means there is nothing to lay out, so nothing
    // is queued.
    if (root == rect && !HasEnabledController(LayoutCache::Get(rect)))
    {
        return;
    }
    module->MarkLayoutRoot(root);
}

bool LayoutRebuilder::IsRebuildingLayout()
{
    // Without a current module the answer is false.
    const CanvasModule* module = CanvasModule::Current();
    return module != nullptr && module->IsRebuildingLayout();
}
} // namespace Engine::UI
