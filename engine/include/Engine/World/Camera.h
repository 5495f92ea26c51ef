#pragma once
// Camera: projects the world onto the screen (or its target texture) and renders as a record.
// It looks along its transform's forward axis with its up axis up; screen points are pixels from the
// bottom-left corner of the screen (or target), with z the depth along the view axis in world units.
//
//   Engine::World::Camera* cam = Engine::World::Camera::GetMain();      // enabled, tagged "MainCamera"
//   cam->SetOrthographic(true); cam->SetOrthographicSize(10);           // half the visible height
//   Engine::Vector3 s = cam->WorldToScreenPoint(p);                     // {px, px, depth}
//   Engine::Vector3 back = cam->ScreenToWorldPoint(s);                  // p again
//   Engine::Ray ray = cam->ScreenPointToRay({540, 1170});               // starts on the near plane
//   cam->Render();                                                      // one render now
//
// Every enabled camera of an active object renders once a frame after LateUpdate, in order of depth
// (then of enabling); a camera whose object is inactive renders only when Render is called.
// A render calls the camera object's listeners and image effects (CameraListener.h, ImageEffect.h)
// and records what it drew (Graphics.h).
//
// A degenerate projection (orthographic size or field of view at or below 0, a field of view of 180
// or more, a viewport without area, clip planes out of order, non-finite values) logs a warning once
// per camera and maps every point to the view's centre: WorldToScreenPoint answers the centre with
// the depth, ScreenToWorldPoint the point on the view axis at that depth, and rays run along the view
// axis from the camera's position. Nothing answers NaN.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Ray.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine::World
{
class RenderTexture;
namespace detail
{
struct WorldRegistration;
}

enum class CameraClearFlags
{
    Skybox,
    SolidColor,
    Depth,
    Nothing,
};

class Camera : public Behaviour
{
public:
    // The first enabled camera of an active object tagged "MainCamera", in order of enabling; null
    // when there is none.
    static Camera* GetMain();
    // The camera rendering now (inside listeners and image effects), else null.
    static Camera* GetCurrent();
    // Enabled cameras of active objects, in order of enabling.
    static std::vector<Camera*> GetAllCameras();

    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    // Half the height of the view in world units.
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    // Vertical, in degrees.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance) { m_NearClipPlane = distance; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float distance) { m_FarClipPlane = distance; }
    // The viewport in fractions of the screen or target (0, 0, 1, 1 by default).
    Rect GetRect() const { return m_Rect; }
    void SetRect(Rect viewport) { m_Rect = viewport; }
    // The viewport in pixels of the screen or target.
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Width over height of the viewport in pixels (1 for a viewport without area).
    float GetAspect() const;

    // Null: the camera draws to the screen.
    RenderTexture* GetTargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);
    // Layers drawn: bit 1 << layer of each object layer.
    int GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    CameraClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    bool GetAllowHDR() const { return m_AllowHDR; }
    void SetAllowHDR(bool allow) { m_AllowHDR = allow; }

    // The direction the camera looks along (its forward axis).
    Vector3 GetViewDirection() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the depth along the view axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are fractions of the viewport (0 to 1 inside), z the depth.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (a pixel position; z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f}); }
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Whether the projection is usable (see above); does not log.
    bool HasValidProjection() const;

    // Renders once now, enabled or not. A render started while this camera renders is refused with
    // an error line.
    void Render();
    // Renders so far.
    int GetRenderCount() const { return m_RenderCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::WorldRegistration;
    friend class WorldModule;

    // Camera-space point (x right, y up, z forward) from a world point, and back.
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;
    // Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
    Vector2 HalfExtents() const;
    bool CheckProjection() const;

    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_FieldOfView = 60.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    Rect m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    WeakRef<RenderTexture> m_TargetTexture;
    int m_CullingMask = -1;
    float m_Depth = 0.0f;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    bool m_AllowHDR = true;

    int m_RenderCount = 0;
    bool m_Rendering = false;
    mutable bool m_DegenerateReported = false;
};
} // namespace Engine::World
