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

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Engine::UI
{
namespace
{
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

void Describe(const RectTransform* rect, int depth, std::optional<Rect> clip, std::vector<ViewNode>& out)
{
    GameObject* go = rect->GetGameObject();
    ViewNode node;
    node.Path = HitTest::PathOf(go);
    node.Name = go->GetName();
    node.Depth = depth;
    node.ScreenRect = rect->GetWorldRect();
    node.Active = go->GetActiveInHierarchy();
    node.Clipped = clip.has_value() && OutsideOf(node.ScreenRect, *clip);
    float alpha = CanvasGroup::GetEffectiveAlpha(go);
    node.Interactable = CanvasGroup::GetEffectiveInteractable(go);
    node.BlocksRaycasts = CanvasGroup::GetEffectiveBlocksRaycasts(go);
    if (const Selectable* selectable = go->GetComponent<Selectable>())
    {
        node.Interactable = node.Interactable && selectable->GetInteractable() && selectable->GetEnabled();
    }
    bool graphicShown = true;
    if (Graphic* graphic = go->GetComponent<Graphic>())
    {
        node.Graphic = GraphicName(*graphic);
        node.Color = graphic->GetColor();
        node.RaycastTarget = graphic->GetRaycastTarget() && graphic->GetEnabled();
        alpha *= graphic->GetColor().a * graphic->GetRendererColor().a;
        graphicShown = graphic->GetEnabled();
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
    node.Visible = node.Active && alpha > 0.0f && !node.Clipped && graphicShown;
    for (Component* component : go->GetAllComponents())
    {
        if (const auto* describer = dynamic_cast<const IViewDescriber*>(component))
        {
            describer->DescribeView(node.Extra);
        }
    }
    const Rect ownRect = node.ScreenRect;
    out.push_back(std::move(node));

    if (IsClipping(go))
    {
        clip = clip.has_value() ? Intersect(*clip, ownRect) : ownRect;
    }
    for (const RectTransform* childRect : rect->GetChildRects())
    {
        Describe(childRect, depth + 1, clip, out);
    }
}
} // namespace

ViewTree ViewTree::Capture()
{
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : CanvasModule::Get().GetCanvases())
    {
        if (IsAlive(canvas) && canvas->IsRootCanvas())
        {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         const int la = Canvas::GetSortingLayerIndex(a->GetSortingLayerName());
                         const int lb = Canvas::GetSortingLayerIndex(b->GetSortingLayerName());
                         return la != lb ? la < lb : a->GetSortingOrder() < b->GetSortingOrder();
                     });
    ViewTree tree;
    for (const Canvas* canvas : roots)
    {
        if (const RectTransform* rect = canvas->GetRectTransform())
        {
            Describe(rect, 0, std::nullopt, tree.m_Nodes);
        }
    }
    return tree;
}

ViewTree ViewTree::Capture(const GameObject* root)
{
    Canvas::ForceUpdateCanvases();
    ViewTree tree;
    if (const RectTransform* rect = RectTransform::Of(root))
    {
        Describe(rect, 0, std::nullopt, tree.m_Nodes);
    }
    return tree;
}

const ViewNode* ViewTree::Find(const std::string& path) const
{
    for (const ViewNode& node : m_Nodes)
    {
        if (node.Path == path)
        {
            return &node;
        }
    }
    const std::string suffix = "/" + path;
    for (const ViewNode& node : m_Nodes)
    {
        if (node.Path.size() > suffix.size() &&
            node.Path.compare(node.Path.size() - suffix.size(), suffix.size(), suffix) == 0)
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
        std::snprintf(buffer, sizeof buffer, " [%.1f, %.1f, %.1f x %.1f]%s%s alpha %.2f", node.ScreenRect.x,
                      node.ScreenRect.y, node.ScreenRect.width, node.ScreenRect.height,
                      node.Visible ? "" : " hidden", node.Interactable ? "" : " not-interactable",
                      node.Alpha);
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
        for (const auto& [key, value] : node.Extra)
        {
            out += " " + key + "=" + value;
        }
        out += '\n';
    }
    return out;
}
} // namespace Engine::UI
