#pragma once

// A reference to a live service of type T, as a reference holder keeps it.
template <class T> class IReference
{
public:
    virtual ~IReference() = default;
    // The service, or null.
    virtual T* Reference() const = 0;
};
