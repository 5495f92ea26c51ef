#pragma once

// MapEditorSelectAndMove: the custom map's drag tool. With exactly one finger down, a touch that
// begins on the "Ground" inside a built station's rectangle picks that station (and locks the
// camera's panning); moving the finger drags it over the ground inside the map's bounds; lifting the
// finger lets it go. Ticked by the Updater.
//
// A station's rectangle starts at its position (x, z) and extends by its box collider's size; points
// on its edge are outside. Dragging keeps a station 0.5 units inside the map's minimum edges and one
// station size inside its maximum edges. The mouse variant (HandleMouseInput) can also snap to a
// grid while the station lies inside a plot; the per-frame work uses the touch handler only.

#include "world/InputHandler.h"

#include "core/Updateable.h"

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class CameraHandlerReference;
class MapEditorBounds;
class MapEditorManager;
class MapEditorStationBlockout;

namespace Engine
{
class GameObject;
}
namespace Engine::World
{
class BoxCollider;
}

class MapEditorSelectAndMove final : public Updateable
{
public:
    void OnUpdate() override;

    void HandleTouchInput();
    // The mouse form: the platform side reports the primary button and the mouse position.
    void HandleMouseInput(bool buttonDown, bool buttonHeld, bool buttonUp, Engine::Vector2 mousePosition);
    // Moves the dragged station by one grid step per axis whose drag reaches the step; false when
    // neither does.
    bool ApplySnapToGridMovement(float dx, float dz);
    // Whether the dragged station's rectangle lies strictly inside at least one plot.
    bool IsWithinStationBlockoutBounds() const;
    // Whether the point's x and z lie strictly inside the rectangle (x, z, size x, size z).
    static bool IsPointWithinBounds(Engine::Vector3 point, float x, float z, float sizeX, float sizeZ);

    bool IsSelected() const { return m_selected; }
    Engine::GameObject* GetSelectedObject() const;

    // Registers the component type "MapEditorSelectAndMove" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<InputHandler> m_inputHandler;
    Engine::WeakRef<CameraHandlerReference> m_cameraHandlerReference;
    Engine::WeakRef<MapEditorBounds> m_bounds;
    Engine::WeakRef<MapEditorManager> m_mapEditorManager;
    float m_snapMovementSize = 1.0f;
    bool m_applySnapMovement = false;

protected:
    void Awake() override;
    void Start() override;

private:
    // The "Ground" point under a screen position, when the nearest hit there is the ground.
    static bool GroundPoint(Engine::Vector2 screenPosition, Engine::Vector3& point);
    // Picks the first built station whose rectangle strictly holds the ground point.
    bool TrySelect(Engine::Vector3 groundPoint);
    void Release();
    void SetCameraLocked(bool locked) const;
    // The station's new position for a move by (dx, dz), clamped with or without the 0.5 margin.
    Engine::Vector3 ClampedMove(float dx, float dz, bool margin) const;

    std::vector<Engine::WeakRef<MapEditorStationBlockout>> m_stationBlockouts;
    Engine::WeakRef<Engine::GameObject> m_selectedObject;
    Engine::WeakRef<Engine::World::BoxCollider> m_selectedObjectCollider;
    Engine::Vector2 m_currentMousePos;
    Engine::Vector3 m_currentMousePosWorldSpace;
    Engine::Vector3 m_currentTouchPosWorldSpace;
    bool m_selected = false;
};
