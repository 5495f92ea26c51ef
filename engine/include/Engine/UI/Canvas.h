#pragma once
// Canvas: the root of a drawn UI hierarchy. A canvas that has no enabled canvas above it is a root
// canvas. A root overlay canvas (ScreenSpaceOverlay) covers the screen: its world position is the
// screen's centre in pixels and its scale is its scale factor, so its rectangle is the screen size
// divided by that factor and world space under it is screen pixels. A CanvasScaler on the same object
// sets the factor; without one it is m_ScaleFactor.
//
// Canvases seen through a camera:
// - ScreenSpaceCamera with a world camera: the canvas covers that camera's view. It stands on the plane
//   m_PlaneDistance in front of the camera, turned as the camera is, scaled so that it fills the view
//   there; its rectangle is the camera's pixel size divided by the scale factor. Without a camera, or
//   with one whose projection is degenerate, it is an overlay canvas.
// - WorldSpace: laid out like any UI tree (its rectangle is its size delta) where its Transform puts it.
//   With a world camera (its event camera) screen pointers reach it through that camera; without one
//   they do not reach it.
// Pointer input and hit tests reach such a canvas by casting the screen point through its camera onto
// each graphic's plane; a camera that is disabled, on an inactive object or drawing into a texture
// gives its canvases no screen pointers, and a point outside the camera's viewport or beyond its clip
// planes hits nothing there.
//
//   auto* root = Engine::UI::RectTransform::Create("HUD");
//   auto* canvas = root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
//   canvas->SetSortingOrder(10);                         // drawn over canvases of lower order
//   Engine::UI::Canvas::ForceUpdateCanvases();           // layout and vertex rebuilds now
//
// Draw order: canvases seen through cameras first, by the depth of their camera, and overlay canvases
// over them all; within each of these, root canvases (and nested canvases with override sorting) by
// sorting layer, then sorting order, then the order they were enabled in; inside a canvas, hierarchy
// order (a later sibling is drawn over an earlier one). A nested canvas without override sorting is
// drawn as part of its parent; a nested canvas is seen through its root canvas's camera.
//
// The canvas update (layout rebuilds, then vertex rebuilds, then the rectangles of every UI object)
// runs each frame after LateUpdate, and on ForceUpdateCanvases.

#include "Engine/Behaviour.h"
#include "Engine/UI/UIEnumField.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine::World
{
class Camera;
}

namespace Engine::UI
{
namespace detail
{
struct Registration;
}
class RectTransform;

enum class RenderMode
{
    ScreenSpaceOverlay,
    WorldSpace,
    ScreenSpaceCamera,
};

class Canvas final : public Behaviour
{
public:
    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool overrideSorting);
    const std::string& GetSortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name);

    // The camera of a ScreenSpaceCamera canvas, or the event camera of a WorldSpace one (null: none).
    World::Camera* GetWorldCamera() const;
    void SetWorldCamera(World::Camera* camera);
    // World units between the camera and a ScreenSpaceCamera canvas (100 by default); values of 0 or
    // less are refused. A canvas outside the camera's clip planes is not seen: nothing of it is hit.
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance);
    // The plane distance in use (a file's unusable value is reported once and 100 used).
    float GetUsedPlaneDistance() const;
    // The camera this canvas is seen and hit through: its root canvas's world camera when the root is
    // ScreenSpaceCamera or WorldSpace and the camera's projection is usable; null for an overlay.
    World::Camera* GetEventCamera() const;
    // Whether the root canvas covers the screen (or its camera's view) and is laid out by it: an
    // overlay, or a ScreenSpaceCamera canvas.
    bool IsScreenCanvas() const;
    // The pixels a root screen canvas covers: the screen, or its camera's viewport.
    Vector2 GetPixelSize() const;

    // The factor from canvas units to screen pixels: the root canvas's (a scaler's, or m_ScaleFactor).
    float GetScaleFactor() const;
    // Used when no CanvasScaler is enabled on the root canvas; values of 0 or less are refused.
    void SetScaleFactor(float factor);

    // Enabled, active, and no enabled canvas above it.
    bool IsRootCanvas() const;
    // The root canvas this canvas belongs to (itself for a root).
    Canvas* GetRootCanvas() const;
    RectTransform* GetRectTransform() const;
    // For a root screen canvas: its pixel size divided by the scale factor.
    Vector2 GetRootSize() const;

    // The nearest enabled canvas at or above the object, or null.
    static Canvas* FindCanvas(const GameObject* gameObject);

    // Runs the canvas update now: pending layout rebuilds, vertex rebuilds, rectangles.
    static void ForceUpdateCanvases();

    // The sorting layers in drawing order (process-wide; "Default" when never set). A canvas naming a
    // layer that is not listed draws on the first layer.
    static void SetSortingLayers(std::vector<std::string> names);
    static int GetSortingLayerIndex(const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::Registration;
    friend class CanvasModule;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    std::string m_SortingLayerName = "Default";
    float m_ScaleFactor = 1.0f;
    WeakRef<World::Camera> m_Camera;
    float m_PlaneDistance = 100.0f;
    mutable bool m_ReportedScale = false;
    mutable bool m_ReportedPlaneDistance = false;
    // The camera view a ScreenSpaceCamera canvas was last laid out for (the module compares it to
    // notice a camera that came, went or changed its viewport).
    mutable bool m_ViewBound = false;
    mutable Vector2 m_ViewPixels;
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::RenderMode, {0, "ScreenSpaceOverlay"}, {1, "WorldSpace"},
                     {2, "ScreenSpaceCamera"})
