/*
 * Ties the pool's prefab and sizing settings to the string keys of map scene files, which must
 * keep matching the saved data.
 */
#include "simulation/CustomerPool.h"

#include "Engine/ComponentRegistry.h"

void CustomerPool::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CustomerPool>("CustomerPool")
        .Field("m_AutoGrowPool", &CustomerPool::m_AutoGrowPool)
        .Field("m_PoolObjectPrefab", &CustomerPool::m_PoolObjectPrefab)
        .Field("m_DefaultPoolSize", &CustomerPool::m_DefaultPoolSize)
        .Field("m_IncrementSize", &CustomerPool::m_IncrementSize);
}
