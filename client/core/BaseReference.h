#pragma once

#include "core/IReference.h"

#include "Engine/WeakRef.h"

// The plain reference: wraps a service object; reads null once that object is destroyed.
//
//   BaseReference<CameraHandler> reference = this;   // any T converts into a new BaseReference
template <class T> class BaseReference final : public IReference<T>
{
public:
    BaseReference() = default;
    BaseReference(T* reference) : m_Reference(reference) {}

    T* Reference() const override { return m_Reference.Get(); }
    void SetReference(T* reference) { m_Reference = reference; }

private:
    Engine::WeakRef<T> m_Reference;
};
