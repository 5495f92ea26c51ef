#pragma once

// ICatalogProduct: what Catalog::Purchase needs of a product: its id, its kind, whether it may be
// bought, whether it is paid with real money, and its price text.

#include "store/ProductID.h"
#include "store/ProductType.h"

#include <string>

class ICatalogProduct
{
public:
    virtual ~ICatalogProduct() = default;

    // The price text.
    virtual std::string ToString() const = 0;
    virtual ::ProductID ProductID() const = 0;
    virtual ::ProductType ProductType() const = 0;
    virtual bool Active() const = 0;
    // Bought in the platform store with real money.
    virtual bool IsIAP() const = 0;
    virtual bool CanAfford() const = 0;
    virtual std::string ItemID() const = 0;
};
