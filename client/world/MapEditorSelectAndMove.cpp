/*
 * Turns pointer input into moves of a built station along the ground. A press casts a ray to the
 * ground and picks the station there; while held, the new ground point is compared with the
 * previous one and the difference moves the station through ClampedMove; letting go clears the
 * selection and unlocks the camera. The touch and the mouse path share the selection but keep
 * separate previous points. Awake signs up with the updater for the ticks that run
 * HandleTouchInput; Start copies the manager's plots for the snapping test.
 */
#include "world/MapEditorSelectAndMove.h"

#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/MapEditorBounds.h"
#include "world/MapEditorManager.h"
#include "world/MapEditorStationBlockout.h"

#include "core/Updater.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Physics.h"

#include <cmath>

namespace
{
const std::string kGroundTag = "Ground";
// How far inside the map's minimum edges a dragged station stays.
constexpr float kMinEdgeMargin = 0.5f;
} // namespace

void MapEditorSelectAndMove::Awake()
{
    if (Updater* updater = Updater::Instance())
        updater->RegisterForUpdate(this);
}

void MapEditorSelectAndMove::Start()
{
    // The manager collects its plots in its own Awake, so they are read here in Start and not in
    // Awake.
    m_stationBlockouts.clear();
    if (const MapEditorManager* manager = m_mapEditorManager.Get())
        for (MapEditorStationBlockout* plot : manager->GetStationBlockouts())
            m_stationBlockouts.emplace_back(plot);
}

void MapEditorSelectAndMove::OnUpdate()
{
    HandleTouchInput();
}

Engine::GameObject* MapEditorSelectAndMove::GetSelectedObject() const
{
    return m_selectedObject.Get();
}

// Fails without a main camera, without a hit, or when the object hit has another tag; point is
// then left as it was. An untagged object hit in front of the ground therefore blocks picking and
// dragging.
bool MapEditorSelectAndMove::GroundPoint(Engine::Vector2 screenPosition, Engine::Vector3& point)
{
    const Engine::World::Camera* camera = Engine::World::Camera::GetMain();
    if (camera == nullptr)
        return false;
    Engine::World::RaycastHit hit;
    if (!Engine::World::Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit))
        return false;
    const Engine::GameObject* object = hit.GetGameObject();
    if (object == nullptr || !object->CompareTag(kGroundTag))
        return false;
    point = hit.point;
    return true;
}

bool MapEditorSelectAndMove::TrySelect(Engine::Vector3 groundPoint)
{
    const MapEditorManager* manager = m_mapEditorManager.Get();
    if (manager == nullptr)
        return false;
    // Built stations come in build order, so where two rectangles overlap the one built first is
    // picked. A station without a box collider has no size and cannot be picked.
    for (Engine::GameObject* station : manager->GetBuiltStations())
    {
        auto* collider = station->GetComponent<Engine::World::BoxCollider>();
        if (collider == nullptr)
            continue;
        const Engine::Vector3 p = station->GetTransform()->GetPosition();
        const Engine::Vector3 size = collider->GetSize();
        if (!IsPointWithinBounds(groundPoint, p.x, p.z, size.x, size.z))
            continue;
        m_selectedObject = station;
        m_selectedObjectCollider = collider;
        m_selected = true;
        SetCameraLocked(true);
        return true;
    }
    return false;
}

void MapEditorSelectAndMove::Release()
{
    SetCameraLocked(false);
    m_selected = false;
    m_selectedObject = nullptr;
    m_selectedObjectCollider = nullptr;
}

void MapEditorSelectAndMove::SetCameraLocked(bool locked) const
{
    const CameraHandlerReference* holder = m_cameraHandlerReference.Get();
    if (CameraHandler* camera = holder != nullptr ? holder->Reference() : nullptr)
        camera->SetLockPanning(locked);
}

// Needs a live selected station, and a live collider when bounds are set; the callers test both.
// The height stays as it is. Without bounds the move is not limited.
Engine::Vector3 MapEditorSelectAndMove::ClampedMove(float dx, float dz, bool margin) const
{
    const Engine::GameObject* station = m_selectedObject.Get();
    const Engine::World::BoxCollider* collider = m_selectedObjectCollider.Get();
    const MapEditorBounds* bounds = m_bounds.Get();
    Engine::Vector3 p = station->GetTransform()->GetPosition();
    if (bounds == nullptr)
        return Engine::Vector3{p.x + dx, p.y, p.z + dz};
    const Engine::Vector3 size = collider->GetSize();
    // The upper limit takes off the station's size because its position is its minimum corner.
    // With edges 0 and 20, size 3 and the margin, x stays within 0.5 to 17: a move of 14 from 5
    // gives 19, cut to 17. Touch drags and grid steps ask for the margin, the free mouse drag does
    // not.
    const float inset = margin ? kMinEdgeMargin : 0.0f;
    // Mathf::Clamp stays defined even for a map narrower than the station.
    p.x = Engine::Mathf::Clamp(p.x + dx, bounds->m_xMin + inset, bounds->m_xMax - size.x);
    p.z = Engine::Mathf::Clamp(p.z + dz, bounds->m_zMin + inset, bounds->m_zMax - size.z);
    return p;
}

void MapEditorSelectAndMove::HandleTouchInput()
{
    // With two fingers down nothing is handled, so a selection made before stays until a single
    // touch ends.
    const InputHandler* input = m_inputHandler.Get();
    if (input == nullptr || input->touchCount() != 1)
        return;
    const InputHandler::Touch touch = input->GetTouch(0);
    Engine::Vector3 ground;
    switch (touch.phase)
    {
    case InputHandler::TouchPhase::Began:
        if (GroundPoint(touch.position, ground) && TrySelect(ground))
            m_currentTouchPosWorldSpace = ground;
        break;
    case InputHandler::TouchPhase::Moved:
        if (m_selected && m_selectedObject.Get() != nullptr && m_selectedObjectCollider.Get() != nullptr &&
            GroundPoint(touch.position, ground))
        {
            // The move is the difference between two ground points, not a jump to the finger, so
            // the station keeps its offset from the finger.
            const Engine::Vector3 moved = ClampedMove(ground.x - m_currentTouchPosWorldSpace.x,
                                                      ground.z - m_currentTouchPosWorldSpace.z, true);
            m_selectedObject.Get()->GetTransform()->SetPosition(moved);
            m_currentTouchPosWorldSpace = ground;
        }
        break;
    case InputHandler::TouchPhase::Ended:
        if (m_selected)
            Release();
        break;
    case InputHandler::TouchPhase::Stationary:
    case InputHandler::TouchPhase::Canceled:
        // A cancelled touch leaves the selection in place.
        break;
    }
}

void MapEditorSelectAndMove::HandleMouseInput(bool buttonDown, bool buttonHeld, bool buttonUp,
                                              Engine::Vector2 mousePosition)
{
    // Down, held and up are handled in turn within one call. On the press that picks a station the
    // pointer equals the position just stored, so the held branch has nothing to move.
    Engine::Vector3 ground;
    if (buttonDown && GroundPoint(mousePosition, ground) && TrySelect(ground))
    {
        m_currentMousePosWorldSpace = ground;
        m_currentMousePos = mousePosition;
    }
    if (buttonHeld && m_selected && m_selectedObject.Get() != nullptr &&
        m_selectedObjectCollider.Get() != nullptr && !(mousePosition == m_currentMousePos) &&
        GroundPoint(mousePosition, ground))
    {
        const float dx = ground.x - m_currentMousePosWorldSpace.x;
        const float dz = ground.z - m_currentMousePosWorldSpace.z;
        // Snapping applies while the station lies wholly inside a plot. Elsewhere it follows the
        // pointer freely, which is how it can be brought into a plot.
        if (m_applySnapMovement && IsWithinStationBlockoutBounds())
        {
            // Without a step the stored points stay, so small drags add up: with a step of 1, a
            // drag of 0.6 moves nothing and a further 0.6 makes 1.2, which moves the station by 1.
            if (ApplySnapToGridMovement(dx, dz))
            {
                m_currentMousePos = mousePosition;
                m_currentMousePosWorldSpace = ground;
            }
        }
        else
        {
            m_selectedObject.Get()->GetTransform()->SetPosition(ClampedMove(dx, dz, false));
            m_currentMousePos = mousePosition;
            m_currentMousePosWorldSpace = ground;
        }
    }
    if (buttonUp && m_selected)
        Release();
}

bool MapEditorSelectAndMove::ApplySnapToGridMovement(float dx, float dz)
{
    const float s = m_snapMovementSize;
    // At most one step per axis and call: with a step of 1, 2.4 gives 1, 0.9 gives 0 and -1 gives
    // -1.
    const auto step = [s](float d) { return d >= s ? s : (d <= -s ? -s : 0.0f); };
    const float stepX = step(dx);
    const float stepZ = step(dz);
    if ((stepX == 0.0f && stepZ == 0.0f) || m_selectedObject.Get() == nullptr ||
        m_selectedObjectCollider.Get() == nullptr)
        return false;
    m_selectedObject.Get()->GetTransform()->SetPosition(ClampedMove(stepX, stepZ, true));
    return true;
}

bool MapEditorSelectAndMove::IsWithinStationBlockoutBounds() const
{
    const Engine::GameObject* station = m_selectedObject.Get();
    const Engine::World::BoxCollider* collider = m_selectedObjectCollider.Get();
    if (station == nullptr || collider == nullptr)
        return false;
    const Engine::Vector3 p = station->GetTransform()->GetPosition();
    const Engine::Vector3 size = collider->GetSize();
    // The station's four ground corners, which must lie in one and the same plot. With a plot from
    // 10 to 14 in x, a station of size 2 at 11 fits; at 10 it touches the edge and does not.
    const Engine::Vector3 corners[] = {p, p + Engine::Vector3{size.x, 0.0f, 0.0f},
                                       p + Engine::Vector3{0.0f, 0.0f, size.z},
                                       p + Engine::Vector3{size.x, 0.0f, size.z}};
    for (const Engine::WeakRef<MapEditorStationBlockout>& ref : m_stationBlockouts)
    {
        const MapEditorStationBlockout* plot = ref.Get();
        if (plot == nullptr)
            continue;
        const Engine::Vector3 origin = plot->GetTransform()->GetPosition();
        bool inside = true;
        for (const Engine::Vector3& corner : corners)
            inside =
                inside && IsPointWithinBounds(corner, origin.x, origin.z, plot->GetSizeX(), plot->GetSizeZ());
        if (inside)
            return true;
    }
    return false;
}

bool MapEditorSelectAndMove::IsPointWithinBounds(Engine::Vector3 point, float x, float z, float sizeX,
                                                 float sizeZ)
{
    return point.x > x && point.x < x + sizeX && point.z > z && point.z < z + sizeZ;
}

void MapEditorSelectAndMove::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MapEditorSelectAndMove>("MapEditorSelectAndMove")
        .Field("m_inputHandler", &MapEditorSelectAndMove::m_inputHandler)
        .Field("m_cameraHandlerReference", &MapEditorSelectAndMove::m_cameraHandlerReference)
        .Field("m_bounds", &MapEditorSelectAndMove::m_bounds)
        .Field("m_mapEditorManager", &MapEditorSelectAndMove::m_mapEditorManager)
        .Field("m_snapMovementSize", &MapEditorSelectAndMove::m_snapMovementSize)
        .Field("m_applySnapMovement", &MapEditorSelectAndMove::m_applySnapMovement);
}
