/*
 * Converts points between world, viewport and screen space and builds picking rays for a camera.
 * The viewport runs from 0 to 1 across the camera's pixel rectangle, and z carries the depth along
 * the view through every conversion. The conversions first ask CheckProjection and fall back to
 * the view's centre when the settings cannot give a usable projection. Enabled cameras list
 * themselves in WorldModule, which the static lookups search.
 */
#include "Engine/World/Camera.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/World/RenderTexture.h"

#include "WorldModule.h"

#include <cmath>

namespace Engine::World
{
namespace
{
bool Finite(float value)
{
    return std::isfinite(value);
}
} // namespace

Camera* Camera::GetMain()
{
    WorldModule* world = RuntimeModule::Find<WorldModule>();
    if (world == nullptr)
    {
        return nullptr;
    }
    // The first match in the module's list wins if several enabled cameras carry the tag. The
    // result is null when none does.
    for (Camera* camera : world->Cameras)
    {
        if (camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera"))
        {
            return camera;
        }
    }
    return nullptr;
}

Camera* Camera::GetCurrent()
{
    WorldModule* world = RuntimeModule::Find<WorldModule>();
    return world != nullptr ? world->Current : nullptr;
}

std::vector<Camera*> Camera::GetAllCameras()
{
    std::vector<Camera*> cameras;
    if (WorldModule* world = RuntimeModule::Find<WorldModule>())
    {
        for (Camera* camera : world->Cameras)
        {
            if (camera->IsActiveAndEnabled())
            {
                cameras.push_back(camera);
            }
        }
    }
    return cameras;
}

// Scales the normalised m_Rect by the target texture's size, or by the screen's when no texture is
// set. On an 800x600 screen, an m_Rect of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}. Nothing is
// clamped, so callers must expect empty or non-finite results.
Rect Camera::GetPixelRect() const
{
    float width = static_cast<float>(Screen::GetWidth());
    float height = static_cast<float>(Screen::GetHeight());
    if (const RenderTexture* target = m_TargetTexture.Get())
    {
        width = static_cast<float>(target->GetWidth());
        height = static_cast<float>(target->GetHeight());
    }
    return Rect{m_Rect.x * width, m_Rect.y * height, m_Rect.width * width, m_Rect.height * height};
}

int Camera::GetPixelWidth() const
{
    const float width = GetPixelRect().width;
    // The fraction is cut off, so 100.7 gives 100. NaN and infinity are turned away first because
    // casting them to int is undefined.
    return Finite(width) && width > 0.0f ? static_cast<int>(width) : 0;
}

int Camera::GetPixelHeight() const
{
    const float height = GetPixelRect().height;
    return Finite(height) && height > 0.0f ? static_cast<int>(height) : 0;
}

float Camera::GetAspect() const
{
    const Rect pixels = GetPixelRect();
    if (!Finite(pixels.width) || !Finite(pixels.height) || pixels.width <= 0.0f || pixels.height <= 0.0f)
    {
        // A neutral ratio avoids a division by zero and keeps HalfExtents free of a NaN aspect.
        return 1.0f;
    }
    return pixels.width / pixels.height;
}

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture.Get();
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    m_TargetTexture = texture;
}

Vector3 Camera::GetViewDirection() const
{
    return GetTransform()->GetForward();
}

bool Camera::HasValidProjection() const
{
    const Rect pixels = GetPixelRect();
    if (!Finite(pixels.x) || !Finite(pixels.y) || !Finite(pixels.width) || !Finite(pixels.height) ||
        pixels.width <= 0.0f || pixels.height <= 0.0f)
    {
        return false;
    }
    // Near must lie strictly before far. An orthographic camera may have a near plane at or behind
    // itself, while the perspective case below also needs it above 0.
    if (!Finite(m_NearClipPlane) || !Finite(m_FarClipPlane) || m_NearClipPlane >= m_FarClipPlane)
    {
        return false;
    }
    if (m_Orthographic)
    {
        return Finite(m_OrthographicSize) && m_OrthographicSize > 0.0f;
    }
    // The open range 0 to 180 keeps the tangent of the half angle positive and finite in
    // HalfExtents.
    return m_NearClipPlane > 0.0f && Finite(m_FieldOfView) && m_FieldOfView > 0.0f && m_FieldOfView < 180.0f;
}

bool Camera::CheckProjection() const
{
    if (HasValidProjection())
    {
        return true;
    }
    // The warning appears once per camera, since conversions may run many times a frame. The flag
    // is not cleared here when the projection becomes valid again.
    if (!m_DegenerateReported)
    {
        m_DegenerateReported = true;
        Debug::LogWarning("Camera \"" + GetName() + "\": its projection is degenerate (orthographic " +
                          (m_Orthographic ? "true" : "false") + ", size " +
                          std::to_string(m_OrthographicSize) + ", field of view " +
                          std::to_string(m_FieldOfView) + ", viewport " +
                          std::to_string(GetPixelRect().width) + "x" + std::to_string(GetPixelRect().height) +
                          "); every point maps to the view's centre");
    }
    return false;
}

Vector3 Camera::ToCameraSpace(Vector3 world) const
{
    const Transform* transform = GetTransform();
    // Only position and rotation are undone, so the transform's scale has no effect on the view.
    // FromCameraSpace is the reverse step.
    return Quaternion::Inverse(transform->GetRotation()) * (world - transform->GetPosition());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const
{
    const Transform* transform = GetTransform();
    return transform->GetPosition() + transform->GetRotation() * local;
}

// Gives half the view's width and height: in world units for orthographic, at depth 1 for
// perspective. A field of view of 90 degrees with aspect 2 gives tan 45 = 1 and so {2, 1}; callers
// multiply that by the depth.
Vector2 Camera::HalfExtents() const
{
    const float aspect = GetAspect();
    if (m_Orthographic)
    {
        return {m_OrthographicSize * aspect, m_OrthographicSize};
    }
    const float tangent = std::tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
    return {tangent * aspect, tangent};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 local = ToCameraSpace(world);
    if (!CheckProjection())
    {
        return {0.5f, 0.5f, local.z};
    }
    const Vector2 half = HalfExtents();
    // Dividing by the half extents maps the view's edges to -1 and 1, which the return line shifts
    // to 0 and 1. With orthographic size 5 and aspect 2, a local x of 5 gives 5 / 10 = 0.5 and
    // then 0.75.
    float x = local.x / half.x;
    float y = local.y / half.y;
    if (!m_Orthographic)
    {
        // A point on the camera's plane would divide by zero; it lands far off the view instead.
        const float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
        // A point behind the camera has a negative depth, which mirrors x and y. Callers must look
        // at the returned z to tell it from a visible point.
        x /= depth;
        y /= depth;
    }
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    if (!CheckProjection())
    {
        return FromCameraSpace({0.0f, 0.0f, viewport.z});
    }
    const Vector2 half = HalfExtents();
    // Undoes the mapping of WorldToViewportPoint: a viewport x of 0.75 with half width 10 gives
    // back 5.
    float x = (viewport.x * 2.0f - 1.0f) * half.x;
    float y = (viewport.y * 2.0f - 1.0f) * half.y;
    if (!m_Orthographic)
    {
        // The perspective view widens with depth, so at z = 0 every viewport point falls on the
        // camera's own position.
        x *= viewport.z;
        y *= viewport.z;
    }
    return FromCameraSpace({x, y, viewport.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    if (!CheckProjection())
    {
        return {0.5f, 0.5f, screen.z};
    }
    const Rect pixels = GetPixelRect();
    // CheckProjection has already ensured a finite, positive width and height for these divisions.
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const Rect pixels = GetPixelRect();
    if (!CheckProjection())
    {
        // The fallback is the middle of the pixel rectangle, worked out for each axis on its own;
        // an axis with non-finite values gives 0.
        const float x = Finite(pixels.x) && Finite(pixels.width) ? pixels.x + pixels.width * 0.5f : 0.0f;
        const float y = Finite(pixels.y) && Finite(pixels.height) ? pixels.y + pixels.height * 0.5f : 0.0f;
        return {x, y, viewport.z};
    }
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    const Transform* transform = GetTransform();
    if (!CheckProjection())
    {
        return Ray(transform->GetPosition(), transform->GetForward());
    }
    // The ray starts on the near plane, so whatever lies between the camera and that plane is not
    // hit.
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, m_NearClipPlane});
    if (m_Orthographic)
    {
        return Ray(origin, transform->GetForward());
    }
    // Perspective rays fan out from the camera's position. A valid projection has near above 0, so
    // this difference is not zero.
    return Ray(origin, origin - transform->GetPosition());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    // The screen point's z is dropped because the ray puts its origin at the near plane anyway.
    const Vector3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay(viewport);
}

void Camera::Render()
{
    // Refuses a nested call, for example from code that runs during this camera's own rendering.
    if (m_Rendering)
    {
        Debug::LogError("Camera \"" + GetName() + "\": Render was called while it renders");
        return;
    }
    WorldModule::Get().RenderCamera(*this);
}

void Camera::OnEnable()
{
    // The list holds raw pointers, so OnDisable must take the entry out again before the camera
    // goes away.
    WorldModule::Get().Cameras.push_back(this);
}

void Camera::OnDisable()
{
    // Find may return null, in which case there is no list left to clean up.
    if (WorldModule* world = RuntimeModule::Find<WorldModule>())
    {
        WorldModule::Remove(world->Cameras, this);
    }
}
} // namespace Engine::World
