#pragma once
// Canvas: the root of a drawn UI hierarchy. A screen canvas (ScreenSpaceOverlay) that has no enabled
// canvas above it is a root canvas: its RectTransform covers the screen, its world position is the
// screen's centre in pixels and its scale is its scale factor, so its rectangle is the screen size
// divided by that factor and world space under it is screen pixels. A CanvasScaler on the same object
// sets the factor; without one it is m_ScaleFactor.
//
//   auto* root = Engine::UI::RectTransform::Create("HUD");
//   auto* canvas = root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
//   canvas->SetSortingOrder(10);                         // drawn over canvases of lower order
//   Engine::UI::Canvas::ForceUpdateCanvases();           // layout and vertex rebuilds now
//
// Draw order: root canvases (and nested canvases with override sorting) by sorting layer, then sorting
// order, then the order they were enabled in; inside a canvas, hierarchy order (a later sibling is drawn
// over an earlier one). A nested canvas without override sorting is drawn as part of its parent.
// World-space canvases are laid out like any UI tree (their rectangle is their size delta) but are
// not hit by screen pointers: the headless engine has no camera for them.
//
// The canvas update (layout rebuilds, then vertex rebuilds, then the rectangles of every UI object)
// runs each frame after LateUpdate, and on ForceUpdateCanvases.

#include "Engine/Behaviour.h"
#include "Engine/UI/UIEnumField.h"
#include "Engine/Vector2.h"

#include <string>
#include <vector>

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

    // The factor from canvas units to screen pixels: the root canvas's (a scaler's, or m_ScaleFactor).
    float GetScaleFactor() const;
    // Used when no CanvasScaler is enabled on the root canvas; values of 0 or less are refused.
    void SetScaleFactor(float factor);

    // Enabled, active, and no enabled canvas above it.
    bool IsRootCanvas() const;
    // The root canvas this canvas belongs to (itself for a root).
    Canvas* GetRootCanvas() const;
    RectTransform* GetRectTransform() const;
    // For a root screen canvas: the screen size divided by the scale factor.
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

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    std::string m_SortingLayerName = "Default";
    float m_ScaleFactor = 1.0f;
    mutable bool m_ReportedScale = false;
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::RenderMode, {0, "ScreenSpaceOverlay"}, {1, "WorldSpace"})
