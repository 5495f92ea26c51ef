/*
 * Settles which camera, pixel size and scale factor a canvas draws with, and keeps it known to the
 * CanvasModule. Questions about these are answered by the outermost enabled canvas above, or by
 * the canvas itself when none is enabled. Setters that affect size go through BumpSizes, which
 * renews the size epoch and updates rectangles; those for sorting or plane distance only touch the
 * module. Enabling links the canvas to its RectTransform and registers it; disabling undoes both.
 */
#include "Engine/UI/Canvas.h"

#include "CanvasModule.h"
#include "Engine/Debug.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/World/Camera.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{
namespace
{
// One list for the whole process, built on first use and not tied to a runtime.
std::vector<std::string>& SortingLayers()
{
    static std::vector<std::string> s_Layers{"Default"};
    return s_Layers;
}

// Uses Current(), which does not create a module, so a canvas can be set up before one exists. For
// a disabled canvas the epoch is renewed but its rectangles are left alone.
void BumpSizes(const Canvas& canvas)
{
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->BumpSizeEpoch();
    }
    if (RectTransform* rect = canvas.GetRectTransform(); rect != nullptr && canvas.IsActiveAndEnabled())
    {
        rect->ForceUpdateRectTransforms();
    }
}
} // namespace

void Canvas::SetRenderMode(RenderMode mode)
{
    if (mode != m_RenderMode)
    {
        m_RenderMode = mode;
        BumpSizes(*this);
    }
}

World::Camera* Canvas::GetWorldCamera() const
{
    return m_Camera.Get();
}

void Canvas::SetWorldCamera(World::Camera* camera)
{
    m_Camera = camera;
    BumpSizes(*this);
}

void Canvas::SetPlaneDistance(float distance)
{
    // Written as !(distance > 0) so that NaN is refused too, since a comparison with NaN is false.
    if (!(distance > 0.0f) || !std::isfinite(distance))
    {
        Debug::LogError("Canvas '" + GetName() + "': plane distance " + std::to_string(distance) +
                        " refused; it stays " + std::to_string(m_PlaneDistance));
        return;
    }
    m_PlaneDistance = distance;
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

float Canvas::GetUsedPlaneDistance() const
{
    if (m_PlaneDistance > 0.0f && std::isfinite(m_PlaneDistance))
    {
        return m_PlaneDistance;
    }
    // Only a file can bring this value (the setter refuses it).
    if (!m_ReportedPlaneDistance)
    {
        Debug::LogError("Canvas '" + GetName() + "': plane distance " + std::to_string(m_PlaneDistance) +
                        " unusable; 100 used");
        m_ReportedPlaneDistance = true;
    }
    return 100.0f;
}

// Null for an overlay root, and also when the root's camera is gone or has no valid projection.
// Combined with IsScreenCanvas, null tells a canvas drawn straight on the screen from a world
// canvas without a camera.
World::Camera* Canvas::GetEventCamera() const
{
    const Canvas* root = GetRootCanvas();
    if (root == nullptr)
    {
        root = this;
    }
    if (root->m_RenderMode == RenderMode::ScreenSpaceOverlay)
    {
        return nullptr;
    }
    World::Camera* camera = root->m_Camera.Get();
    return camera != nullptr && camera->HasValidProjection() ? camera : nullptr;
}

bool Canvas::IsScreenCanvas() const
{
    const Canvas* root = GetRootCanvas();
    if (root == nullptr)
    {
        root = this;
    }
    return root->m_RenderMode != RenderMode::WorldSpace;
}

// A screen canvas with a usable camera fills that camera's pixel rectangle; everything else, world
// space included, gets the screen size.
Vector2 Canvas::GetPixelSize() const
{
    if (IsScreenCanvas())
    {
        if (const World::Camera* camera = GetEventCamera())
        {
            const Rect pixels = camera->GetPixelRect();
            return {pixels.width, pixels.height};
        }
    }
    return {static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
}

void Canvas::SetSortingOrder(int order)
{
    m_SortingOrder = order;
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

void Canvas::SetOverrideSorting(bool overrideSorting)
{
    m_OverrideSorting = overrideSorting;
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

void Canvas::SetSortingLayerName(std::string name)
{
    m_SortingLayerName = std::move(name);
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

// An enabled CanvasScaler on the root takes precedence over the stored factor. The stored one is
// checked because GetRootSize divides by it.
float Canvas::GetScaleFactor() const
{
    const Canvas* root = GetRootCanvas();
    if (root == nullptr)
    {
        root = this;
    }
    if (const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->IsActiveAndEnabled())
    {
        return scaler->ComputeScaleFactor();
    }
    if (!(root->m_ScaleFactor > 0.0f) || !std::isfinite(root->m_ScaleFactor))
    {
        // Only a file can bring this value (the setter refuses it).
        if (!root->m_ReportedScale)
        {
            Debug::LogError("Canvas '" + root->GetName() + "': scale factor " +
                            std::to_string(root->m_ScaleFactor) + " unusable; 1 used");
            root->m_ReportedScale = true;
        }
        return 1.0f;
    }
    return root->m_ScaleFactor;
}

void Canvas::SetScaleFactor(float factor)
{
    if (!(factor > 0.0f) || !std::isfinite(factor))
    {
        Debug::LogError("Canvas '" + GetName() + "': scale factor " + std::to_string(factor) +
                        " refused; it stays " + std::to_string(m_ScaleFactor));
        return;
    }
    m_ScaleFactor = factor;
    BumpSizes(*this);
}

// A disabled canvas is never a root; an enabled one is a root if no enabled canvas sits above it.
// The search starts at the parent, or it would find this canvas itself.
bool Canvas::IsRootCanvas() const
{
    if (!IsActiveAndEnabled())
    {
        return false;
    }
    const Transform* parent = GetTransform()->GetParent();
    return parent == nullptr || FindCanvas(parent->GetGameObject()) == nullptr;
}

// Does not stop at the first hit: each enabled canvas further up replaces the last, so the
// outermost wins. Null if none is enabled.
Canvas* Canvas::GetRootCanvas() const
{
    Canvas* root = nullptr;
    for (const Transform* t = GetTransform(); t != nullptr; t = t->GetParent())
    {
        if (Canvas* canvas = t->GetGameObject()->GetComponent<Canvas>();
            canvas != nullptr && canvas->IsActiveAndEnabled())
        {
            root = canvas;
        }
    }
    return root;
}

RectTransform* Canvas::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

// Turns pixels into canvas units: 1920 x 1080 at factor 2 gives 960 x 540.
Vector2 Canvas::GetRootSize() const
{
    const float factor = GetScaleFactor();
    const Vector2 pixels = GetPixelSize();
    return {pixels.x / factor, pixels.y / factor};
}

Canvas* Canvas::FindCanvas(const GameObject* gameObject)
{
    for (const GameObject* go = gameObject; go != nullptr;)
    {
        if (Canvas* canvas = go->GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled())
        {
            return canvas;
        }
        const Transform* parent = go->GetTransform()->GetParent();
        go = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Layouts and graphics are brought up to date first; the forced refresh then rebuilds the draw
// list even if nothing is marked as changed, and drops cached rectangle sizes.
void Canvas::ForceUpdateCanvases()
{
    CanvasModule& module = CanvasModule::Get();
    module.PerformUpdate();
    module.RefreshDrawList(true);
}

void Canvas::SetSortingLayers(std::vector<std::string> names)
{
    if (names.empty())
    {
        names.emplace_back("Default");
    }
    SortingLayers() = std::move(names);
}

// An unknown name sorts with the first layer, index 0.
int Canvas::GetSortingLayerIndex(const std::string& name)
{
    const std::vector<std::string>& layers = SortingLayers();
    const auto it = std::find(layers.begin(), layers.end(), name);
    return it != layers.end() ? static_cast<int>(it - layers.begin()) : 0;
}

void Canvas::OnEnable()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        Debug::LogError("Canvas on '" + GetName() +
                        "' needs a RectTransform on its object; it draws nothing");
        return;
    }
    // CanvasModule::Traverse reads this link to recognise a nested canvas without a component
    // lookup.
    rect->m_Canvas = this;
    CanvasModule::Get().AddCanvas(this);
    rect->ForceUpdateRectTransforms();
}

void Canvas::OnDisable()
{
    // Clears the link only if it still points here, so that another canvas's link survives.
    if (RectTransform* rect = GetRectTransform(); rect != nullptr && rect->m_Canvas == this)
    {
        rect->m_Canvas = nullptr;
    }
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->RemoveCanvas(this);
    }
}
} // namespace Engine::UI
