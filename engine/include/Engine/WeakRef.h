#pragma once
// WeakRef<T>: a long-lived reference to an engine object that reads null once the object is
// destroyed. It stores the InstanceID and, once resolved, the object's slot and pointer (see
// detail::ObjectSlot), so it can be declared with a forward-declared T; Get() needs T complete where
// it is called. Main thread only, like the objects.
//
//   Engine::WeakRef<Station> m_Station;  // member, Station only forward-declared
//   m_Station = station;                 // from a T*
//   if (Station* s = m_Station.Get()) { ... }

#include "Engine/InstanceID.h"
#include "Engine/Object.h"

#include <cstddef>
#include <cstdint>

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
        Forget();
        return *this;
    }
    WeakRef& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    // The object, or null when it was destroyed or never set. The first call looks the id up; later
    // calls check the object's slot (still this id, not destroyed) and answer the pointer found then.
    T* Get() const
    {
        if (!m_ID)
        {
            return nullptr;
        }
        if (m_Slot < detail::g_ObjectSlots.size())
        {
            const detail::ObjectSlot& slot = detail::g_ObjectSlots[m_Slot];
            if (slot.ID == m_ID.Value)
            {
                return slot.Target->IsDestroyed() ? nullptr : m_Object;
            }
        }
        return Resolve();
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    InstanceID GetInstanceID() const { return m_ID; }
    void Reset()
    {
        m_ID = {};
        Forget();
    }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.m_ID == b.m_ID; }

private:
    // The look-up by id; remembers the slot only for an object of type T, so a slot that matches always
    // comes with its pointer.
    T* Resolve() const
    {
        Object* object = Object::FindObjectFromInstanceID(m_ID);
        T* typed = dynamic_cast<T*>(object);
        if (typed != nullptr)
        {
            m_Slot = detail::SlotOf(*object);
            m_Object = typed;
        }
        return typed;
    }
    void Forget()
    {
        m_Slot = detail::NoObjectSlot;
        m_Object = nullptr;
    }

    InstanceID m_ID;
    mutable std::uint32_t m_Slot = detail::NoObjectSlot;
    mutable T* m_Object = nullptr;
};
} // namespace Engine
