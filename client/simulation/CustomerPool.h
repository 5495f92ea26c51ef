#pragma once

// CustomerPool: the pool of one kind of customer (SimManager keeps one per customer type).

#include "simulation/Customer.h"
#include "world/CustomObjectPool.h"

class CustomerPool final : public CustomObjectPool<Customer>
{
public:
    // Registers the component type "CustomerPool" and its fields for map scene files.
    static void RegisterType();
};
