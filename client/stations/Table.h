#pragma once

// Table: a table of a food station; a tray is placed at its anchor.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Transform;
}

class Table : public Engine::Behaviour
{
public:
    // Where a tray is placed; null when unset.
    Engine::Transform* GetTableAnchor() const;

    // Registers the component type "Table" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::Transform> m_tableAnchor;
};
