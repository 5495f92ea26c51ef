/*
 * Keeps a fetch spot's effect switched off until EnableVisualFx asks for it.
 */
#include "stations/ConcessionWaypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void ConcessionWaypoint::Awake()
{
    EnableVisualFx(false);
}

void ConcessionWaypoint::EnableVisualFx(bool enable)
{
    // The reference is weak: an effect never set or already destroyed turns the call into a no-op.
    if (Engine::GameObject* effect = m_VisualFx.Get())
        effect->SetActive(enable);
}

void ConcessionWaypoint::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<ConcessionWaypoint>("ConcessionWaypoint");
    Waypoint::RegisterFields<ConcessionWaypoint>(builder);
    builder.Field("m_Prop", &ConcessionWaypoint::m_Prop).Field("m_VisualFx", &ConcessionWaypoint::m_VisualFx);
}
