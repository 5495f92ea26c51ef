#pragma once

// ScaleToRect: scales a transform by how much wider its rectangle is than a base width, once, when it
// starts: f = rectangle width / m_BaseWidth; the target's x and y scale (and z unless m_KeepZ) are
// multiplied by f. Later size changes are not followed. A base width of 0 or less is reported and
// scales nothing.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Transform;
}

class ScaleToRect final : public Engine::Behaviour
{
public:
    // Registers the component type "ScaleToRect" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::Transform> m_ScaledTransform;
    float m_BaseWidth = 0.0f;
    bool m_KeepZ = false;

protected:
    void Start() override;
};
