#pragma once

// CameraHandler: the component on the park camera's rig, an object that moves over the floor plane
// (y = 0) with the orthographic camera as its child. It pans with one finger (the floor point under
// the finger chases the finger, with a speed law and inertia), zooms with two fingers or the mouse
// wheel, and selects tapped world objects by a ray cast with a priority rule. Touches come from the
// shared InputHandler, so a screen that covers the world keeps them away.
//
// Other code moves the camera with GameEvents::FocusCameraEvent (glide to a point and zoom),
// GameEvents::FollowCameraEvent (glide to a target and keep following it), or through the
// CameraHandlerReference asset:
//
//   if (CameraHandler* camera = m_CameraHandlerReference->Reference()) {
//       camera->SetLockPanning(true);                 // tutorials, the custom-map editor
//       camera->FollowTarget(focus, 0.5f);            // glide there, then follow
//       camera->OnUnfocusCamera();                    // back to the player's own zoom
//   }
//
// Zoom is the camera's orthographic size (half the visible height in world units; smaller is
// closer). Screen positions are pixels from the bottom-left. Each frame does exactly one of: a
// running glide; following a transform; following a focus target; touches and the wheel. So touches
// are not looked at while a glide runs or while the camera follows something. LockPanning stops
// panning, zooming and inertia but not taps.
//
// Followed targets are held weakly: a followed transform or focus component that is destroyed ends
// the following. A focus target that is not an engine object is followed at the point it had when the
// follow began (the event's pointer is valid during the raise only).

#include "world/ICameraFocus.h"
#include "world/IWorldSelector.h"

#include "core/BaseReference.h"
#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Plane.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"
#include "Engine/World/RaycastHit.h"

#include <array>
#include <memory>
#include <string>

class CameraHandlerReference;
class InputHandler;

namespace Engine
{
class Transform;
}
namespace Engine::World
{
class Camera;
}
namespace GameEvents
{
struct FocusCameraEvent;
struct FollowCameraEvent;
} // namespace GameEvents

class CameraHandler : public Engine::Behaviour
{
public:
    using ICameraFocus = ::ICameraFocus;
    using IWorldSelector = ::IWorldSelector;

    // Pan distance below which a touch that ends counts as a tap.
    static constexpr float DEADZONE = 10.0f;
    static constexpr int WORLD_SELECT_PRIORITY_MANAGER = 0;
    static constexpr int WORLD_SELECT_PRIORITY_STATION = 1;
    static constexpr int WORLD_SELECT_PRIORITY_PERSON = 2;
    static constexpr int WORLD_OBJECT_HIT_CAPACITY = 8;

    // The screen height in pixels / 2048, taken when a handler is created.
    static float SCREEN_RATIO() { return s_ScreenRatio; }

    Engine::World::Camera* GetCamera() const;
    bool GetLockPanning() const { return m_LockPanning; }
    void SetLockPanning(bool locked) { m_LockPanning = locked; }
    // True while a glide runs.
    bool IsLerping() const { return m_TargetTimer > 0.0f; }

    // Glides to the transform (zoom level, seconds), then keeps following it; null only stops
    // following.
    void FollowTarget(Engine::Transform* target, float zoomLevel, float time);
    // Glides to the target's position and zoom level, then keeps following it; null only stops
    // following.
    void FollowTarget(ICameraFocus* target, float time);
    // Drops any focus or follow and glides back to the player's own zoom.
    void OnUnfocusCamera();

    // The steps of a frame, public for tests and tools.
    // Glides to the floor point of w at zoom z over t seconds (0: the default glide time; negative:
    // at once). Always stops the inertia.
    void LerpTo(Engine::Vector3 worldPosition, float zoom, float time);
    void HandleTouch();
    void PanCamera(Engine::Vector2 screenPosition);
    void ZoomCamera(float offset, float speed);
    void SelectWorldObject(Engine::Vector2 screenPosition);
    // The floor point under a screen position; the zero vector (and an error line) when the ray
    // misses the floor.
    Engine::Vector3 ScreenToFloor(Engine::Vector2 screenPosition) const;
    // The rig position from which the camera sees p where it sees the rig's own floor point.
    Engine::Vector3 PositionToFloor(Engine::Vector3 point) const;
    Engine::Vector3 ClampPosition(Engine::Vector3 position) const;
    void ClampPosition();
    void OnFocusCamera(const GameEvents::FocusCameraEvent& e);
    void OnCameraFollow(const GameEvents::FollowCameraEvent& e);

    float GetUserZoom() const { return m_UserZoom; }
    float GetSpeed() const { return m_Speed; }
    Engine::Vector3 GetDirection() const { return m_Direction; }
    float GetDeltaPan() const { return m_DeltaPan; }
    bool IsFollowing() const;

    // Registers the component type "CameraHandler" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<InputHandler> m_InputHandler;
    Engine::WeakRef<CameraHandlerReference> m_CameraHandlerReference;
    // The rectangle on the floor that the rig may occupy.
    float m_xMin = -50.0f;
    float m_xMax = 50.0f;
    float m_zMin = -50.0f;
    float m_zMax = 50.0f;
    // The player's zoom range, and the largest zoom a focus glide may reach.
    float m_fovMin = 5.0f;
    float m_fovMax = 30.0f;
    float m_focusFovMax = 40.0f;
    float m_ZoomSpeedTouch = 0.1f;
    float m_ZoomSpeedMouse = 0.5f;
    // Default glide time in seconds.
    float m_WorldSelectTime = 0.5f;
    // The pan speed law (pixels per second squared, pixels) and the inertia's slowing.
    float m_Acceleration = 2000.0f;
    float m_Deceleration = 2000.0f;
    float m_MaxDistance = 100.0f;
    // Applied, scaled by zoom, to focus requests that ask for it.
    Engine::Vector3 m_FocusOffset;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StopGlide();
    void StopInertia() { m_Speed = 0.0f; }
    void DropFollowTargets();
    void MoveRig(Engine::Vector3 floorPoint);
    ICameraFocus* FollowedFocus() const;

    static inline float s_ScreenRatio = 2340.0f / 2048.0f;
    static std::array<Engine::World::RaycastHit, WORLD_OBJECT_HIT_CAPACITY> s_WorldObjectHitResults;

    std::unique_ptr<BaseReference<CameraHandler>> m_CameraReference;
    Engine::WeakRef<Engine::World::Camera> m_Camera;
    float m_DeltaPan = 0.0f;
    int m_PanFingerId = -1;
    // The touch under way was seen beginning.
    bool m_TouchBegan = false;
    bool m_WasZooming = false;
    std::array<Engine::Vector2, 2> m_LastZoomPositions{};
    Engine::Vector3 m_TargetStartPosition;
    Engine::Vector3 m_TargetPosition;
    float m_TargetStartZoom = 0.0f;
    float m_TargetZoom = 0.0f;
    float m_TargetTime = 0.0f;
    float m_TargetTimer = 0.0f;
    float m_UserZoom = 0.0f;
    Engine::Vector3 m_FloorTouchDown;
    float m_Speed = 0.0f;
    Engine::Vector3 m_Direction;
    Engine::Plane m_Floor{Engine::Vector3::Up(), 0.0f};
    bool m_LockPanning = false;
    Engine::WeakRef<Engine::Transform> m_FollowTarget;
    // The followed focus: a pointer checked through its object's weak reference, or, for a plain
    // focus, the point it had when following began.
    ICameraFocus* m_FollowCameraFocus = nullptr;
    Engine::WeakRef<Engine::Object> m_FollowCameraFocusObject;
    bool m_FollowFocusIsObject = false;
    Engine::Vector3 m_FollowFocusPoint;
    bool m_FollowingFocus = false;
    bool m_ReportedMissingCamera = false;
    EventManager::EventListenerHandle m_FocusListener;
    EventManager::EventListenerHandle m_FollowListener;
};
