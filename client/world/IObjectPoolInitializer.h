#pragma once

// Implemented by the component at the root of a CustomObjectPool's template: called once on each new
// copy (a customer picks its random character model here).
class IObjectPoolInitializer
{
public:
    virtual ~IObjectPoolInitializer() = default;
    virtual void PoolInitialize() = 0;
};
