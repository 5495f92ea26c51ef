#pragma once

// ConcessionWaypoint: a fetch spot of drive-thru and concession staff: the prop the employee picks up
// there ("" for none) and an effect shown while the employee works at it (hidden when created).

#include "stations/Waypoint.h"

#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}

class ConcessionWaypoint final : public Waypoint
{
public:
    const std::string& GetPropName() const { return m_Prop; }
    // Shows or hides the effect when there is one.
    void EnableVisualFx(bool enable);

    // Registers the component type "ConcessionWaypoint" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::string m_Prop;
    Engine::WeakRef<Engine::GameObject> m_VisualFx;

protected:
    void Awake() override;
};
