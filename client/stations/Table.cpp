/*
 * Gives access to a table's anchor transform and registers that field, so scene and prefab files
 * can set it.
 */
#include "stations/Table.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

Engine::Transform* Table::GetTableAnchor() const
{
    return m_tableAnchor.Get();
}

void Table::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Table>("Table").Field("m_tableAnchor",
                                                                       &Table::m_tableAnchor);
}
