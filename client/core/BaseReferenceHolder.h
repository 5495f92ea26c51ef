#pragma once

#include "core/IReference.h"

#include "Engine/Object.h"
#include "Engine/WeakRef.h"

// Holds one reference to a live service: the first SetReference wins until that same reference is
// unset. A reference that is an engine object (a component implementing IReference<T>) counts as
// unset once it is destroyed, so a service that dies without unsetting leaves no dangling reference.
// A plain reference (BaseReference<T>) must be unset by its owner before it goes.
template <class T> class BaseReferenceHolder
{
public:
    T* Reference() const
    {
        if (m_BaseReference == nullptr || (m_IsObject && m_Object.Get() == nullptr))
            return nullptr;
        return m_BaseReference->Reference();
    }

    void SetReference(const IReference<T>* reference)
    {
        if (reference == nullptr || Held() != nullptr)
            return;
        m_BaseReference = reference;
        const auto* object = dynamic_cast<const Engine::Object*>(reference);
        m_IsObject = object != nullptr;
        m_Object = const_cast<Engine::Object*>(object);
    }

    void UnsetReference(const IReference<T>* reference)
    {
        if (reference != nullptr && reference == m_BaseReference)
        {
            m_BaseReference = nullptr;
            m_IsObject = false;
            m_Object = nullptr;
        }
    }

private:
    const IReference<T>* Held() const
    {
        return m_IsObject && m_Object.Get() == nullptr ? nullptr : m_BaseReference;
    }

    const IReference<T>* m_BaseReference = nullptr;
    bool m_IsObject = false;
    Engine::WeakRef<Engine::Object> m_Object;
};
