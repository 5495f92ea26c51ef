#pragma once
// WeakRef<T>: a long-lived reference to an engine object that reads null once the object is
// destroyed. It stores only the InstanceID, so it can be declared with a forward-declared T;
// Get() needs T complete where it is called.
//
//   Engine::WeakRef<Station> m_Station;  // member, Station only forward-declared
//   m_Station = station;                 // from a T*
//   if (Station* s = m_Station.Get()) { ... }

#include "Engine/InstanceID.h"
#include "Engine/Object.h"

namespace Engine
{
template <class T> class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <class U>
    WeakRef(U* object)
        : m_ID(object != nullptr && !object->IsDestroyed() ? object->GetInstanceID() : InstanceID{})
    {
    }

    template <class U> WeakRef& operator=(U* object)
    {
        m_ID = object != nullptr && !object->IsDestroyed() ? object->GetInstanceID() : InstanceID{};
        return *this;
    }
    WeakRef& operator=(std::nullptr_t)
    {
        m_ID = {};
        return *this;
    }

    // The object, or null when it was destroyed or never set.
    T* Get() const { return m_ID ? dynamic_cast<T*>(Object::FindObjectFromInstanceID(m_ID)) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    InstanceID GetInstanceID() const { return m_ID; }
    void Reset() { m_ID = {}; }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.m_ID == b.m_ID; }

private:
    InstanceID m_ID;
};
} // namespace Engine
