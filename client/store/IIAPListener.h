#pragma once

// IIAPListener: told when a real-money purchase of its product ends (IAPManager::AddListener). A
// listener removes itself (IAPManager::RemoveListener) before it goes away.

#include "store/ProductID.h"

namespace QSDK
{
class JSONNode;
}

class IIAPListener
{
public:
    virtual ~IIAPListener() = default;

    virtual ::ProductID ProductID() const = 0;
    // The backend's grant list on success; a null node on failure.
    virtual void OnPurchaseComplete(bool success, const QSDK::JSONNode& grants) = 0;
};
