#pragma once
// RaycastHit: where a physics ray cast met a collider. The collider pointer is valid within the
// frame of the cast; keep a WeakRef for longer.

#include "Engine/Vector3.h"

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Engine::World
{
class Collider;

struct RaycastHit
{
    Collider* collider = nullptr;
    // World point and surface normal of the hit, and the distance from the ray's origin.
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    // The collider's object and transform (null without a collider).
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};
} // namespace Engine::World
