#pragma once

// The description of one row of a pooled list or grid: the list holds one initializer per logical row
// and calls it on whichever pooled item shows that row.
template <class T> class ItemInitializer
{
public:
    virtual ~ItemInitializer() = default;
    virtual void Initialize(T& item) = 0;
};
