/*
 * Moves the rig and sets the camera's orthographic size frame by frame in Update. Requests arrive
 * as events or follow calls; they clear the old glide and follow state, then go through LerpTo,
 * which moves at once or fills the m_Target fields that Update plays back. Panning and inertia
 * share m_FloorTouchDown: both choose a new screen place for that floor point, and MoveRig shifts
 * the rig until the point appears there. m_UserZoom is written by Awake and ZoomCamera but not by
 * glides, so OnUnfocusCamera can return to it.
 */
#include "world/CameraHandler.h"

#include "world/CameraHandlerReference.h"
#include "world/InputHandler.h"

#include "core/GameEvents/CameraEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Collider.h"
#include "Engine/World/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

// Shared by all handlers and overwritten by each tap's cast, so the hits are good only within
// SelectWorldObject.
std::array<Engine::World::RaycastHit, CameraHandler::WORLD_OBJECT_HIT_CAPACITY>
    CameraHandler::s_WorldObjectHitResults{};

namespace
{
// Single-precision pi / 2, as the glide's ease uses it.
constexpr float kHalfPi = 1.5707964f;
// Share of the remaining way a follow closes each frame.
constexpr float kFollowFactor = 0.1f;

std::string PointText(Engine::Vector3 p)
{
    char text[96];
    // Text that does not fit is cut off but still null-terminated, so huge coordinates only lose
    // digits.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

std::string PointText(Engine::Vector2 p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}
} // namespace

Engine::World::Camera* CameraHandler::GetCamera() const
{
    return m_Camera.Get();
}

bool CameraHandler::IsFollowing() const
{
    // A plain focus has no object to check, so its flag alone counts. A focus whose object was
    // destroyed reads as not followed even before Update clears the flags.
    return m_FollowTarget.Get() != nullptr || FollowedFocus() != nullptr ||
           (m_FollowingFocus && !m_FollowFocusIsObject);
}

void CameraHandler::Awake()
{
    // The factor is exactly 1/2048: a screen 1024 pixels high gives 0.5.
    s_ScreenRatio = static_cast<float>(Engine::Screen::GetHeight()) * 0.00048828125f;
    m_Camera = GetGameObject()->GetComponentInChildren<Engine::World::Camera>(true);
    // The size set in the scene counts as the player's zoom until the first pinch or wheel turn.
    if (Engine::World::Camera* camera = m_Camera.Get())
        m_UserZoom = camera->GetOrthographicSize();
    else
        Engine::Debug::LogError("CameraHandler on '" + GetGameObject()->GetName() +
                                "' has no camera among its children; the camera stays still");
}

void CameraHandler::OnEnable()
{
    m_CameraReference = std::make_unique<BaseReference<CameraHandler>>(this);
    if (CameraHandlerReference* holder = m_CameraHandlerReference.Get())
        holder->SetReference(m_CameraReference.get());
    m_FocusListener = EventManager::AddListener(this, &CameraHandler::OnFocusCamera);
    m_FollowListener = EventManager::AddListener(this, &CameraHandler::OnCameraFollow);
}

void CameraHandler::OnDisable()
{
    // The holder was given a raw pointer, so it has to let go of it before the reset below frees
    // the reference.
    if (CameraHandlerReference* holder = m_CameraHandlerReference.Get())
        holder->UnsetReference(m_CameraReference.get());
    m_CameraReference.reset();
    m_FocusListener.Remove();
    m_FollowListener.Remove();
}

void CameraHandler::Update()
{
    Engine::World::Camera* camera = m_Camera.Get();
    if (camera == nullptr)
        return;
    Engine::Transform* rig = GetTransform();
    const float dt = Engine::Time::GetDeltaTime();

    if (m_TargetTimer > 0.0f)
    {
        m_TargetTimer = std::max(0.0f, m_TargetTimer - dt);
        // A sine ease that starts fast and ends slowly: with 0.25 s left of 0.5 s, e is sin(pi/4),
        // about 0.71. The timer stops at exactly 0, so the last frame has e = 1 and lands on the
        // goal. LerpTo starts the timer only with a positive m_TargetTime, which keeps the
        // division valid.
        const float e = std::sin((1.0f - m_TargetTimer / m_TargetTime) * kHalfPi);
        Engine::Transform* followed = m_FollowTarget.Get();
        // A followed transform may move during the glide, so its position is read afresh; a focus
        // target is approached at the point LerpTo stored.
        const Engine::Vector3 goal = followed != nullptr ? followed->GetPosition() : m_TargetPosition;
        rig->SetPosition(m_TargetStartPosition + (goal - m_TargetStartPosition) * e);
        const float size = m_TargetStartZoom + e * (m_TargetZoom - m_TargetStartZoom);
        camera->SetOrthographicSize(Engine::Mathf::Clamp(size, m_fovMin, m_focusFovMax));
        return;
    }
    // A destroyed followed transform reads null: following it has ended.
    if (Engine::Transform* followed = m_FollowTarget.Get())
    {
        // From 10 units away the rig is 9 off after one frame and 8.1 after two, if the target
        // stands still. The pan rectangle is not applied while following.
        rig->SetPosition(Engine::Vector3::Lerp(rig->GetPosition(), PositionToFloor(followed->GetPosition()),
                                               kFollowFactor));
        return;
    }
    if (m_FollowingFocus)
    {
        ICameraFocus* focus = FollowedFocus();
        // Null with m_FollowFocusIsObject set means the object is gone. Null without it is a plain
        // focus, followed at its stored point.
        if (focus != nullptr || !m_FollowFocusIsObject)
        {
            const Engine::Vector3 point = focus != nullptr ? focus->Position() : m_FollowFocusPoint;
            rig->SetPosition(
                Engine::Vector3::Lerp(rig->GetPosition(), PositionToFloor(point), kFollowFactor));
            return;
        }
        DropFollowTargets(); // its object was destroyed: following ends
    }
    HandleTouch();
    // Without an input handler the offset is 0, which ZoomCamera ignores.
    ZoomCamera(m_InputHandler ? m_InputHandler.Get()->GetScrollWheel() : 0.0f, m_ZoomSpeedMouse);
}

void CameraHandler::HandleTouch()
{
    const InputHandler* input = m_InputHandler.Get();
    const int count = input != nullptr ? input->touchCount() : 0;
    // The first frame of a pinch only stores the finger positions; later frames zoom by the change
    // in their distance. Fingers going from 200 to 220 pixels apart give a spread of 20, which at
    // speed 0.1 lowers the size by 2.
    if (count == 2)
    {
        const Engine::Vector2 p0 = input->GetTouch(0).position;
        const Engine::Vector2 p1 = input->GetTouch(1).position;
        if (m_WasZooming)
        {
            const float spread =
                (p0 - p1).Magnitude() - (m_LastZoomPositions[0] - m_LastZoomPositions[1]).Magnitude();
            ZoomCamera(spread, m_ZoomSpeedTouch);
        }
        m_LastZoomPositions = {p0, p1};
        m_WasZooming = true;
        return;
    }
    if (count == 1)
    {
        // If a second finger comes back, the pinch has to measure from new positions and not from
        // those of the earlier one.
        m_WasZooming = false;
        const InputHandler::Touch t = input->GetTouch(0);
        switch (t.phase)
        {
        case InputHandler::TouchPhase::Began:
            // This floor point is the anchor for the whole pan and for the inertia after it.
            m_FloorTouchDown = ScreenToFloor(t.position);
            m_DeltaPan = 0.0f;
            m_PanFingerId = t.fingerId;
            m_TouchBegan = true;
            break;
        case InputHandler::TouchPhase::Ended:
            // A touch that began and ended within one frame is seen only as ended: it has not panned,
            // whatever the touch before it did.
            if (!m_TouchBegan)
                m_DeltaPan = 0.0f;
            m_TouchBegan = false;
            // m_DeltaPan sums the pan steps of this touch: steps of 4 and 5 still make a tap, 4
            // and 7 do not.
            if (m_DeltaPan < DEADZONE)
            {
                SelectWorldObject(t.position);
                m_DeltaPan = 0.0f;
            }
            break;
        case InputHandler::TouchPhase::Moved:
            // Only the finger that set the anchor pans. Another one, left over from a pinch, would
            // be measured against a floor point it did not touch.
            if (t.fingerId == m_PanFingerId)
                PanCamera(t.position);
            break;
        case InputHandler::TouchPhase::Stationary:
            break;
        case InputHandler::TouchPhase::Canceled:
            // A cancelled touch selects nothing.
            m_TouchBegan = false;
            break;
        }
        return;
    }
    if (count >= 3)
    {
        m_WasZooming = false;
        return;
    }
    // No touch: the last pan goes on as inertia.
    if (!m_LockPanning && m_Speed > 0.0f)
    {
        const float dt = Engine::Time::GetDeltaTime();
        // At 600 pixels per second and 0.02 s, a deceleration of 2000 leaves 560, so the anchor
        // moves up to 11.2 pixels this frame.
        m_Speed = std::max(0.0f, m_Speed - m_Deceleration * dt);
        // Needs a camera: Update checks for one before it calls HandleTouch, and a direct caller
        // has to do the same while m_Speed is above 0.
        const Engine::Vector3 s = m_Camera.Get()->WorldToScreenPoint(m_FloorTouchDown);
        const Engine::Vector3 q = s + m_Direction * (m_Speed * dt);
        MoveRig(ScreenToFloor(Engine::Vector2{q.x, q.y}));
    }
    else
    {
        // Locking throws the remaining speed away, so unlocking does not resume an old pan.
        m_Speed = 0.0f;
    }
}

// Moves the anchor's screen place one step towards the finger, then shifts the rig to match. The
// speed left in m_Speed and m_Direction is what HandleTouch continues as inertia once no finger is
// down.
void CameraHandler::PanCamera(Engine::Vector2 screenPosition)
{
    Engine::World::Camera* camera = m_Camera.Get();
    if (m_LockPanning || camera == nullptr)
        return;
    const Engine::Vector3 p{screenPosition.x, screenPosition.y, 0.0f};
    const Engine::Vector3 s = camera->WorldToScreenPoint(m_FloorTouchDown);
    // The depth of the touch-down point takes part in the distance and the direction.
    const Engine::Vector3 d = (p - s) * SCREEN_RATIO();
    const float m = std::min(m_MaxDistance, d.Magnitude());
    // The speed from which m_Acceleration, used as braking, would stop after m: 100 pixels at 2000
    // give about 632 pixels per second. The further the finger is ahead, the faster the chase, up
    // to m_MaxDistance.
    m_Speed = std::sqrt(m * 2.0f * m_Acceleration);
    m_Direction = d.Normalized();
    // Limits the step to the remaining distance. With m = 1 the speed is about 63, and 0.016 s
    // would give 1.01, so the step becomes 1.
    const float step = std::min(m_Speed * Engine::Time::GetDeltaTime(), m);
    m_DeltaPan += step;
    const Engine::Vector3 q = s + m_Direction * step;
    MoveRig(ScreenToFloor(Engine::Vector2{q.x, q.y}));
}

void CameraHandler::MoveRig(Engine::Vector3 floorPoint)
{
    Engine::Transform* rig = GetTransform();
    // The rig moves against the wanted shift: to show the anchor 2 units further along x, the rig
    // goes 2 units back along x.
    rig->SetPosition(rig->GetPosition() - (floorPoint - m_FloorTouchDown));
    ClampPosition();
}

void CameraHandler::ZoomCamera(float offset, float speed)
{
    Engine::World::Camera* camera = m_Camera.Get();
    // A zero offset has to leave here: Update passes one on every idle frame, and after a focus
    // glide to size 40 the clamp below would pull the camera to m_fovMax and overwrite m_UserZoom.
    if (offset == 0.0f || m_LockPanning || camera == nullptr)
        return;
    // A positive offset zooms in: size 10 with offset 2 and speed 0.5 becomes 9.
    const float size =
        Engine::Mathf::Clamp(camera->GetOrthographicSize() - offset * speed, m_fovMin, m_fovMax);
    camera->SetOrthographicSize(size);
    m_UserZoom = size;
}

void CameraHandler::SelectWorldObject(Engine::Vector2 screenPosition)
{
    Engine::World::Camera* camera = m_Camera.Get();
    if (camera == nullptr)
        return;
    // The array's size limits how many hits can compete for one tap.
    const int count = Engine::World::Physics::RaycastNonAlloc(camera->ScreenPointToRay(screenPosition),
                                                              s_WorldObjectHitResults);
    IWorldSelector* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i)
    {
        const Engine::World::RaycastHit& hit = s_WorldObjectHitResults[static_cast<std::size_t>(i)];
        Engine::GameObject* object = hit.GetGameObject();
        // The collider may sit on a child of the selectable object, so the search goes up through
        // the parents.
        IWorldSelector* selector =
            object != nullptr ? object->GetComponentInParent<IWorldSelector>() : nullptr;
        if (selector == nullptr || !selector->CanSelect())
            continue;
        // The lower priority number wins and distance only breaks ties: priority 1 at distance 9
        // beats priority 2 at distance 3. The order of the hits therefore does not matter, except
        // between full equals, where the first stays.
        if (best == nullptr || selector->Priority() < best->Priority() ||
            (selector->Priority() == best->Priority() && hit.distance < bestDistance))
        {
            best = selector;
            bestDistance = hit.distance;
        }
    }
    if (best != nullptr && best->CanSelect())
        best->OnWorldSelect();
}

Engine::Vector3 CameraHandler::ScreenToFloor(Engine::Vector2 screenPosition) const
{
    const Engine::World::Camera* camera = m_Camera.Get();
    float enter = 0.0f;
    if (camera != nullptr)
    {
        const Engine::Ray ray = camera->ScreenPointToRay(screenPosition);
        if (m_Floor.Raycast(ray, enter))
            return ray.GetPoint(enter);
    }
    Engine::Debug::LogError("NO POINT FOUND 1: " + PointText(screenPosition));
    return Engine::Vector3::Zero();
}

Engine::Vector3 CameraHandler::PositionToFloor(Engine::Vector3 point) const
{
    if (point.y == 0.0f)
        return point;
    const Engine::World::Camera* camera = m_Camera.Get();
    const bool above = point.y > 0.0f;
    if (camera != nullptr)
    {
        // Slides the point along the view direction to y = 0, so it stays at the same place on an
        // orthographic screen. With a view 45 degrees down towards +z, (0, 10, 0) becomes (0, 0,
        // 10). A point below the floor goes the opposite way, up to it.
        const Engine::Vector3 view = camera->GetViewDirection();
        const Engine::Ray ray(point, above ? view : view * -1.0f);
        float enter = 0.0f;
        if (m_Floor.Raycast(ray, enter))
            return ray.GetPoint(enter);
    }
    Engine::Debug::LogError(std::string(above ? "NO POINT FOUND 3: " : "NO POINT FOUND 2: ") +
                            PointText(point));
    // With no camera, or a view that misses the floor, the point is projected vertically instead.
    return Engine::Vector3{point.x, 0.0f, point.z};
}

Engine::Vector3 CameraHandler::ClampPosition(Engine::Vector3 position) const
{
    // Also sets y to 0, which keeps the rig on the floor plane.
    return Engine::Vector3{Engine::Mathf::Clamp(position.x, m_xMin, m_xMax), 0.0f,
                           Engine::Mathf::Clamp(position.z, m_zMin, m_zMax)};
}

void CameraHandler::ClampPosition()
{
    GetTransform()->SetPosition(ClampPosition(GetTransform()->GetPosition()));
}

void CameraHandler::LerpTo(Engine::Vector3 worldPosition, float zoom, float time)
{
    Engine::World::Camera* camera = m_Camera.Get();
    m_Speed = 0.0f;
    if (camera == nullptr)
        return;
    Engine::Transform* rig = GetTransform();
    // A glide needs a time: with no default glide time either, the move happens at once.
    const float glideTime = time > 0.0f ? time : m_WorldSelectTime;
    // Time 0 with m_WorldSelectTime 0.5 glides for half a second; a negative time jumps whatever
    // the default is.
    if (time < 0.0f || !(glideTime > 0.0f))
    {
        rig->SetPosition(PositionToFloor(worldPosition));
        camera->SetOrthographicSize(Engine::Mathf::Clamp(zoom, m_fovMin, m_focusFovMax));
        StopGlide();
        return;
    }
    // Leaves the timer alone, so callers stop an old glide first; otherwise it would carry on to
    // its former goal.
    if (worldPosition == rig->GetPosition() && camera->GetOrthographicSize() == zoom)
        return;
    m_TargetStartPosition = rig->GetPosition();
    m_TargetPosition = PositionToFloor(worldPosition);
    // Removes any rounding the ray left in y.
    m_TargetPosition.y = 0.0f;
    m_TargetStartZoom = camera->GetOrthographicSize();
    m_TargetZoom = Engine::Mathf::Clamp(zoom, m_fovMin, m_focusFovMax);
    m_TargetTime = glideTime;
    m_TargetTimer = glideTime;
}

void CameraHandler::StopGlide()
{
    // A timer of 0 is what marks no glide; the other m_Target fields keep old values that are not
    // read until LerpTo refills them.
    m_TargetTimer = 0.0f;
}

void CameraHandler::DropFollowTargets()
{
    // These are cleared together because Update and IsFollowing read them in combination.
    // m_FollowFocusPoint may stay, as it is read only while m_FollowingFocus is set.
    m_FollowTarget = nullptr;
    m_FollowCameraFocus = nullptr;
    m_FollowCameraFocusObject = nullptr;
    m_FollowFocusIsObject = false;
    m_FollowingFocus = false;
}

CameraHandler::ICameraFocus* CameraHandler::FollowedFocus() const
{
    // The raw pointer is handed out only while the weak reference to the same object is alive. A
    // plain focus gives null too, so callers also look at m_FollowFocusIsObject.
    if (!m_FollowingFocus || !m_FollowFocusIsObject || m_FollowCameraFocusObject.Get() == nullptr)
        return nullptr;
    return m_FollowCameraFocus;
}

void CameraHandler::FollowTarget(Engine::Transform* target, float zoomLevel, float time)
{
    DropFollowTargets();
    m_FollowTarget = target;
    StopGlide();
    if (target != nullptr)
        LerpTo(target->GetPosition(), zoomLevel, time);
    StopInertia();
}

void CameraHandler::FollowTarget(ICameraFocus* target, float time)
{
    DropFollowTargets();
    StopGlide();
    if (target != nullptr)
    {
        // Decides how the target is held: an engine object can be watched through a weak
        // reference, while for anything else the pointer is not kept, only its position now.
        auto* object = dynamic_cast<Engine::Object*>(target);
        m_FollowingFocus = true;
        m_FollowFocusIsObject = object != nullptr;
        m_FollowCameraFocus = object != nullptr ? target : nullptr;
        m_FollowCameraFocusObject = object;
        m_FollowFocusPoint = target->Position();
        LerpTo(target->Position(), target->ZoomLevel(), time);
    }
    StopInertia();
}

void CameraHandler::OnUnfocusCamera()
{
    StopGlide();
    StopInertia();
    DropFollowTargets();
    // Following and focus glides may leave the rig outside the pan rectangle, so the way back ends
    // at the nearest point inside it.
    LerpTo(ClampPosition(GetTransform()->GetPosition()), m_UserZoom, m_WorldSelectTime);
}

void CameraHandler::OnFocusCamera(const GameEvents::FocusCameraEvent& e)
{
    Engine::Vector3 w = e.m_Position;
    // Uses the same limits as LerpTo, so the offset fits the zoom really reached: a request for 60
    // with a limit of 40 and an offset of 0.5 along z shifts the point by 20.
    if (e.m_ApplyOffset)
        w = w - m_FocusOffset * Engine::Mathf::Clamp(e.m_ZoomLevel, m_fovMin, m_focusFovMax);
    StopGlide();
    StopInertia();
    DropFollowTargets();
    LerpTo(w, e.m_ZoomLevel, e.m_Time);
}

void CameraHandler::OnCameraFollow(const GameEvents::FollowCameraEvent& e)
{
    FollowTarget(e.m_CameraFocus, e.m_Time);
}

void CameraHandler::RegisterType()
{
    // The strings are the keys in scene and prefab files; changing one cuts saved values off from
    // their member.
    Engine::ComponentRegistry::RegisterComponent<CameraHandler>("CameraHandler")
        .Field("m_InputHandler", &CameraHandler::m_InputHandler)
        .Field("m_CameraHandlerReference", &CameraHandler::m_CameraHandlerReference)
        .Field("m_xMin", &CameraHandler::m_xMin)
        .Field("m_xMax", &CameraHandler::m_xMax)
        .Field("m_zMin", &CameraHandler::m_zMin)
        .Field("m_zMax", &CameraHandler::m_zMax)
        .Field("m_fovMin", &CameraHandler::m_fovMin)
        .Field("m_fovMax", &CameraHandler::m_fovMax)
        .Field("m_focusFovMax", &CameraHandler::m_focusFovMax)
        .Field("m_ZoomSpeedTouch", &CameraHandler::m_ZoomSpeedTouch)
        .Field("m_ZoomSpeedMouse", &CameraHandler::m_ZoomSpeedMouse)
        .Field("m_WorldSelectTime", &CameraHandler::m_WorldSelectTime)
        .Field("m_Acceleration", &CameraHandler::m_Acceleration)
        .Field("m_Deceleration", &CameraHandler::m_Deceleration)
        .Field("m_MaxDistance", &CameraHandler::m_MaxDistance)
        .Field("m_FocusOffset", &CameraHandler::m_FocusOffset);
}
