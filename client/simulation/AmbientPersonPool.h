#pragma once

// AmbientPersonPool: the pool of ambient walkers (the ambient manager's, shared with the people
// areas).

#include "simulation/AmbientPerson.h"
#include "world/CustomObjectPool.h"

class AmbientPersonPool final : public CustomObjectPool<AmbientPerson>
{
};
