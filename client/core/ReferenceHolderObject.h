#pragma once

#include "core/BaseReferenceHolder.h"

#include "Engine/DataAsset.h"

#include <memory>

// A data asset through which a live scene service publishes itself while it works, so that assets
// and objects of other scenes reach it without a direct link. Readers expect null while the service's
// scene is not loaded.
//
//   class CameraHandlerReference : public ReferenceHolderObject<CameraHandler> {};
//   m_Reference->SetReference(this);    // the service, when it starts working (OnEnable)
//   m_Reference->UnsetReference(this);  // and when it stops (OnDisable)
//   if (CameraHandler* camera = m_Reference->Reference()) { ... }
template <class T> class ReferenceHolderObject : public Engine::DataAsset
{
public:
    T* Reference() const { return m_BaseReference != nullptr ? m_BaseReference->Reference() : nullptr; }

    void SetReference(const IReference<T>* reference)
    {
        if (m_BaseReference == nullptr)
            m_BaseReference = std::make_unique<BaseReferenceHolder<T>>();
        m_BaseReference->SetReference(reference);
    }

    void UnsetReference(const IReference<T>* reference)
    {
        if (m_BaseReference != nullptr)
            m_BaseReference->UnsetReference(reference);
    }

    // Null until the first SetReference.
    const BaseReferenceHolder<T>* BaseReference() const { return m_BaseReference.get(); }

private:
    std::unique_ptr<BaseReferenceHolder<T>> m_BaseReference;
};
