/*
 * Takes a snapshot of the UI as a flat list of nodes and offers lookup, text and JSON output over
 * it. Capture brings the canvases up to date, then Describe walks each RectTransform tree depth
 * first, adding a parent before its children. On the way down it carries the clip rectangle, the
 * canvas's View and a stack of canvas group levels, from which each node's visibility, alpha and
 * interactability follow. The nodes hold copied names, numbers and texts, so the queries read the
 * snapshot and not the live scene.
 */
#include "Engine/UI/ViewTree.h"

#include "CanvasModule.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/World/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

namespace Engine::UI
{
namespace
{
// The comparisons are strict, so rectangles that merely touch are not outside: one ending at x =
// 10 still meets a clip starting at 10.
bool OutsideOf(const Rect& r, const Rect& clip)
{
    return r.XMax() < clip.XMin() || r.XMin() > clip.XMax() || r.YMax() < clip.YMin() ||
           r.YMin() > clip.YMax();
}

Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::string GraphicName(const Graphic& graphic)
{
    return graphic.GetTypeName();
}

// A RectMask2D clips by itself, while a Mask counts only together with an active and enabled
// Graphic on the same object.
bool IsClipping(const GameObject* go)
{
    if (const RectMask2D* rectMask = go->GetComponent<RectMask2D>();
        rectMask != nullptr && rectMask->IsActiveAndEnabled())
    {
        return true;
    }
    const Mask* mask = go->GetComponent<Mask>();
    const Graphic* graphic = go->GetComponent<Graphic>();
    return mask != nullptr && mask->IsActiveAndEnabled() && graphic != nullptr &&
           graphic->IsActiveAndEnabled();
}

// How the nodes of one root canvas reach the screen.
struct View
{
    // The camera the canvas is seen through; null for an overlay (world space is the screen).
    const World::Camera* Camera = nullptr;
    // False for a ScreenSpaceCamera canvas whose camera does not render to the screen.
    bool Seen = true;
};

// No canvas gives the default view: world space is taken as the screen, and the nodes count as
// seen.
View ViewOf(const Canvas* canvas)
{
    View view;
    if (canvas == nullptr)
    {
        return view;
    }
    view.Camera = canvas->GetEventCamera();
    // Only a screen canvas is tested here. Other canvases with a camera stay Seen, even if that
    // camera is disabled or renders to a texture.
    if (view.Camera != nullptr && canvas->IsScreenCanvas())
    {
        view.Seen = view.Camera->IsActiveAndEnabled() && view.Camera->GetTargetTexture() == nullptr;
    }
    return view;
}

Rect ScreenRectOf(const RectTransform* rect, const View& view)
{
    if (view.Camera == nullptr)
    {
        return rect->GetWorldRect();
    }
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    Vector3 first = view.Camera->WorldToScreenPoint(corners[0]);
    // Starts from a real corner, not from zero, so that the box does not stretch to the screen
    // origin. The result is the axis-aligned box around the projected corners, which for a rotated
    // rect is larger than the rect itself.
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const Vector3& corner : corners)
    {
        const Vector3 p = view.Camera->WorldToScreenPoint(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The control on the object and whether it takes presses now: a Selectable, else the first enabled
// IViewControl.
void DescribeControl(const GameObject* go, ViewNode& node)
{
    if (const Selectable* selectable = go->GetComponent<Selectable>())
    {
        node.Control = true;
        // Combines with the value already in the node, so FoldGroups has to have set it before. A
        // disabled Selectable is still reported as a control, only not an interactable one.
        node.Interactable = node.Interactable && selectable->GetInteractable() && selectable->GetEnabled();
        return;
    }
    for (Component* component : go->GetAllComponents())
    {
        const auto* control = dynamic_cast<const IViewControl*>(component);
        if (control == nullptr)
        {
            continue;
        }
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        // A disabled control is passed over so that a later enabled one can speak for the object.
        // A component that is no Behaviour has no enabled flag and counts as it is.
        if (behaviour != nullptr && !behaviour->GetEnabled())
        {
            continue;
        }
        node.Control = true;
        node.Interactable = node.Interactable && control->IsViewInteractable();
        return;
    }
}

// One game object's canvas groups as CanvasGroup's effective values walk them: the active and
// enabled ones in component order, up to and with the first that ignores its parents' groups.
struct GroupLevel
{
    std::vector<const CanvasGroup*> Groups;
    bool Stops = false;
};

GroupLevel GroupLevelOf(const GameObject* go)
{
    GroupLevel level;
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
    {
        if (group->IsActiveAndEnabled())
        {
            level.Groups.push_back(group);
            if (group->GetIgnoreParentGroups())
            {
                level.Stops = true;
                break;
            }
        }
    }
    return level;
}

// The levels of the game objects above go, the nearest last.
std::vector<GroupLevel> GroupLevelsAbove(const GameObject* go)
{
    std::vector<GroupLevel> levels;
    for (const Transform* parent = go->GetTransform()->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        levels.push_back(GroupLevelOf(parent->GetGameObject()));
    }
    // The walk up collects the nearest parent first. Reversing puts it last, so Describe can push
    // each object's own level at the back and pop it again.
    std::reverse(levels.begin(), levels.end());
    return levels;
}

// The effective group values of the node whose level is the last of levels, folded from it upwards in
// the order CanvasGroup::GetEffectiveAlpha and its siblings take (so the alpha is the same product).
void FoldGroups(const std::vector<GroupLevel>& levels, float& alpha, bool& interactable, bool& blocks)
{
    alpha = 1.0f;
    interactable = true;
    blocks = true;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    {
        for (const CanvasGroup* group : level->Groups)
        {
            alpha *= group->GetAlpha();
            interactable = interactable && group->GetInteractable();
            blocks = blocks && group->GetBlocksRaycasts();
        }
        // Tested after the level's groups were folded in, so the group that ignores its parents
        // still counts itself. With alpha 0.5 on it and 0.2 on a parent's group, the result is
        // 0.5.
        if (level->Stops)
        {
            return;
        }
    }
}

// `groups` holds the canvas group levels of the game objects above rect's, so that a capture looks up
// each game object's groups once instead of walking up from every node.
void Describe(const RectTransform* rect, int depth, std::optional<Rect> clip, const View& view,
              std::vector<GroupLevel>& groups, std::vector<ViewNode>& out)
{
    GameObject* go = rect->GetGameObject();
    ViewNode node;
    node.Path = HitTest::PathOf(go);
    node.Name = go->GetName();
    node.Depth = depth;
    node.ScreenRect = ScreenRectOf(rect, view);
    node.Active = go->GetActiveInHierarchy();
    // clip comes from the ancestors only; the object's own mask is added further down and does not
    // clip the object itself. A node partly inside is not Clipped.
    node.Clipped = clip.has_value() && OutsideOf(node.ScreenRect, *clip);
    // Pushed before folding so that the object's own groups count, and popped at the end so that
    // its siblings find the stack unchanged. An early return in between would break that balance.
    groups.push_back(GroupLevelOf(go));
    float alpha = 1.0f;
    FoldGroups(groups, alpha, node.Interactable, node.BlocksRaycasts);
    DescribeControl(go, node);
    bool graphicShown = true;
    if (Graphic* graphic = go->GetComponent<Graphic>())
    {
        node.Graphic = GraphicName(*graphic);
        node.Color = graphic->GetColor();
        node.RaycastTarget = graphic->GetRaycastTarget() && graphic->GetEnabled();
        // All factors multiply: group alpha 0.5, color alpha 0.8 and renderer alpha 1 give 0.4.
        alpha *= graphic->GetColor().a * graphic->GetRendererColor().a;
        graphicShown = graphic->GetEnabled();
        // A mask that does not show its graphic still clips the children, but the node itself
        // counts as hidden.
        if (const Mask* mask = go->GetComponent<Mask>();
            mask != nullptr && mask->IsActiveAndEnabled() && !mask->GetShowMaskGraphic())
        {
            graphicShown = false;
        }
        if (auto* text = dynamic_cast<Text*>(graphic))
        {
            node.Text = text->GetText();
        }
        if (auto* image = dynamic_cast<Image*>(graphic))
        {
            if (const Sprite* sprite = image->GetSprite())
            {
                node.Sprite = sprite->GetName();
            }
            node.Filled = image->GetImageType() == Image::Type::Filled;
            node.FillAmount = image->GetFillAmount();
        }
    }
    node.Alpha = alpha;
    // An object without a graphic can be Visible too, since graphicShown then stays true. Visible
    // therefore means that nothing hides the node, not that it draws something.
    node.Visible = node.Active && alpha > 0.0f && !node.Clipped && graphicShown && view.Seen;
    for (Component* component : go->GetAllComponents())
    {
        if (const auto* describer = dynamic_cast<const IViewDescriber*>(component))
        {
            describer->DescribeView(node.Extra);
        }
        // The first component with a non-empty path decides; later ones are not asked.
        if (const auto* entry = dynamic_cast<const IViewRegistryEntry*>(component);
            entry != nullptr && node.RegistryPath.empty())
        {
            node.RegistryPath = entry->GetViewRegistryPath();
        }
    }
    // Copied now because node is moved into out on the next line, while the children's clip still
    // needs the rect.
    const Rect ownRect = node.ScreenRect;
    out.push_back(std::move(node));

    if (IsClipping(go))
    {
        // clip is a by-value parameter, so narrowing it affects this subtree and not the siblings.
        // Nested masks can only shrink it.
        clip = clip.has_value() ? Intersect(*clip, ownRect) : ownRect;
    }
    for (const RectTransform* childRect : rect->GetChildRects())
    {
        Describe(childRect, depth + 1, clip, view, groups, out);
    }
    groups.pop_back();
}

void DescribeRoot(const RectTransform* rect, const View& view, std::vector<ViewNode>& out)
{
    // Groups above the captured root still apply, so a subtree shows the same alpha as in a full
    // capture. Clipping starts empty: masks above the root are not considered.
    std::vector<GroupLevel> groups = GroupLevelsAbove(rect->GetGameObject());
    Describe(rect, 0, std::nullopt, view, groups, out);
}
} // namespace

ViewTree ViewTree::Capture()
{
    // Has to come before the rects are read, so that pending canvas changes are in the snapshot.
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : CanvasModule::Get().GetCanvases())
    {
        // Nested canvases are left out here because they are reached as descendants of their root;
        // adding them would list their nodes twice.
        if (IsAlive(canvas) && canvas->IsRootCanvas())
        {
            roots.push_back(canvas);
        }
    }
    // As the draw list orders them: canvases seen through cameras (by camera depth), then overlays.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         const World::Camera* ca = a->GetEventCamera();
                         const World::Camera* cb = b->GetEventCamera();
                         if ((ca != nullptr) != (cb != nullptr))
                         {
                             return ca != nullptr;
                         }
                         // Cameras of equal depth, and overlays among themselves, are ordered by
                         // sorting layer and then by sorting order. What still ties keeps the
                         // module's order, as the sort is stable.
                         if (ca != nullptr && ca->GetDepth() != cb->GetDepth())
                         {
                             return ca->GetDepth() < cb->GetDepth();
                         }
                         const int la = Canvas::GetSortingLayerIndex(a->GetSortingLayerName());
                         const int lb = Canvas::GetSortingLayerIndex(b->GetSortingLayerName());
                         return la != lb ? la < lb : a->GetSortingOrder() < b->GetSortingOrder();
                     });
    ViewTree tree;
    for (const Canvas* canvas : roots)
    {
        if (const RectTransform* rect = canvas->GetRectTransform())
        {
            DescribeRoot(rect, ViewOf(canvas), tree.m_Nodes);
        }
    }
    return tree;
}

// Captures one subtree, with root at depth 0. The view comes from the root canvas above it, so the
// screen rects match those of a full capture. Without a RectTransform on root the tree is empty.
ViewTree ViewTree::Capture(const GameObject* root)
{
    Canvas::ForceUpdateCanvases();
    ViewTree tree;
    if (const RectTransform* rect = RectTransform::Of(root))
    {
        const Canvas* canvas = Canvas::FindCanvas(root);
        DescribeRoot(rect, ViewOf(canvas != nullptr ? canvas->GetRootCanvas() : nullptr), tree.m_Nodes);
    }
    return tree;
}

// Tries the full path on all nodes first, then the end of the path, and returns the first hit in
// tree order. The pointer refers into m_Nodes and must not outlive this tree.
const ViewNode* ViewTree::Find(const std::string& path) const
{
    for (const ViewNode& node : m_Nodes)
    {
        if (node.Path == path)
        {
            return &node;
        }
    }
    // The leading slash makes only whole path segments match: "Button" finds "Menu/Button" but not
    // "Menu/OkButton".
    const std::string suffix = "/" + path;
    for (const ViewNode& node : m_Nodes)
    {
        // The size test comes first to keep the unsigned subtraction below from wrapping around on
        // short paths.
        if (node.Path.size() > suffix.size() &&
            node.Path.compare(node.Path.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            return &node;
        }
    }
    return nullptr;
}

const ViewNode* ViewTree::FindRegistered(const std::string& registryPath) const
{
    // Nodes without a registry path store an empty string, so an empty query would otherwise match
    // the first of them.
    if (registryPath.empty())
    {
        return nullptr;
    }
    for (const ViewNode& node : m_Nodes)
    {
        if (node.RegistryPath == registryPath)
        {
            return &node;
        }
    }
    return nullptr;
}

std::string ViewTree::ToString() const
{
    std::string out;
    char buffer[160];
    for (const ViewNode& node : m_Nodes)
    {
        out.append(static_cast<std::size_t>(node.Depth) * 2, ' ');
        out += node.Name;
        // Only numbers and fixed labels go through the buffer, and snprintf cuts off what does not
        // fit. Names and texts can have any length and are appended to the string directly.
        std::snprintf(buffer, sizeof buffer, " [%.1f, %.1f, %.1f x %.1f]%s%s%s alpha %.2f", node.ScreenRect.x,
                      node.ScreenRect.y, node.ScreenRect.width, node.ScreenRect.height,
                      node.Visible ? "" : " hidden", node.Control ? " control" : "",
                      node.Interactable ? "" : " not-interactable", node.Alpha);
        out += buffer;
        if (!node.Graphic.empty())
        {
            out += " " + node.Graphic;
        }
        if (!node.Text.empty())
        {
            out += " \"" + node.Text + "\"";
        }
        if (!node.Sprite.empty())
        {
            out += " sprite " + node.Sprite;
        }
        if (!node.RegistryPath.empty())
        {
            out += " registry " + node.RegistryPath;
        }
        for (const auto& [key, value] : node.Extra)
        {
            out += " " + key + "=" + value;
        }
        out += '\n';
    }
    return out;
}

// The array is flat and in tree order; a reader rebuilds the hierarchy from "depth" or "path".
std::string ViewTree::ToJson() const
{
    nlohmann::json nodes = nlohmann::json::array();
    for (const ViewNode& node : m_Nodes)
    {
        nlohmann::json entry = {
            {"path", node.Path},
            {"name", node.Name},
            {"depth", node.Depth},
            {"rect", {node.ScreenRect.x, node.ScreenRect.y, node.ScreenRect.width, node.ScreenRect.height}},
            {"active", node.Active},
            {"visible", node.Visible},
            {"clipped", node.Clipped},
            {"alpha", node.Alpha},
            {"control", node.Control},
            {"interactable", node.Interactable},
            {"blocksRaycasts", node.BlocksRaycasts},
            {"raycastTarget", node.RaycastTarget},
        };
        // The keys from here on are written only when they apply, so a reader has to expect them
        // to be absent.
        if (!node.Graphic.empty())
        {
            entry["graphic"] = node.Graphic;
        }
        if (!node.Text.empty())
        {
            entry["text"] = node.Text;
        }
        if (!node.Sprite.empty())
        {
            entry["sprite"] = node.Sprite;
        }
        // Depends on the image type and not on the amount, so a filled image at 0 still reports
        // its fillAmount.
        if (node.Filled)
        {
            entry["fillAmount"] = node.FillAmount;
        }
        if (!node.RegistryPath.empty())
        {
            entry["registryPath"] = node.RegistryPath;
        }
        if (!node.Extra.empty())
        {
            entry["extra"] = node.Extra;
        }
        nodes.push_back(std::move(entry));
    }
    // Texts are the game's own and may hold anything; invalid UTF-8 is replaced, never thrown.
    return nodes.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace Engine::UI
